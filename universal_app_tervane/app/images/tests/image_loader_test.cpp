/*
 * Exercises image loading from the address string down to pixels: the per-address cache of network
 * SVGs, rendering and tinting, failures, and the ids and cancelling of the QML provider.
 * FakeServer stands in for HTTP; its httpGet() function goes into the cache or the loader, which
 * calls it with an address. Tests that need only a result run the task to its end, while those
 * that care about timing hold the answer, look at the state in between and then release it.
 */
#include "app/images/image_loader.h"
#include "app/images/network_svg_cache.h"
#include "app/images/tervane_image_provider.h"
#include "testing/support/run_task.h"

#include <QBuffer>
#include <QCoro/QCoroSignal>
#include <QPainter>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace tervane::app {
namespace {

using tervane::testing::processEventsUntil;
using tervane::testing::runTask;

// A scripted server: answers by address, and can hold answers until the test releases them.
class FakeServer : public QObject {
    Q_OBJECT
public:
    // Replies keyed by the text of QUrl::toString(). An address with no entry gets a default
    // HttpGetResult, which plays the part of a network error.
    std::map<QString, HttpGetResult> answers;
    // Requests seen per address, including those still held back, so a test can tell a shared or
    // cached answer from a new fetch.
    std::map<QString, int> calls;
    bool holding = false;

