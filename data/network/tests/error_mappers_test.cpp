/*
 * Checks how a failed request becomes the error a caller handles, in two stages. A body mapper,
 * chosen by the JSON shape of the error body, turns it into general messages; HttpExceptionMapper
 * then turns a transport failure, an error answer or a foreign exception into a RemoteException.
 * The tests build their HttpError values by hand, so no server or clock takes part. The last test
 * joins the stages: a body that cannot be read makes the whole mapping throw.
 */
#include "data/network/error_response_mappers.h"
#include "data/network/http_error.h"
#include "data/network/http_exception_mapper.h"

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

using shared::Json;
using shared::RemoteException;
using shared::RemoteExceptionKind;

struct BodyCase {
    // Also the suffix of the test's name, so it must be unique and hold letters, digits or
    // underscores only.
    const char *name;
    Json body;
    QVariantMap messages;
};

// Parameters print by name (their raw bytes would show padding).
void PrintTo(const BodyCase &value, std::ostream *out)
{
    *out << value.name;
}


class ErrorBodyMapping : public ::testing::TestWithParam<BodyCase> {};

TEST_P(ErrorBodyMapping, MapsTheBodyByItsShape)
{
    const auto &param = GetParam();
    // The body is passed twice: once to choose the mapper, once to be read by it.
    EXPECT_EQ(BaseErrorResponseMapper::fromType(param.body)->mapToEntity(param.body).generalMessages(), param.messages);
}

// An object keeps its keys, and a list of texts shrinks to its first: "password" with two texts
// gives "This field may not be blank." and drops "x". A body that is no object goes whole under
// "error", so 42 becomes {"error": 42}.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ErrorBodyMapping,
    ::testing::Values(
        BodyCase{"Text", Json("<html>Bad gateway</html>"), {{"error", "<html>Bad gateway</html>"}}},
        BodyCase{"ObjectWithTextFirst", Json{{"error", "invalid_credentials"}, {"attempts", 3}},
                 {{"error", "invalid_credentials"}, {"attempts", qint64(3)}}},
        BodyCase{"FieldLists",
                 Json{{"email", {"This field may not be blank."}}, {"password", {"This field may not be blank.", "x"}}},
                 {{"email", "This field may not be blank."}, {"password", "This field may not be blank."}}},
        BodyCase{"Array", Json::array({1, "two"}), {{"error", QVariantList{qint64(1), "two"}}}},
        BodyCase{"Number", Json(42), {{"error", qint64(42)}}},
        BodyCase{"Flag", Json(false), {{"error", false}}}),
    [](const auto &info) { return info.param.name; });

TEST(ErrorBodyMappingFailure, BodiesNoMapperCanReadThrow)
{
    // Each body breaks the accepted shapes in its own way: nothing inside, a number alone, an
    // empty list, a list that starts with a number, and a number beside a good list.
    for (const Json &body : {Json::object(), Json{{"detail", 5}}, Json{{"email", Json::array()}},
                             Json{{"email", {5, "text"}}}, Json{{"email", {"ok"}}, {"code", 7}}}) {
        // The macro covers both calls, so a throw from choosing the mapper passes as well as one
        // from reading the body.
        EXPECT_THROW((void)BaseErrorResponseMapper::fromType(body)->mapToEntity(body), ErrorBodyFormatError)
            << body.dump();
    }
}

HttpRequest someRequest()
{
    HttpRequest request;
    request.baseUrl = QStringLiteral("https://api.example.test/api/web/v1/1");
    request.path = QStringLiteral("/proxies");
    return request;
}

HttpResponse answer(int status, Json body)
{
    HttpResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    response.request = someRequest();
    return response;
}

// The mapper takes an exception pointer, as a catch block would hold it, so the error is wrapped
// first.
RemoteException mapped(const HttpError &error)
{
    return HttpExceptionMapper().map(std::make_exception_ptr(error));
}

