/*
 * Builds the tokens and JSON bodies of the mock auth answers. The sign-in and refresh bodies embed
 * the same access token, so it is one text wherever it appears. Tokens and bodies are
 * function-local statics, which C++ initialises once even with several threads, and callers get
 * const references to them. The refused password and e-mail are converted from the build settings
 * on each call.
 */
#include "data/mock/auth_mock_data.h"

#include "build_settings.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace tervane::data {

namespace {
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// header.claims.signature of exactly `length` characters: the claims are padded with a nonce
// until the token has the length of the tokens the service issues.
QString jwtShaped(const char *tokenType, qsizetype length)
{
    const QByteArray header = base64Url(R"({"alg":"HS256","typ":"JWT"})");
    // A plain hash of the type name fills the signature part, so the two tokens differ there too.
    const QByteArray signature = base64Url(QCryptographicHash::hash(tokenType, QCryptographicHash::Sha256));
    // The jti string is left open here and closed after the nonce in the loop.
    const QByteArray prefix = R"({"token_type":")" + QByteArray(tokenType)
                              + R"(","exp":1767225600,"iat":1764547200,"user_id":1,"jti":")";
    QByteArray nonce;
    QByteArray token;
    for (;;) {
        // The claims are encoded anew on each pass because base64 turns three bytes into four
        // characters. For 424, the header (36), the signature (43) and two dots leave 343
        // characters, which 257 bytes of claims fill.
        token = header + '.' + base64Url(prefix + nonce + R"("})") + '.' + signature;
        if (token.size() >= length)
            break;
        // One hex digit per pass, taken from the nonce's own length, makes the token the same in
        // every run.
        nonce += QByteArray::number(nonce.size() % 16, 16);
    }
    return QString::fromLatin1(token);
}

shared::Json fieldMessages(std::initializer_list<const char *> fields)
{
    shared::Json body = shared::Json::object();
    // Each field gets a list with one message, as in {"email": ["This field may not be blank."]}.
    for (const char *field : fields)
        body[field] = shared::Json::array({"This field may not be blank."});
    return body;
}
} // namespace

const QString &AuthMockData::mockRefreshToken()
{
    static const QString token = jwtShaped("refresh", 424);
    return token;
}

const QString &AuthMockData::mockAccessToken()
{
    static const QString token = jwtShaped("access", 423);
    return token;
}

const shared::Json &AuthMockData::successLoginJson()
{
    static const shared::Json body = [] {
        shared::Json json = shared::Json::object();
        json["refresh"] = mockRefreshToken();
        json["access"] = mockAccessToken();
        return json;
    }();
    return body;
}

const shared::Json &AuthMockData::successRefreshTokenJson()
{
    static const shared::Json body = [] {
        shared::Json json = shared::Json::object();
        json["access"] = mockAccessToken();
        return json;
    }();
    return body;
}

const shared::Json &AuthMockData::successRegistrationJson()
{
    static const shared::Json body = shared::Json::object();
    return body;
}

const shared::Json &AuthMockData::successRecoveryPasswordJson()
{
    static const shared::Json body = shared::Json::object();
    return body;
}

const shared::Json &AuthMockData::errorLoginJson()
{
    static const shared::Json body = fieldMessages({"email", "password"});
    return body;
}

const shared::Json &AuthMockData::errorRegistrationJson()
{
    static const shared::Json body = fieldMessages({"email"});
    return body;
}

const shared::Json &AuthMockData::errorRecoveryPasswordJson()
{
    static const shared::Json body = fieldMessages({"email"});
    return body;
}

const shared::Json &AuthMockData::errorVerificationCodeJson()
{
    static const shared::Json body = [] {
        shared::Json json = shared::Json::object();
        // A bare string, unlike the one-element lists of fieldMessages().
        json["code"] = "This field may not be blank.";
        return json;
    }();
    return body;
}

QString AuthMockData::refusedPassword()
{
    return QString::fromUtf8(build::mockLoginPassword);
}

QString AuthMockData::refusedEmail()
{
    return QString::fromUtf8(build::mockTestEmail);
}

} // namespace tervane::data
