/*
 * Keeps the accounts and tokens that the fake API's routes work on. Access tokens stay valid until
 * they are expired together, while a refresh token is removed by its first use. Both kinds are
 * numbered by one counter, so an access token followed by a refresh token reads access-1,
 * refresh-2.
 */
#include "testing/fake_api/fake_api_state.h"

namespace tervane::testing {

FakeApiState::FakeApiState()
{
    accounts.append(FakeAccount{QString::fromLatin1(sampleEmail), QString::fromLatin1(samplePassword), true});
}

FakeAccount *FakeApiState::findAccount(const QString &email)
{
    for (auto &account : accounts) {
        // Only the given address is trimmed. The pointer refers into the accounts list and holds
        // only until that list changes.
        if (account.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return &account;
    }
    return nullptr;
}

QString FakeApiState::issueAccessToken(const QString &email)
{
    const QString token = QStringLiteral("access-%1").arg(++_issued);
    _accessTokens.insert(token, email);
    return token;
}

QString FakeApiState::issueRefreshToken(const QString &email)
{
    const QString token = QStringLiteral("refresh-%1").arg(++_issued);
    _refreshTokens.insert(token, email);
    return token;
}

bool FakeApiState::acceptAccessToken(const QString &token)
{
    if (token.isEmpty() || !_accessTokens.contains(token))
        return false;
    if (_usesLeft) {
        // After expireAccessTokensAfter(2) two requests pass; the third finds 0, clears all access
        // tokens and lifts the limit, so tokens issued afterwards work without one.
        if (*_usesLeft <= 0) {
            expireAccessTokens();
            return false;
        }
        --*_usesLeft;
    }
    return true;
}

std::optional<QString> FakeApiState::takeRefreshToken(const QString &token)
{
    const auto it = _refreshTokens.find(token);
    if (it == _refreshTokens.end())
        return std::nullopt;
    const QString email = it.value();
    _refreshTokens.erase(it);
    return email;
}

void FakeApiState::expireAccessTokens()
{
    _accessTokens.clear();
    _usesLeft.reset();
}

void FakeApiState::expireAccessTokensAfter(int uses)
{
    _usesLeft = uses;
}

} // namespace tervane::testing
