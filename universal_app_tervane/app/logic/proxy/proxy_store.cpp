// ProxyStore: construction, the derived values and the inputs they are computed from, and the
// getters behind them.
#include "app/logic/proxy/proxy_store.h"

#include "app/logic/proxy/proxy_service.h"
#include "app/logic/proxy/proxy_store_steps.h"
#include "app/logic/session/session_service.h"
#include "app/logic/settings/settings_service.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/action.h"

namespace tervane::app {

using domain::LocalProxyModel;
using domain::ProxyModel;
using shared::StateProxy;
using shared::TypeProxyEnum;

// Turns the signals of the service, session, settings, engine and the store's own parts into
// change signals for the values the store computes. A derived value is registered with a mask of
// inputs; when a source signal fires, _recompute visits the values whose mask holds that input and
// announces those whose result differs from the last one. The getters compute afresh on each call,
// so the cached copy serves comparison only. The constructor registers the values first, then
// connects the inputs, and starts the reactions last, because these listen to signals that the
// derived values raise.
template<typename T>
void ProxyStore::derive(Inputs inputs, void (ProxyStore::*changed)(), std::function<T()> compute)
{
    // Computed once at registration as the baseline, so the getter must already work at this
    // point. The value is shared because the callable stored in _derived has to update it between
    // calls.
    auto cache = std::make_shared<T>(compute());
    _derived.push_back(Derived{inputs, [this, changed, compute = std::move(compute), cache] {
                                   T value = compute();
                                   // An input often moves without changing the result, and then
                                   // nothing is announced. T therefore needs a meaningful ==.
                                   if (*cache == value)
                                       return;
                                   *cache = std::move(value);
                                   // The cache is updated before the announcement: if a listener
                                   // causes the same value to be recomputed, it is compared with
                                   // the new result and not announced a second time.
                                   shared::notify(this, changed);
                               }});
}

// Walks the values in the order of registration and tests each mask for a shared bit. A re-entrant
// call may already have brought a later value up to date; the outer loop then finds it equal and
// stays silent.
void ProxyStore::_recompute(Inputs changed)
{
    // By index: an announcement may re-enter with another input, never register a value.
    for (size_t i = 0; i < _derived.size(); ++i) {
        // For example, Input::session reaches isGuest, usesLocalProxy and hasAvailableProxies,
        // while Input::myIp reaches myIp and displayedIp but neither of the first three.
        if (_derived[i].inputs & changed)
            _derived[i].recompute();
    }
}

// The engine is moved out of dependencies, so the parts are given the _engine member and not the
// emptied field. The road receives plain pointers to _protocols and _latency, which the store goes
// on owning. Service, session, settings and localization may be null and are tested before use;
// the engine is used without a test and must be present.
ProxyStore::ProxyStore(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , _service(dependencies.proxyService)
    , _session(dependencies.session)
    , _localization(dependencies.localization)
    , _settings(dependencies.settings)
    , _engine(std::move(dependencies.engine))
    , _clock(shared::clockOrSystem(std::move(dependencies.clock)))
    , _protocols(dependencies.proxyService, dependencies.settings, std::move(dependencies.defaultProtocol))
    , _selection(dependencies.proxyService, dependencies.session)
    , _latency(std::make_unique<ProxyLatencyWatch>(_engine, _clock))
    , _query(std::make_unique<ProxyListQuery>(dependencies.proxyService))
    , _edits(std::make_unique<ProxyEdits>(dependencies.proxyService, std::move(dependencies.updateBalance)))
    , _road(std::make_unique<ProxyConnectRoad>(ProxyConnectRoad::Parts{.service = dependencies.proxyService,
                                                                       .session = dependencies.session,
                                                                       .localization = dependencies.localization,
                                                                       .engine = _engine,
                                                                       .clock = _clock,
                                                                       .protocols = &_protocols,
                                                                       .latency = _latency.get()}))
    , _now(_clock->now())
{
    // The inputs behind the getters the derived values share.
    constexpr Inputs usesLocal = Input::session | Input::selectedSource;
    // A mask has to name the inputs its getter reads, including those read through other getters.
    // One left out would let the value change without a signal.
    constexpr Inputs selection = usesLocal | Input::currentLocalProxy | Input::currentProxy;
    // Session belongs here because hasAvailableProxies ignores purchased proxies for a guest:
    // signing in can change the answer with both lists untouched.
    constexpr Inputs available = Input::session | Input::localProxyList | Input::proxyList;
    // The seed is the proxy the detail view was opened with; the list is included so that edits
    // patched into it reach the view.
    constexpr Inputs detail = Input::detailProxySeed | Input::proxyList;

    derive<bool>(Input::session, &ProxyStore::isGuestChanged, [this] { return isGuest(); });
    derive<bool>(usesLocal, &ProxyStore::usesLocalProxyChanged, [this] { return usesLocalProxy(); });
    derive<bool>(available, &ProxyStore::hasAvailableProxiesChanged, [this] { return hasAvailableProxies(); });
    derive<std::optional<LocalProxyModel>>(Input::currentLocalProxy, &ProxyStore::currentLocalProxyChanged,
                                           [this] { return currentLocalProxy(); });
    derive<std::optional<QString>>(selection, &ProxyStore::selectedProxyKeyChanged, [this] { return selectedProxyKey(); });
    derive<bool>(selection, &ProxyStore::hasSelectedProxyChanged, [this] { return hasSelectedProxy(); });
    // Takes in the inputs of hasAvailableProxies and, through session, of isGuest, since the text
    // depends on both. Localization is there so that a language change replaces the text.
    derive<QString>(Input::localization | Input::stateProxy | available, &ProxyStore::statusSubtitleChanged,
                    [this] { return statusSubtitle(); });
    // The rate may tick often, but the comparison is made on the finished text: 12340000 and
    // 12341000 both give "12.34", so the second reading is not announced.
    derive<std::optional<QString>>(Input::stateProxy | Input::currentRate, &ProxyStore::connectionSpeedChanged,
                                   [this] { return connectionSpeed(); });
    derive<bool>(Input::isInitProxy, &ProxyStore::isInitProxyChanged, [this] { return isInitProxy(); });
    derive<ProxyModel>(Input::currentProxy, &ProxyStore::currentProxyChanged, [this] { return currentProxy(); });
    derive<QString>(Input::myIp, &ProxyStore::myIpChanged, [this] { return myIp(); });
    derive<QString>(Input::countryCode, &ProxyStore::countryCodeChanged, [this] { return countryCode(); });
    derive<ProxyList>(Input::proxyList, &ProxyStore::proxyListChanged, [this] { return proxyList(); });
    derive<ProxyList>(Input::proxyList | Input::searchQuery, &ProxyStore::filteredProxyListChanged,
                      [this] { return filteredProxyList(); });
    derive<QList<LocalProxyModel>>(Input::localProxyList | Input::searchQuery, &ProxyStore::localProxyListChanged,
                                   [this] { return localProxyList(); });
    derive<QList<domain::MtProxyModel>>(Input::mtProxyList | Input::searchQuery, &ProxyStore::mtProxyListChanged,
                                        [this] { return mtProxyList(); });
    derive<bool>(Input::isMore, &ProxyStore::isMoreChanged, [this] { return isMore(); });
    derive<bool>(Input::proxyListLoad, &ProxyStore::isProxyListLoadFailedChanged,
                 [this] { return isProxyListLoadFailed(); });
    derive<QStringList>(Input::ips, &ProxyStore::ipsChanged, [this] { return ips(); });
    derive<QList<qint64>>(Input::ids, &ProxyStore::idsChanged, [this] { return ids(); });
    derive<ProxyModel>(detail, &ProxyStore::detailProxyChanged, [this] { return detailProxy(); });
    // The selection mask covers the address of a purchased proxy as well as the stored public
    // address of a local one, either of which may be shown.
    derive<QString>(Input::stateProxy | selection | Input::myIp, &ProxyStore::displayedIpChanged,
                    [this] { return displayedIp(); });
    derive<QString>(Input::stateProxy | selection | Input::countryCode, &ProxyStore::displayedCountryCodeChanged,
                    [this] { return displayedCountryCode(); });
    // Depends on the default protocol as well as the selection, so a change in the settings can
    // move it while the same proxy stays selected.
    derive<TypeProxyEnum>(selection | Input::defaultProtocol, &ProxyStore::effectiveProtocolChanged,
                          [this] { return effectiveProtocol(); });
    derive<QList<TypeProxyEnum>>(selection, &ProxyStore::availableProtocolsForCurrentChanged,
                                 [this] { return availableProtocolsForCurrent(); });
    derive<TypeProxyEnum>(detail | Input::defaultProtocol, &ProxyStore::detailProtocolChanged,
                          [this] { return detailProtocol(); });
    derive<QVariantMap>(selection | Input::latencies, &ProxyStore::protocolLatenciesChanged,
                        [this] { return protocolLatencies(); });
    derive<QVariantMap>(Input::todaysTraffic, &ProxyStore::purchasedTrafficChanged, [this] { return purchasedTraffic(); });
    // Listens to the engine's downloaded signal too, so the figures can move while the list of
    // proxies stays the same.
    derive<QVariantMap>(Input::localProxyList | Input::downloaded, &ProxyStore::localTrafficChanged,
                        [this] { return localTraffic(); });

    // The parts' own values are the store's, announced by the store.
    const auto forward = [this](const auto *part, auto partSignal, void (ProxyStore::*storeSignal)()) {
        connect(part, partSignal, this, storeSignal);
    };
    // Two steps follow from this one: the road's signal becomes stateProxyChanged, and that signal
    // is fed back below as Input::stateProxy, which moves the status text, the speed and the
    // displayed address.
    forward(_road.get(), &ProxyConnectRoad::stateChanged, &ProxyStore::stateProxyChanged);
    forward(_road.get(), &ProxyConnectRoad::errorMessageChanged, &ProxyStore::connectErrorMessageChanged);
    // Like the state, this serves twice: as the store's own signal and, further down, as the input
    // of protocolLatencies.
    forward(_latency.get(), &ProxyLatencyWatch::latenciesChanged, &ProxyStore::latenciesChanged);
    forward(_latency.get(), &ProxyLatencyWatch::isTestingChanged, &ProxyStore::isTestingLatencyChanged);
    forward(_query.get(), &ProxyListQuery::searchQueryChanged, &ProxyStore::proxySearchQueryChanged);
    forward(_query.get(), &ProxyListQuery::filterChanged, &ProxyStore::filterChanged);
    forward(_query.get(), &ProxyListQuery::isLoadingPageChanged, &ProxyStore::isLoadingPaginationProxyChanged);
    forward(_edits.get(), &ProxyEdits::selectedChanged, &ProxyStore::selectedProxyListChanged);
    forward(_edits.get(), &ProxyEdits::isEditingNotesChanged, &ProxyStore::isEditingNotesChanged);
    forward(_edits.get(), &ProxyEdits::isSavingNotesChanged, &ProxyStore::isSavingNotesChanged);
    forward(_edits.get(), &ProxyEdits::notesTextChanged, &ProxyStore::notesTextChanged);
    forward(_edits.get(), &ProxyEdits::isSavingTagsChanged, &ProxyStore::isSavingTagsChanged);
    forward(_edits.get(), &ProxyEdits::isSavingAccessipsChanged, &ProxyStore::isSavingAccessipsChanged);
    forward(_edits.get(), &ProxyEdits::isRenewingChanged, &ProxyStore::isRenewingChanged);

    // Each input names itself; the traffic readings move only the values that show them.
    const auto feeds = [this](const auto *sender, auto signal, Inputs input) {
        // With this as context, Qt drops the connection when the store is destroyed, so the lambda
        // is not run on a dead object.
        connect(sender, signal, this, [this, input] { _recompute(input); });
    };
    // Without a service nothing is connected, and the getters below answer with empty lists, empty
    // texts or false.
    if (_service) {
        const ProxyService *service = _service.data();
        feeds(service, &ProxyService::isInitProxyChanged, Input::isInitProxy);
        feeds(service, &ProxyService::myIpChanged, Input::myIp);
        feeds(service, &ProxyService::countryCodeChanged, Input::countryCode);
        feeds(service, &ProxyService::currentProxyChanged, Input::currentProxy);
        feeds(service, &ProxyService::proxyListChanged, Input::proxyList);
        feeds(service, &ProxyService::mtProxyListChanged, Input::mtProxyList);
        feeds(service, &ProxyService::isMoreChanged, Input::isMore);
        feeds(service, &ProxyService::isProxyListLoadFailedChanged, Input::proxyListLoad);
        feeds(service, &ProxyService::localProxyListChanged, Input::localProxyList);
        feeds(service, &ProxyService::currentLocalProxyChanged, Input::currentLocalProxy);
        feeds(service, &ProxyService::selectedProxySourceChanged, Input::selectedSource);
        feeds(service, &ProxyService::ipsChanged, Input::ips);
        feeds(service, &ProxyService::idsChanged, Input::ids);
        feeds(service, &ProxyService::todaysTrafficChanged, Input::todaysTraffic);
    }
    if (_settings) {
        // Connected ahead of the road's handler for the same signal. Qt calls slots in the order
        // of connection, so effectiveProtocol has been announced anew by the time the road reacts.
        feeds(_settings.data(), &SettingsService::typeProxyChanged, Input::defaultProtocol);
        connect(_settings.data(), &SettingsService::typeProxyChanged, _road.get(),
                [this] { _road->onDefaultProtocolChanged(); });
        // A separate signal from typeProxyChanged, and the road treats it apart: here it is handed
        // the protocol, above it is told merely that the default has changed.
        connect(_settings.data(), &SettingsService::typeProxyChosen, _road.get(),
                [this](TypeProxyEnum protocol) { _road->onDefaultProtocolChosen(protocol); });
    }
    if (_session)
        feeds(_session.data(), &SessionService::sessionStateChanged, Input::session);
    if (_localization)
        feeds(_localization.data(), &shared::LocalizationService::localizationChanged, Input::localization);
    feeds(_engine.get(), &VpnEngine::currentRateChanged, Input::currentRate);
    feeds(_engine.get(), &VpnEngine::downloadedChanged, Input::downloaded);
    // The store listens to itself here. These signals were set up by the forwards above, so values
    // built on them follow the parts without knowing them.
    feeds(this, &ProxyStore::stateProxyChanged, Input::stateProxy);
    feeds(this, &ProxyStore::proxySearchQueryChanged, Input::searchQuery);
    feeds(this, &ProxyStore::latenciesChanged, Input::latencies);
    // This signal is not forwarded under a store name; it serves just as the trigger for
    // detailProxy and detailProtocol.
    feeds(_edits.get(), &ProxyEdits::detailProxySet, Input::detailProxySeed);
    _tickMinute();

    // A failed start of the accounting is retried by its first use.
    shared::spawn(proxy_store_steps::quietly(_engine->initializeTraffic(), QStringLiteral("Traffic accounting (initialize)")));
    // Engine status goes straight to the road, which in turn reports a new state through
    // stateChanged; the store keeps no state of its own for it.
    _vpnStatusSubscription = _engine->listenStatus([this](ConnectionStatus status) { _road->onVpnStatus(status); });

    // Tells the road when another proxy is selected. It listens to selectedProxyKeyChanged, which
    // is raised by the derived value registered above, so it depends on that registration. It also
    // runs at once, giving the road the key that is already selected at construction.
    _stateDisposer = shared::Reaction<std::optional<QString>>([this] { return selectedProxyKey(); },
                                                              [this](const std::optional<QString> &key) {
                                                                  _road->onSelectedKeyChanged(key);
                                                              })
                         .on(this, &ProxyStore::selectedProxyKeyChanged)
                         .fireImmediately()
                         .start();

    // A connected local proxy whose connection fields change is connected again; its name,
    // public address and country are not connection fields. Nor is the time of the last edit,
    // which a rename renews too: a new password shows as a new secret id.
    const auto record = [this]() -> std::optional<LocalConnectionRecord> {
        // The getter is read afresh and reduced to the fields that matter for a connection, so the
        // reaction compares these and not the whole model.
        const auto proxy = currentLocalProxy();
        if (!proxy)
            return std::nullopt;
        // Changing the port from 8080 to 1080 makes a different record and calls the road; a
        // rename gives an equal one and does not. The localId makes a switch to another local
        // proxy count as a change even if the remaining fields agree. A new field that affects the
        // connection has to be added here, or editing it will not reach the road.
        return LocalConnectionRecord{
            proxy->localId,  proxy->host,    proxy->port, proxy->protocol, proxy->authenticationMethod,
            proxy->secretId, proxy->username};
    };
    // Not fired immediately, unlike the reaction above: the proxy that is current at the start is
    // the baseline and not a change.
    _localProxyDisposer = shared::Reaction<std::optional<LocalConnectionRecord>>(
                              record,
                              [this](const std::optional<LocalConnectionRecord> &) {
                                  _road->onLocalConnectionChanged();
                              })
                              .on(this, &ProxyStore::currentLocalProxyChanged)
                              .start();
}

// Defaulted here, where the types held by unique_ptr are complete, as their deletion requires.
ProxyStore::~ProxyStore() = default;

// --- computed ------------------------------------------------------------------------------

bool ProxyStore::isGuest() const
{
    return _selection.isGuest();
}

bool ProxyStore::usesLocalProxy() const
{
    return _selection.usesLocalProxy();
}

// A local proxy is enough for anyone, guest or not. Purchased proxies count only with a signed-in
// user, so a guest with an empty local list gets false even if the service still holds a purchased
// list.
bool ProxyStore::hasAvailableProxies() const
{
    if (!_service)
        return false;
    if (!_service->localProxyList().isEmpty())
        return true;
    if (isGuest())
        return false;
    return !_service->proxyList().isEmpty();
}

std::optional<LocalProxyModel> ProxyStore::currentLocalProxy() const
{
    return _selection.currentLocalProxy();
}

// The same value for callers that need a QVariant; without a current local proxy it is an invalid
// QVariant and not a default-made model.
QVariant ProxyStore::currentLocalProxyValue() const
{
    const auto proxy = currentLocalProxy();
    return proxy ? QVariant::fromValue(*proxy) : QVariant();
}

std::optional<QString> ProxyStore::selectedProxyKey() const
{
    return _selection.key();
}

// False also when there is no service, which a caller cannot tell from a service that is not
// initialized yet.
bool ProxyStore::isInitProxy() const
{
    return _service && _service->isInitProxy();
}

ProxyModel ProxyStore::currentProxy() const
{
    return _selection.currentProxy();
}

QString ProxyStore::myIp() const
{
    return _service ? _service->myIp() : QString();
}

QString ProxyStore::countryCode() const
{
    return _service ? _service->countryCode() : QString();
}

// Hands out the service's list by value; Qt shares the data, so the copy is cheap and later
// patches do not alter it.
ProxyStore::ProxyList ProxyStore::proxyList() const
{
    return _service ? _service->proxyList() : ProxyList{};
}

bool ProxyStore::isProxyListLoadFailed() const
{
    return _service && _service->isProxyListLoadFailed();
}

bool ProxyStore::isMore() const
{
    return _service && _service->isMore();
}

QStringList ProxyStore::ips() const
{
    return _service ? _service->ips() : QStringList{};
}

QList<qint64> ProxyStore::ids() const
{
    return _service ? _service->ids() : QList<qint64>{};
}

// Decimal text for the ids, in the same order and number as ids().
QStringList ProxyStore::idTexts() const
{
    QStringList texts;
    for (const qint64 id : ids())
        texts << QString::number(id);
    return texts;
}

// The order of the tests is the order of precedence. A running connection wins over the rest; then
// a usable proxy asks for the button, whoever the user is; only with none does it matter whether a
// guest is told to add one or a signed-in user to buy one.
QString ProxyStore::statusSubtitle() const
{
    // Without a localization service a default AppLocalizations picks the language, so a text is
    // still returned.
    const shared::AppLocalizations l10n =
        _localization ? _localization->localizations() : shared::AppLocalizations();
    if (stateProxy() == StateProxy::on)
        return l10n.pick(QStringLiteral("Скорость подключения"), QStringLiteral("Connection speed"));
    if (hasAvailableProxies())
        return l10n.pick(QStringLiteral("Нажмите на кнопку чтобы подключить"),
                         QStringLiteral("Tap the button to connect"));
    if (isGuest())
        return l10n.pick(QStringLiteral("Добавьте прокси для подключения"), QStringLiteral("Add a proxy to connect"));
    return l10n.pick(QStringLiteral("Приобретите прокси для подключения"),
                     QStringLiteral("Purchase a proxy to connect"));
}

// Empty unless connected, so the last rate does not linger after a disconnect. The rate is divided
// by one million and given two decimals: 2345678 becomes "2.35". QString::number writes a point
// whatever the locale.
std::optional<QString> ProxyStore::connectionSpeed() const
{
    if (stateProxy() != StateProxy::on)
        return std::nullopt;
    return QString::number(static_cast<double>(_engine->currentRate()) / 1'000'000.0, 'f', 2);
}

// Picks the address by state and source. Connected through a purchased proxy, it is that proxy's
// own ip; connected through a local one, the detected myIp comes first and the stored public
// address fills in while myIp is empty; not connected, it is myIp as it stands.
QString ProxyStore::displayedIp() const
{
    if (stateProxy() == StateProxy::on) {
        // A purchased proxy answers at once without asking whether myIp is known, so a late
        // detection does not alter what is shown.
        if (!usesLocalProxy())
            return currentProxy().ip;
        // With a detected address the code falls through to the common return at the end. With
        // neither a detected address nor a current local proxy the text is empty.
        if (myIp().isEmpty()) {
            const auto local = currentLocalProxy();
            return local ? local->publicIp : QString();
        }
    }
    return myIp();
}

// Follows the same precedence as displayedIp, with countryId for a purchased proxy and the stored
// countryCode as the stand-by for a local one. The two should be changed together, or address and
// country could come from different sources.
QString ProxyStore::displayedCountryCode() const
{
    if (stateProxy() == StateProxy::on) {
        if (!usesLocalProxy())
            return currentProxy().countryId;
        if (countryCode().isEmpty()) {
            const auto local = currentLocalProxy();
            return local ? local->countryCode : QString();
        }
    }
    return countryCode();
}

std::shared_ptr<ProxyVpnCore> ProxyStore::vpnCore() const
{
    return _engine->core();
}

// Gathers the values through the getters, so the text shows the state at the moment of the call.
// Missing optional values are written as "null", and the selected proxies appear as a count.
QString ProxyStore::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    QStringList lines{
        QStringLiteral("stateProxy: ") + shared::enumText(stateProxy()),
        QStringLiteral("proxySearchQuery: ") + proxySearchQuery(),
        QStringLiteral("isLoadingPaginationProxy: ") + flag(isLoadingPaginationProxy()),
        QStringLiteral("isEditingNotes: ") + flag(isEditingNotes()),
        QStringLiteral("isSavingNotes: ") + flag(isSavingNotes()),
        QStringLiteral("statusProxy: ") + shared::enumText(statusProxy()),
        QStringLiteral("selectedProxyList: ") + QString::number(selectedProxyList().size()),
        QStringLiteral("isGuest: ") + flag(isGuest()),
        QStringLiteral("usesLocalProxy: ") + flag(usesLocalProxy()),
        QStringLiteral("hasAvailableProxies: ") + flag(hasAvailableProxies()),
        QStringLiteral("selectedProxyKey: ") + selectedProxyKey().value_or(QStringLiteral("null")),
        QStringLiteral("hasSelectedProxy: ") + flag(hasSelectedProxy()),
        QStringLiteral("statusSubtitle: ") + statusSubtitle(),
        QStringLiteral("connectionSpeed: ") + connectionSpeed().value_or(QStringLiteral("null")),
        QStringLiteral("isInitProxy: ") + flag(isInitProxy()),
        QStringLiteral("currentProxy: ") + currentProxy().toString(),
        QStringLiteral("isMore: ") + flag(isMore()),
    };
    return lines.join(QStringLiteral(",\n"));
}

} // namespace tervane::app
