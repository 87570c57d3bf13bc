#pragma once

#include "shared/constants/env_constants.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tervane::shared {
class RuntimeFlavor;
}

namespace tervane::domain {
class FetchDebugSettingsUseCase;
class UpdateDebugSettingsUseCase;
struct DebugSettingsModel;
}

namespace tervane::app {

// The hidden developer mode: the server flavour in force and the developer settings (the logs
// block, the core-log switch, the mock endpoint). Lives for the process. Every setting but the
// core-log switch is stored; a change shows at once and is stored right after.
class DebugService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isUsingProdServer READ isUsingProdServer NOTIFY serverFlavorChanged)
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isSingBoxLogsEnabled READ isSingBoxLogsEnabled NOTIFY isSingBoxLogsEnabledChanged)
    Q_PROPERTY(bool useMockEndpoint READ useMockEndpoint NOTIFY useMockEndpointChanged)
    Q_PROPERTY(QString mockIp READ mockIp NOTIFY mockIpChanged)
    Q_PROPERTY(qint64 mockPortHttp READ mockPortHttp NOTIFY mockPortHttpChanged)
    Q_PROPERTY(qint64 mockPortSocks5 READ mockPortSocks5 NOTIFY mockPortSocks5Changed)
    Q_PROPERTY(QString mockUsername READ mockUsername NOTIFY mockUsernameChanged)
    Q_PROPERTY(QString mockPassword READ mockPassword NOTIFY mockPasswordChanged)
public:
    // The mock endpoint as the developer dialog edits it; an absent port keeps the current one.
    struct MockData {
        QString ip;
        QString password;
        std::optional<qint64> portHttp;
        std::optional<qint64> portSocks5;
        QString username;
    };
    // The build's mock endpoint, which a reset restores.
    [[nodiscard]] static MockData defaultMockData();

    // The use cases it calls.
    struct UseCases {
        std::shared_ptr<domain::FetchDebugSettingsUseCase> fetchDebugSettingsUseCase;
        std::shared_ptr<domain::UpdateDebugSettingsUseCase> updateDebugSettingsUseCase;
    };

    // Starts loading the stored settings. The flavour is the program's one in force, which this
    // service switches.
    DebugService(UseCases useCases, std::shared_ptr<shared::RuntimeFlavor> flavor, QObject *parent = nullptr);
    ~DebugService() override;

    [[nodiscard]] shared::Flavor serverFlavor() const { return _serverFlavor; }
    [[nodiscard]] bool isUsingProdServer() const { return _serverFlavor == shared::Flavor::production; }
    [[nodiscard]] bool isEnabled() const { return _isEnabled; }
    [[nodiscard]] bool isSingBoxLogsEnabled() const { return _isSingBoxLogsEnabled; }
    [[nodiscard]] bool useMockEndpoint() const { return _useMockEndpoint; }
    [[nodiscard]] QString mockIp() const { return _mockIp; }
    [[nodiscard]] qint64 mockPortHttp() const { return _mockPortHttp; }
    [[nodiscard]] qint64 mockPortSocks5() const { return _mockPortSocks5; }
    [[nodiscard]] QString mockUsername() const { return _mockUsername; }
    [[nodiscard]] QString mockPassword() const { return _mockPassword; }

    // Start-up: the stored flavour, when one is stored, replaces the build's; either way the flavour
    // in force is published. Reads the already opened preferences, so it completes at once.
    void fetchServerFlavor();
    QCoro::Task<> fetchDebugSettings();
    // Stores the other flavour and makes it the one in force. Throws std::runtime_error "Server
    // environment was not saved" when the store refused; the flavour then stays as it was.
    QCoro::Task<> switchToOppositeServer();

    // Each shows the new value at once, then stores all settings; a failed write reaches the caller.
    QCoro::Task<> updateIsEnabled(bool value);
    QCoro::Task<> updateUseMockEndpoint(bool value);
    QCoro::Task<> updateMockData(MockData data);
    QCoro::Task<> resetMockToDefaults();
    // Not stored: off again at every start.
    void updateSingBoxLogsEnabled(bool value);

Q_SIGNALS:
    void serverFlavorChanged();
    void isEnabledChanged();
    void isSingBoxLogsEnabledChanged();
    void useMockEndpointChanged();
    void mockIpChanged();
    void mockPortHttpChanged();
    void mockPortSocks5Changed();
    void mockUsernameChanged();
    void mockPasswordChanged();

private:
    [[nodiscard]] domain::DebugSettingsModel _currentModel() const;
    QCoro::Task<> persist();
    void setServerFlavor(shared::Flavor value);
    void apply(const domain::DebugSettingsModel &model);

    UseCases _useCases;
    std::shared_ptr<shared::RuntimeFlavor> _flavor;
    shared::Flavor _serverFlavor;
    bool _isEnabled = false;
    bool _isSingBoxLogsEnabled = false;
    bool _useMockEndpoint = false;
    QString _mockIp;
    qint64 _mockPortHttp = 0;
    qint64 _mockPortSocks5 = 0;
    QString _mockUsername;
    QString _mockPassword;
};

} // namespace tervane::app