    // The coroutine reaches the server through the closure's captured pointer, so both this object
    // and the returned function must stay alive until a held request has been answered.
    HttpGet httpGet()
    {
        return [this](QUrl url) -> QCoro::Task<HttpGetResult> {
            const QString address = url.toString();
            // Counted before any waiting, so a test can see that a request has gone out while its
            // answer is still held.
            ++calls[address];
            if (holding)
                co_await qCoro(this, &FakeServer::released);
            // Looked up only after the wait, so an answer set or changed during the hold still
            // counts.
            const auto found = answers.find(address);
            co_return found == answers.end() ? HttpGetResult{} : found->second;
        };
    }
    void release()
    {
        // Cleared before the signal: a request started by a caller that has just woken would
        // otherwise wait for a signal already sent.
        holding = false;
        Q_EMIT released();
    }

Q_SIGNALS:
    // A signal is not remembered, so it wakes only the requests that are already waiting when it
    // is emitted.
    void released();
};

// The colour is given only through a class rule, so this one text can prove both the inlining and
// the rendered colour. Its 10 by 10 size makes scale factors easy to read.
constexpr auto redSquare = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                           "<style>.s{fill:#ff0000}</style><rect class=\"s\" width=\"10\" height=\"10\"/></svg>";

// PNG is lossless, so a test may compare the decoded pixels with the given colour exactly.
QByteArray pngBytes(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(NetworkSvgCacheTest, CallersOfOneAddressShareOneFetch)
{
    FakeServer server;
    const QString address = QStringLiteral("https://cdn.example.com/a.svg");
    server.answers[address] = HttpGetResult{200, QByteArray(redSquare)};
    // Holding the answer makes the second caller arrive while the first fetch is still open, which
    // is the case being tested.
    server.holding = true;
    NetworkSvgCache cache(server.httpGet());

    std::optional<QString> first;
    std::optional<QString> second;
    int finished = 0;
    // A QCoro task starts running when it is called, so each call gets as far as the held request
    // before it returns. That is why the fetch count can be checked below without turning the
    // event loop.
    auto wait = [&](std::optional<QString> &into) -> QCoro::Task<> {
        into = co_await cache.load(address);
        ++finished;
    };
    auto a = wait(first);
    auto b = wait(second);
    EXPECT_EQ(server.calls[address], 1);
    EXPECT_EQ(finished, 0);
    server.release();
    ASSERT_TRUE(processEventsUntil([&] { return finished == 2; }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // Inlined: the class colour is now an attribute, the style block gone.
    EXPECT_TRUE(first->contains(QStringLiteral("fill=\"#ff0000\"")));
    EXPECT_FALSE(first->contains(QStringLiteral("<style")));

    // A third load, after the fetch has ended, must be served from the stored text: the count
    // stays at 1.
    EXPECT_EQ(runTask(cache.load(address)), first);
    EXPECT_EQ(server.calls[address], 1);
}

TEST(NetworkSvgCacheTest, AFailedAddressKeepsFailingWithoutNewFetches)
{
    FakeServer server;
    const QString missing = QStringLiteral("https://cdn.example.com/missing.svg");
    const QString broken = QStringLiteral("https://cdn.example.com/broken.svg");
    // The body is a good SVG, so only the 404 status can make this load fail.
    server.answers[missing] = HttpGetResult{404, QByteArray(redSquare)};
    // The status is fine here, but the bytes 0xFF and 0xFE cannot occur in UTF-8, so the body
    // cannot be read as text.
    server.answers[broken] = HttpGetResult{200, QByteArray("\xff\xfe<svg/>")};
    NetworkSvgCache cache(server.httpGet());

    for (const QString &address : {missing, broken}) {
        EXPECT_FALSE(runTask(cache.load(address))) << address.toStdString();
        // The second load fails as well, and the count of 1 shows that the failure itself was
        // remembered.
        EXPECT_FALSE(runTask(cache.load(address))) << address.toStdString();
        EXPECT_EQ(server.calls[address], 1) << address.toStdString();
    }
    // No answer at all (network error) fails the same way.
    EXPECT_FALSE(runTask(cache.load(QStringLiteral("https://down.example.com/x.svg"))));
}

class ImageLoaderTest : public ::testing::Test {
protected:
    // Declared before the loader, whose initializer calls it; members are destroyed in reverse
    // order, so the server also outlives the loader.
    FakeServer server;
    ImageLoader loader{server.httpGet()};

    // With the default size, which is an invalid QSize, an SVG comes out at its own size; with no
    // tint the colours stay as they are.
    LoadedImage load(const QString &source, QSize size = {}, std::optional<QColor> tint = {})
    {
        return runTask(loader.load(source, size, tint));
    }
};

TEST_F(ImageLoaderTest, SvgIsRenderedToCoverTheRequestedBox)
{
    const QString source = QStringLiteral("data:image/svg+xml;base64,") + QByteArray(redSquare).toBase64();
    EXPECT_EQ(load(source).image.size(), QSize(10, 10));
    EXPECT_EQ(load(source, QSize(48, 48)).image.size(), QSize(48, 48));
    // A wide box: the square grows until it covers it; the view crops or fits it.
    EXPECT_EQ(load(source, QSize(40, 20)).image.size(), QSize(40, 40));
    // A side of 0 asks for nothing, so the height alone decides: 30 / 10 gives a scale of 3 and a
    // 30 by 30 image. In the 40 by 20 box above, the scales are 4 and 2 and the larger one wins.
    EXPECT_EQ(load(source, QSize(0, 30)).image.size(), QSize(30, 30));
    const QImage image = load(source, QSize(20, 20)).image;
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(ImageLoaderTest, AHugeSvgIsCappedInSize)
{
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100000\" height=\"50000\"/>");
    const QImage image = load(QStringLiteral("data:image/svg+xml,") + QString::fromLatin1(QUrl::toPercentEncoding(svg)))
                             .image;
    // The longer side is brought down to maxSide and the 2:1 shape is kept, so the height is half
    // of it. No box was requested: the cap applies to the size written in the SVG.
    EXPECT_EQ(image.size(), QSize(ImageLoader::maxSide, ImageLoader::maxSide / 2));
}

TEST_F(ImageLoaderTest, TintPaintsEveryPixelKeepingItsAlpha)
{
    QImage source(2, 1, QImage::Format_ARGB32);
    source.setPixelColor(0, 0, QColor(10, 200, 30, 255));
    source.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    // Converted to a known format before the pixels are read. For the transparent pixel only the
    // alpha is checked, since its colour has no visible meaning.
    const QImage tinted = ImageLoader::tinted(source, QColor(0xFA, 0xC6, 0x37)).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(tinted.pixelColor(0, 0), QColor(0xFA, 0xC6, 0x37));
    EXPECT_EQ(tinted.pixelColor(1, 0).alpha(), 0);
}

TEST_F(ImageLoaderTest, TintAppliesToAssetsAndNetworkButNotToRasterData)
{
    const QByteArray png = pngBytes(QSize(4, 4), Qt::blue);
    const QColor yellow(0xFA, 0xC6, 0x37);
    // Raster data URIs ignore the tint, so the blue survives; the same PNG bytes fetched from the
    // network below turn yellow.
    const QImage data = load(QStringLiteral("data:image/png;base64,") + png.toBase64(), {}, yellow).image;
    EXPECT_EQ(data.pixelColor(1, 1), QColor(Qt::blue));

    const QString address = QStringLiteral("https://cdn.example.com/p.png");
    server.answers[address] = HttpGetResult{200, png};
    EXPECT_EQ(load(address, {}, yellow).image.pixelColor(1, 1), yellow);

    const QImage icon = load(QStringLiteral("assets/icons/close.svg"), QSize(24, 24), yellow).image;
    ASSERT_FALSE(icon.isNull());
    // One exact match is enough: the icon also has transparent pixels and blended edges that
    // differ from the tint.
    bool sawYellow = false;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            sawYellow = sawYellow || icon.pixelColor(x, y) == yellow;
    EXPECT_TRUE(sawYellow);
}

TEST_F(ImageLoaderTest, FailuresEndInAnError)
{
    const QString notFound = QStringLiteral("https://cdn.example.com/404.png");
    // A valid PNG is sent with the 404, so a loader that looked only at the body would wrongly
    // succeed.
    server.answers[notFound] = HttpGetResult{404, pngBytes(QSize(2, 2), Qt::red)};
    const QString notAnImage = QStringLiteral("https://cdn.example.com/text.png");
    server.answers[notAnImage] = HttpGetResult{200, QByteArray("hello")};
    for (const QString &source :
         {QStringLiteral("/etc/hosts"), QStringLiteral("/usr/share/icons/x.svg"), QStringLiteral("assets/icons/none.svg"),
          QStringLiteral("assets/images/none.png"), QStringLiteral("data:image/svg+xml;base64,!!"),
          QStringLiteral("data:image/svg+xml,<svg"), QStringLiteral("data:image/png;base64,AAAA"), notFound, notAnImage,
          QStringLiteral("https://cdn.example.com/missing.svg")}) {
        // The list mixes local paths, absent assets, broken payloads and bad answers; each must
        // report an error and also leave the image null.
        const LoadedImage loaded = load(source);
        EXPECT_FALSE(loaded.ok()) << source.toStdString();
        EXPECT_TRUE(loaded.image.isNull()) << source.toStdString();
    }
    // Local paths are never fetched or read.
    EXPECT_TRUE(server.calls.empty() || server.calls.count(QStringLiteral("/etc/hosts")) == 0);
}

TEST_F(ImageLoaderTest, PackagedAssetsLoad)
{
    for (const char *asset : {"assets/images/logo_TV.svg", "assets/images/background.png",
                              "assets/images/background_desktop.png", "assets/flags/ru.svg",
                              "assets/images/flag_placeholder.svg", "assets/icons/eye_off2.svg"}) {
        const LoadedImage loaded = load(QString::fromLatin1(asset), QSize(32, 24));
        EXPECT_TRUE(loaded.ok()) << asset << ": " << loaded.error.toStdString();
    }
}

TEST_F(ImageLoaderTest, ACancelledResponseFinishesAtOnceAndIgnoresTheLateAnswer)
{
    // The engine cancels the responses still loading when it goes, and deletes a response only
    // once it has finished: one that never finished would outlive the engine.
    const QString address = QStringLiteral("https://img.example.com/late.png");
    server.answers[address] = HttpGetResult{200, pngBytes(QSize(4, 4), Qt::blue)};
    server.holding = true;
    TervaneImageProvider provider(&loader);
    // The test owns the response as the engine would, and deletes it only after it has finished.
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(
        TervaneImageProvider::idFor(address, std::nullopt), QSize()));
    int finished = 0;
    QObject::connect(response.get(), &QQuickImageResponse::finished, [&finished] { ++finished; });
    // The request reaches the server through the event loop, so wait for it: cancelling earlier
    // would test a load that had not begun.
    ASSERT_TRUE(processEventsUntil([&] { return server.calls[address] == 1; }));
    EXPECT_EQ(finished, 0);

    response->cancel();
    // Checked without running events in between, so the finished signal has to come from within
    // cancel() itself.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(response->errorString().isEmpty());

    server.release();
    // The condition is never met, so this simply runs events up to the limit and gives the
    // released answer time to arrive.
    processEventsUntil([] { return false; }, 50);
    EXPECT_EQ(finished, 1) << "the answer that comes after the cancel is dropped";
}

TEST(ImageProviderIdTest, RoundTripsAnySourceAndTint)
{
    // These hold characters with a meaning in URLs, such as slashes, '#', '?' and spaces, as well
    // as non-ASCII text. The ready-made %2F must come back as %2F, which shows that the id is
    // decoded exactly once.
    const QString sources[] = {QStringLiteral("assets/icons/close.svg"),
                               QStringLiteral("data:image/svg+xml,%3Csvg%20a='1'%2F%3E#x?y"),
                               QStringLiteral("https://h.example.com/a b/флаг.svg?x=1&y=%2F#top")};
    for (const QString &source : sources) {
        for (const std::optional<QColor> &tint : {std::optional<QColor>{}, std::optional(QColor(0x80FAC637u))}) {
            const auto parsed = TervaneImageProvider::parseId(TervaneImageProvider::idFor(source, tint));
            ASSERT_TRUE(parsed);
            EXPECT_EQ(parsed->source, source);
            EXPECT_EQ(parsed->tint.has_value(), tint.has_value());
            if (tint) {
                EXPECT_EQ(parsed->tint->rgba(), tint->rgba());
            }
        }
    }
    // Without a slash the tint cannot be told from the source; in the next case the tint part is
    // neither "-" nor a colour name.
    EXPECT_FALSE(TervaneImageProvider::parseId(QStringLiteral("no-slash")));
    EXPECT_FALSE(TervaneImageProvider::parseId(QStringLiteral("notacolour/assets/a.svg")));
}

} // namespace
} // namespace tervane::app

#include "image_loader_test.moc"
