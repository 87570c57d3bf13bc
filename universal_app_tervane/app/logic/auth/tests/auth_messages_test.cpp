// The texts of the sign-in state in both languages, and how server codes become them.
#include "app/logic/auth/auth_messages.h"

#include "shared/exceptions/remote_exception.h"

#include <gtest/gtest.h>

using namespace tervane;
using namespace tervane::app;
using data::AuthErrorCode;

namespace {

const shared::AppLocalizations en(shared::LocaleEnum::en);
const shared::AppLocalizations ru(shared::LocaleEnum::ru);

// A valid code becomes the "error" entry of the answer. An invalid QVariant leaves the map empty,
// so the exception still counts as a server-defined 400 but names no error.
shared::RemoteException serverFailure(const QVariant &code)
{
    QVariantMap messages;
    if (code.isValid())
        messages.insert(QStringLiteral("error"), code);
    return shared::RemoteException(shared::RemoteExceptionKind::serverDefined, 400, shared::ServerError(messages));
}

} // namespace

TEST(AuthMessages, ValidationMessagesInBothLanguages)
{
    // Holding each text as a function of the localisation lets one row be asked for both
    // languages, instead of storing a text already bound to one.
    struct Case {
        QString (*message)(const shared::AppLocalizations &);
        const char *english;
        const char *russian;
    };
    const Case cases[] = {
        {auth_messages::invalidEmail, "Invalid email", "Некорректный email"},
        {auth_messages::invalidPassword, "Invalid password", "Некорректный пароль"},
        {auth_messages::invalidCode, "Invalid code", "Некорректный код"},
        {auth_messages::acceptTerms, "Accept the terms", "Примите условия"},
        {auth_messages::incorrectCode, "Incorrect code", "Неверный код"},
        {auth_messages::credentialsSent, "Your login and password have been sent to your email!",
         "Вам на почту отправлен логин и пароль!"},
        {auth_messages::codeSent, "A code has been sent to your email!", "Вам на почту отправлен код!"},
        {auth_messages::passwordUpdated, "Password updated!", "Пароль обновлен!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.english);
        // The literals hold UTF-8 bytes, Cyrillic in the Russian column, so they are decoded
        // explicitly before the comparison.
        EXPECT_EQ(c.message(en), QString::fromUtf8(c.english));
        EXPECT_EQ(c.message(ru), QString::fromUtf8(c.russian));
    }
}

TEST(AuthMessages, SignInFailuresMapServerCodesToTheirTexts)
{
    struct Case {
        QVariant code; // invalid: no server answer at all
        const char *english;
        const char *russian;
    };
    // The match is exact and case-sensitive: "invalid_credentials" gives the login text, while the
    // same word in capitals falls through to the general one.
    const Case cases[] = {
        {QStringLiteral("email_invalid"), "Invalid email", "Некорректный email"},
        {QStringLiteral("invalid_credentials"), "Incorrect login or password", "Неверный логин или пароль"},
        {QStringLiteral("user_inactive"), "User not found", "Пользователь не найден"},
        // Codes of other requests, unknown codes, non-text codes and no code fall back alike.
        {QStringLiteral("user_exists_email"), "Something went wrong. Please try again!",
         "Что-то пошло не так. Попробуйте еще раз"},
        {QStringLiteral("INVALID_CREDENTIALS"), "Something went wrong. Please try again!",
         "Что-то пошло не так. Попробуйте еще раз"},
        {42, "Something went wrong. Please try again!", "Что-то пошло не так. Попробуйте еще раз"},
        {QVariant(), "Something went wrong. Please try again!", "Что-то пошло не так. Попробуйте еще раз"},
    };
    for (const auto &c : cases) {
        // A failing row is named by its code: 42 prints as "42", and the row without a code leaves
        // the trace empty.
        SCOPED_TRACE(c.code.toString().toStdString());
        // The lookup has two steps: serverCode takes the optional code out of the exception, and
        // loginFailure words it. The code holds no language, so one result serves both checks.
        const auto code = auth_messages::serverCode(serverFailure(c.code));
        EXPECT_EQ(auth_messages::loginFailure(code, en), QString::fromUtf8(c.english));
        EXPECT_EQ(auth_messages::loginFailure(code, ru), QString::fromUtf8(c.russian));
    }
    // A time-out carries no server answer.
    const shared::RemoteException timeout(shared::RemoteExceptionKind::timeout);
    // An empty optional, not a special code, stands for "the server said nothing".
    EXPECT_EQ(auth_messages::serverCode(timeout), std::nullopt);
}
