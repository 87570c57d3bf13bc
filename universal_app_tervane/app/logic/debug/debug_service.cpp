/*
 * Keeps the developer settings and the server flavour in memory, announces their changes through
 * Qt signals and hands them to use cases for storage. Construction fills in the built-in mock
 * endpoint, then starts a load whose result replaces it through apply(). The stored setters change
 * their fields first and then call persist(), which writes the complete set, not the one changed
 * field. The flavour takes its own path: the shared RuntimeFlavor is set before the copy held
 * here. Coroutines that touch the object after a wait check a QPointer first.
 */
#include "app/logic/debug/debug_service.h"

#include "build_settings.h"
#include "domain/entities/debug_settings_model.h"
#include "domain/usecases/debug/fetch_debug_settings_use_case.h"
#include "domain/usecases/debug/update_debug_settings_use_case.h"
#include "shared/async/spawn.h"
#include "shared/constants/runtime_flavor.h"
#include "shared/reactive/action.h"
#include "shared/reactive/assign.h"

#include <QPointer>

#include <stdexcept>

namespace tervane::app {

namespace {
constexpr qint64 defaultPortHttp = 63072;
constexpr qint64 defaultPortSocks5 = 63073;
} // namespace

// Both ports must stay filled in: the constructor dereferences them unchecked, and a reset would
// otherwise leave the current port in place.
DebugService::MockData DebugService::defaultMockData()
{
    return MockData{.ip = QString::fromUtf8(build::debugMockIp),
                    .password = QString::fromUtf8(build::debugMockPassword),
                    .portHttp = defaultPortHttp,
                    .portSocks5 = defaultPortSocks5,
                    .username = QString::fromUtf8(build::debugMockUsername)};
}

// The flavour is read through the member because the parameter has been moved from by then. This
// relies on _flavor being declared before _serverFlavor in the class.
DebugService::DebugService(UseCases useCases, std::shared_ptr<shared::RuntimeFlavor> flavor, QObject *parent)
    : QObject(parent)
    , _useCases(std::move(useCases))
    , _flavor(std::move(flavor))
    , _serverFlavor(_flavor->flavor())
{
    // Plain assignments are enough, since nothing can be connected to the signals yet. They must
    // come before the load starts: a QCoro task runs at once up to its first suspension, so
    // defaults set later could overwrite loaded values.
    const MockData defaults = defaultMockData();
    _mockIp = defaults.ip;
    _mockPortHttp = *defaults.portHttp;
    _mockPortSocks5 = *defaults.portSocks5;
    _mockUsername = defaults.username;
    _mockPassword = defaults.password;
    shared::spawn(fetchDebugSettings());
}

DebugService::~DebugService() = default;

void DebugService::fetchServerFlavor()
{
    // With nothing stored, the flavour in force is set again, so both outcomes share the steps
    // below.
    const shared::Flavor flavor = _useCases.fetchDebugSettingsUseCase->fetchServerFlavor().value_or(
        _flavor->flavor());
    _flavor->setFlavor(flavor);
    shared::Action action;
    setServerFlavor(flavor);
}

QCoro::Task<> DebugService::fetchDebugSettings()
{
    // Becomes null if the service is destroyed during the wait; the copied use cases keep their
    // objects alive until the call returns.
    QPointer<DebugService> self(this);
    const auto useCases = _useCases;
    const domain::DebugSettingsModel stored = co_await useCases.fetchDebugSettingsUseCase->execute();
    if (!self)
        co_return;
    shared::Action action;
    apply(stored);
}

QCoro::Task<> DebugService::switchToOppositeServer()
{
    QPointer<DebugService> self(this);
    // Chosen before the wait, so the value stored and the value put in force are the same.
    const shared::Flavor target =
        _serverFlavor == shared::Flavor::production ? shared::Flavor::develop : shared::Flavor::production;
    const auto useCases = _useCases;
    const auto flavor = _flavor;
    const bool saved = co_await useCases.updateDebugSettingsUseCase->updateServerFlavor(target);
    if (!saved)
        throw std::runtime_error("Server environment was not saved");
    // Done before the check on self: once the choice is stored, the program must follow it even if
    // this service is gone. The local shared pointer makes that possible.
    flavor->setFlavor(target);
    if (!self)
        co_return;
    shared::Action action;
    setServerFlavor(target);
}

QCoro::Task<> DebugService::updateIsEnabled(bool value)
{
    {
        // The inner block ends the Action before persist() begins.
        shared::Action action;
        shared::assign(this, _isEnabled, value, &DebugService::isEnabledChanged);
    }
    return persist();
}

QCoro::Task<> DebugService::updateUseMockEndpoint(bool value)
{
    {
        shared::Action action;
        shared::assign(this, _useMockEndpoint, value, &DebugService::useMockEndpointChanged);
    }
    return persist();
}

QCoro::Task<> DebugService::updateMockData(MockData data)
{
    {
        shared::Action action;
        // Only the ports can be absent. The texts are taken as they come, so a MockData with just
        // an ip blanks the user name and password.
        shared::assign(this, _mockIp, data.ip, &DebugService::mockIpChanged);
        if (data.portHttp)
            shared::assign(this, _mockPortHttp, *data.portHttp, &DebugService::mockPortHttpChanged);
        if (data.portSocks5)
            shared::assign(this, _mockPortSocks5, *data.portSocks5, &DebugService::mockPortSocks5Changed);
        shared::assign(this, _mockUsername, data.username, &DebugService::mockUsernameChanged);
        shared::assign(this, _mockPassword, data.password, &DebugService::mockPasswordChanged);
    }
    return persist();
}

QCoro::Task<> DebugService::resetMockToDefaults()
{
    // Going through updateMockData() also stores the defaults; the two switches keep their values.
    return updateMockData(defaultMockData());
}

void DebugService::updateSingBoxLogsEnabled(bool value)
{
    shared::Action action;
    shared::assign(this, _isSingBoxLogsEnabled, value, &DebugService::isSingBoxLogsEnabledChanged);
}

// A new stored setting has to be added both here and in apply(), or it is lost on saving or on
// loading.
domain::DebugSettingsModel DebugService::_currentModel() const
{
    domain::DebugSettingsModel model;
    model.isEnabled = _isEnabled;
    model.useMockEndpoint = _useMockEndpoint;
    model.mockIp = _mockIp;
    model.mockPortHttp = _mockPortHttp;
    model.mockPortSocks5 = _mockPortSocks5;
    model.mockUsername = _mockUsername;
    model.mockPassword = _mockPassword;
    return model;
}

QCoro::Task<> DebugService::persist()
{
    // The model is taken now, with the new value, before anything else can change it.
    const domain::DebugSettingsModel model = _currentModel();
    // No member is used after the wait, so the copy suffices and no QPointer is needed.
    const auto useCases = _useCases;
    co_await useCases.updateDebugSettingsUseCase->execute(model);
}

void DebugService::setServerFlavor(shared::Flavor value)
{
    shared::assign(this, _serverFlavor, value, &DebugService::serverFlavorChanged);
}

// Only shows the loaded values and does not store them again. The caller holds the Action.
void DebugService::apply(const domain::DebugSettingsModel &model)
{
    shared::assign(this, _isEnabled, model.isEnabled, &DebugService::isEnabledChanged);
    shared::assign(this, _useMockEndpoint, model.useMockEndpoint, &DebugService::useMockEndpointChanged);
    shared::assign(this, _mockIp, model.mockIp, &DebugService::mockIpChanged);
    shared::assign(this, _mockPortHttp, model.mockPortHttp, &DebugService::mockPortHttpChanged);
    shared::assign(this, _mockPortSocks5, model.mockPortSocks5, &DebugService::mockPortSocks5Changed);
    shared::assign(this, _mockUsername, model.mockUsername, &DebugService::mockUsernameChanged);
    shared::assign(this, _mockPassword, model.mockPassword, &DebugService::mockPasswordChanged);
}

} // namespace tervane::app

#include "moc_debug_service.cpp"
