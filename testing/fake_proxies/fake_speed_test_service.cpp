/*
 * Picks an answer by method and path, with the query cut off before the path is compared.
 * Downloads are built in memory at the requested size, and an unknown pair of method and path gets
 * a 404.
 */
#include "testing/fake_proxies/fake_speed_test_service.h"

#include <QUrlQuery>

namespace tervane::testing {

ServedResponse FakeSpeedTestService::respond(const ServedRequest &request)
{
    const QString target = QString::fromLatin1(request.target);
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    if (request.method == "GET" && path == QLatin1String("/"))
        return {200, {{"Content-Type", "text/html"}}, "<html><body>probe</body></html>", false};
    if (request.method == "GET" && path == QLatin1String("/generate_204"))
        return {204, {}, {}, false};
    if (request.method == "GET" && path == QLatin1String("/__down")) {
        // Integer division keeps the class of the status: 204 / 100 is 2 and serves data, 429 /
        // 100 is 4 and refuses.
        if (options.downloadStatus / 100 != 2)
            return {options.downloadStatus, {}, "refused", false};
        // A missing or unreadable number converts to 0 and gives an empty body.
        const qint64 size = QUrlQuery(target.section(QLatin1Char('?'), 1)).queryItemValue(QStringLiteral("bytes")).toLongLong();
        return {200, {{"Content-Type", "application/octet-stream"}}, QByteArray(size, '0'), false};
    }
    if (request.method == "POST" && path == QLatin1String("/__up")) {
        if (options.dropUpload)
            return {0, {}, {}, true};
        return {options.uploadStatus, {{"Content-Type", "text/plain"}}, "ok", false};
    }
    return {404, {}, {}, false};
}

} // namespace tervane::testing

#include "moc_fake_speed_test_service.cpp"
