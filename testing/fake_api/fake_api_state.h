#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

namespace tervane::testing {

struct FakeAccount {
    QString email;
    QString password;
    bool active = true;
};

// The back end behind one or more fake web API instances: accounts, issued tokens and the canned
// data of each area. Instances made with the same state behave like servers of one service.
class FakeApiState {
public:
    static constexpr auto sampleEmail = "demo@tervane.test";
    static constexpr auto samplePassword = "demo-password";

    FakeApiState();

    QList<FakeAccount> accounts;
    [[nodiscard]] FakeAccount *findAccount(const QString &email);

    // Tokens read "access-<n>" and "refresh-<n>", numbered in issue order.
    QString issueAccessToken(const QString &email);
    QString issueRefreshToken(const QString &email);
    // Whether a request with this access token is let in; each accepted use counts down the
    // limit of expireAccessTokensAfter.
    bool acceptAccessToken(const QString &token);
    // The account of a valid refresh token, which is used up.
    std::optional<QString> takeRefreshToken(const QString &token);
    void expireAccessTokens();
    // The tokens issued so far stop working after this many more accepted requests.
    void expireAccessTokensAfter(int uses);
    [[nodiscard]] int issuedTokenCount() const { return _issued; }

    // Per-area canned data, made on first use.
    template<typename T>
    T &area()
    {
        auto &slot = _areas[std::type_index(typeid(T))];
        if (!slot)
            slot = std::make_shared<T>();
        return *std::static_pointer_cast<T>(slot);
    }

private:
    QHash<QString, QString> _accessTokens;
    QHash<QString, QString> _refreshTokens;
    std::optional<int> _usesLeft;
    int _issued = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _areas;
};

} // namespace tervane::testing