TEST(HttpExceptionMapper, EveryTransportFailureGetsItsKind)
{
    // The three timeouts fold into one kind, and cancellation is the one row without a root text.
    // The type badResponse is absent because its kind depends on the answer, which the next test
    // covers.
    const struct {
        HttpErrorType type;
        RemoteExceptionKind kind;
        bool hasRoot;
    } cases[] = {
        {HttpErrorType::connectionTimeout, RemoteExceptionKind::timeout, true},
        {HttpErrorType::sendTimeout, RemoteExceptionKind::timeout, true},
        {HttpErrorType::receiveTimeout, RemoteExceptionKind::timeout, true},
        {HttpErrorType::badCertificate, RemoteExceptionKind::badCertificate, true},
        {HttpErrorType::cancel, RemoteExceptionKind::cancellation, false},
        {HttpErrorType::connectionError, RemoteExceptionKind::network, true},
        {HttpErrorType::unknown, RemoteExceptionKind::unknown, true},
    };
    for (const auto &c : cases) {
        const RemoteException exception = mapped(HttpError(c.type, someRequest(), QStringLiteral("failed")));
        EXPECT_EQ(exception.kind(), c.kind) << qPrintable(toString(c.type));
        // No answer arrived, so there is no status at all, not even the -1 that a badResponse
        // without an answer gets.
        EXPECT_FALSE(exception.httpErrorCode().has_value());
        EXPECT_EQ(!exception.rootException().isEmpty(), c.hasRoot) << qPrintable(toString(c.type));
    }
}

TEST(HttpExceptionMapper, ErrorAnswersKeepStatusAndMessages)
{
    // The body decides between the two server kinds: a readable message makes it serverDefined, a
    // null body serverUndefined. The status is kept either way.
    const RemoteException defined =
        mapped(HttpError(HttpErrorType::badResponse, someRequest(), {}, answer(400, Json{{"error", "user_inactive"}})));
    EXPECT_EQ(defined.kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(defined.httpErrorCode(), 400);
    EXPECT_EQ(defined.generalMessages().value("error"), QVariant("user_inactive"));
    EXPECT_TRUE(defined.rootException().isEmpty());

    const RemoteException undefined =
        mapped(HttpError(HttpErrorType::badResponse, someRequest(), {}, answer(404, nullptr)));
    EXPECT_EQ(undefined.kind(), RemoteExceptionKind::serverUndefined);
    EXPECT_EQ(undefined.httpErrorCode(), 404);
    EXPECT_TRUE(undefined.generalMessages().isEmpty());

    // An error of type badResponse may come without a response; the code is then -1.
    const RemoteException noAnswer = mapped(HttpError(HttpErrorType::badResponse, someRequest(), {}));
    EXPECT_EQ(noAnswer.kind(), RemoteExceptionKind::serverUndefined);
    EXPECT_EQ(noAnswer.httpErrorCode(), -1);
}

TEST(HttpExceptionMapper, RejectionsCarryTheirOwnException)
{
    // An exception carried inside the HttpError wins over its type: this one is typed unknown, yet
    // the caller sees refreshTokenFailed.
    const RemoteException inner(RemoteExceptionKind::refreshTokenFailed);
    const RemoteException passed =
        mapped(HttpError(HttpErrorType::unknown, someRequest(), {}, {}, std::make_exception_ptr(inner)));
    EXPECT_EQ(passed.kind(), RemoteExceptionKind::refreshTokenFailed);

    // An exception that is no HttpError, such as one from decoding, still maps, and its text is
    // kept as the root.
    const RemoteException decoder =
        HttpExceptionMapper().map(std::make_exception_ptr(std::runtime_error("\"name\" is not text")));
    EXPECT_EQ(decoder.kind(), RemoteExceptionKind::unknown);
    EXPECT_TRUE(decoder.rootException().contains("\"name\" is not text"));
}

TEST(HttpExceptionMapper, AnUnreadableErrorBodyIsNotTurnedIntoARemoteException)
{
    // An empty object is not the same as no body: null with status 404 maps to serverUndefined
    // above, while {} throws.
    const HttpError error(HttpErrorType::badResponse, someRequest(), {}, answer(400, Json::object()));
    EXPECT_THROW((void)mapped(error), ErrorBodyFormatError);
}

} // namespace
} // namespace tervane::data
