/*
 * Holds a working copy of the proxy filter, so edits reach the store only when apply hands the
 * copy over. Setting the store builds a set of callbacks around it, and start then copies its
 * current filter. An accepted edit changes the copy and ends in refresh, which notifies the views
 * and asks for the number of matching proxies. The answer comes back through a coroutine that
 * keeps only the latest request's result. Enums cross to the views as integers and ids as text,
 * and the conversion helpers turn what the views send back into typed values.
 */
#include "qml/proxy/proxy_filter_state.h"

#include "app/logic/proxy/proxy_store.h"
#include "qml/controls/date_range_calendar.h"
#include "qml/controls/filter_choices.h"
#include "resources/enum_texts.h"
#include "shared/async/clock.h"
#include "shared/async/spawn.h"
#include "shared/l10n/localization.h"
#include "shared/reactive/gadget_list_model.h"

#include <QJSValue>
#include <QTime>

namespace tervane::app {

namespace {

using shared::IpType;
using shared::IpVersion;
using shared::StatusProxy;

// A value passed from QML may arrive wrapped in a QJSValue, and conversions such as toDateTime or
// value<T>() need the plain variant inside.
[[nodiscard]] QVariant plain(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// Reads one item sent by a view. Ids go out as text and toLongLong parses that text directly, so
// 9007199254740993 comes back exact; text that is no number gives 0.
template<typename T>
[[nodiscard]] T itemOf(const QVariant &value)
{
    const QVariant item = plain(value);
    if constexpr (std::is_same_v<T, qint64>)
        return item.toLongLong();
    else if constexpr (std::is_same_v<T, QString>)
        return item.toString();
    else
        return item.value<T>();
}

template<typename T>
[[nodiscard]] QList<T> listOf(const QVariantList &values)
{
    QList<T> result;
    result.reserve(values.size());
    for (const QVariant &value : values)
        result << itemOf<T>(value);
    return result;
}

template<typename List>
[[nodiscard]] QVariantList variantsOf(const List &values)
{
    QVariantList result;
    result.reserve(values.size());
    for (const auto &value : values) {
        if constexpr (std::is_enum_v<std::decay_t<decltype(value)>>)
            result << static_cast<int>(value);
        else
            result << QVariant::fromValue(value);
    }
    return result;
}

// Ids go to views as decimal text: a JavaScript number loses digits above 2^53.
[[nodiscard]] QVariantList idTextsOf(const QList<qint64> &ids)
{
    QVariantList result;
    result.reserve(ids.size());
    for (const qint64 id : ids)
        result << QString::number(id);
    return result;
}

// Removes the first occurrence, or appends unless the list already holds max items (0: no limit).
template<typename T>
void toggleIn(QList<T> &list, const T &item, qsizetype max = 0)
{
    // Removal is tried before the limit, so a full list can still shrink: with max 2, toggling c
    // on [a, b] changes nothing, while toggling a leaves [b].
    const qsizetype index = list.indexOf(item);
    if (index >= 0) {
        list.removeAt(index);
        return;
    }
    if (max > 0 && list.size() >= max)
        return;
    list.append(item);
}

// Gives text only for a range without an active preset; with a preset, or with no range, the
// result is empty. The moments are turned to local time first, so that the dates are those of the
// user's calendar.
[[nodiscard]] QString rangeChipText(const std::optional<DateRange> &range, const std::optional<DateRangeEnum> &preset)
{
    if (!range || preset)
        return {};
    return date_range::formatDate(range->start.toLocalTime().date()) + QStringLiteral(" - ")
           + date_range::formatDate(range->end.toLocalTime().date());
}

[[nodiscard]] QVariant endOf(const std::optional<DateRange> &range, bool start)
{
    if (!range)
        return {};
    return start ? range->start : range->end;
}

// Guards the cast from a view's integer: a number below 0 or past thisMonth, the highest value
// accepted, becomes no preset.
[[nodiscard]] std::optional<DateRangeEnum> presetOf(int value)
{
    if (value < 0 || value > static_cast<int>(DateRangeEnum::thisMonth))
        return std::nullopt;
    return static_cast<DateRangeEnum>(value);
}

// Tasks that finish at once, for a store that is gone: the caller can await them like the real
// ones and gets 0, or simply goes on.
QCoro::Task<qint64> noCount() { co_return 0; }
QCoro::Task<> nothing() { co_return; }

} // namespace

DateRange presetRange(DateRangeEnum preset, const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDateTime today(local.date(), QTime(0, 0));
    switch (preset) {
    case DateRangeEnum::today:
        // Ranges include their last millisecond: on an ordinary day this runs from 00:00:00.000 to
        // 23:59:59.999.
        return {today, today.addSecs(86'400).addMSecs(-1)};
    // dayOfWeek counts Monday as 1, so on a Wednesday (3) the start is 2 * 86,400 = 172,800
    // seconds before today's midnight. The end is 7 * 86,400 = 604,800 seconds later, less a
    // millisecond.
    case DateRangeEnum::thisWeek: {
        // Whole days of seconds, as the server counts them, not calendar steps.
        const QDateTime monday = today.addSecs(-qint64(local.date().dayOfWeek() - 1) * 86'400);
        return {monday, monday.addSecs(604'800).addMSecs(-1)};
    }
    case DateRangeEnum::thisMonth: {
        const QDate first(local.date().year(), local.date().month(), 1);
        // Stepping to the first of the next month finds the end for any month length: in February
        // 2024 the range ends on the 29th at 23:59:59.999.
        return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1), QTime(0, 0)).addMSecs(-1)};
    }
    }
    return {};
}

QString presetTitle(DateRangeEnum preset, bool russian)
{
    switch (preset) {
    case DateRangeEnum::today:
        return russian ? QStringLiteral("Сегодня") : QStringLiteral("Today");
    case DateRangeEnum::thisWeek:
        return russian ? QStringLiteral("На этой неделе") : QStringLiteral("This week");
    case DateRangeEnum::thisMonth:
        return russian ? QStringLiteral("В этом месяце") : QStringLiteral("This month");
    }
    return {};
}

ProxyFilterState::ProxyFilterState(QObject *parent)
    : QObject(parent)
{
}

ProxyFilterState::~ProxyFilterState() = default;

// Each store callback checks the guarded pointer when it is called, so a store destroyed after
// start yields an empty filter, a count of 0 or no action instead of a call through a dangling
// pointer.
ProxyFilterState::Dependencies ProxyFilterState::dependenciesOf(ProxyStore *store)
{
    // The tasks are the store's own coroutines: nothing here has to outlive the call.
    const QPointer<ProxyStore> target(store);
    Dependencies dependencies;
    dependencies.filter = [target] { return target ? target->currentFilter() : ProxyFilter{}; };
    dependencies.fetchProxyCount = [target](shared::Json params) {
        return target ? target->fetchProxyCount(std::move(params)) : noCount();
    };
    dependencies.setFilterParameters = [target](ProxyFilter filter) {
        if (target)
            shared::spawn(target->setFilterParameters(std::move(filter)));
    };
    dependencies.fetchIps = [target](QString query) {
        return target ? target->fetchIps(std::move(query)) : nothing();
    };
    dependencies.fetchIds = [target](QString query) {
        return target ? target->fetchIds(std::move(query)) : nothing();
    };
    dependencies.clock = std::make_shared<shared::SystemClock>();
    return dependencies;
}

void ProxyFilterState::start(Dependencies dependencies)
{
    _dependencies = std::move(dependencies);
    // Lists are copied, so the store's own values never change from here.
    _working = _dependencies.filter ? _dependencies.filter() : ProxyFilter{};
    // Presets are not taken from the copied filter: a range that is already set shows as dates,
    // with no preset active.
    _createPreset.reset();
    _endPreset.reset();
    Q_EMIT changed();
    fetchCount();
}

QObject *ProxyFilterState::proxyStore() const { return _proxyStore; }

void ProxyFilterState::setProxyStore(QObject *store)
{
    if (_proxyStore == store)
        return;
    _proxyStore = store;
    Q_EMIT proxyStoreChanged();
    // Null or an object of another type is stored and announced, but the working filter and the
    // callbacks stay as they were.
    if (auto *proxyStore = qobject_cast<ProxyStore *>(store))
        start(dependenciesOf(proxyStore));
}

QVariantList ProxyFilterState::versions() const { return variantsOf(_working.versions); }
QVariantList ProxyFilterState::types() const { return variantsOf(_working.types); }
QVariantList ProxyFilterState::tags() const { return variantsOf(_working.tags); }
QVariantList ProxyFilterState::accessIps() const { return variantsOf(_working.accessIps); }
QVariantList ProxyFilterState::ips() const { return variantsOf(_working.ips); }
QVariantList ProxyFilterState::ids() const { return idTextsOf(_working.ids); }
QVariantList ProxyFilterState::ports() const { return variantsOf(_working.ports); }
QVariantList ProxyFilterState::orders() const { return idTextsOf(_working.orders); }
QVariantList ProxyFilterState::countries() const { return variantsOf(_working.countries); }
QString ProxyFilterState::createRangeText() const { return rangeChipText(_working.createRange, _createPreset); }
QString ProxyFilterState::endRangeText() const { return rangeChipText(_working.endRange, _endPreset); }
QVariant ProxyFilterState::createRangeStart() const { return endOf(_working.createRange, true); }
QVariant ProxyFilterState::createRangeEnd() const { return endOf(_working.createRange, false); }
QVariant ProxyFilterState::endRangeStart() const { return endOf(_working.endRange, true); }
QVariant ProxyFilterState::endRangeEnd() const { return endOf(_working.endRange, false); }

void ProxyFilterState::setStatus(int status)
{
    if (status < 0 || status > static_cast<int>(StatusProxy::deleted))
        return;
    _working.status = static_cast<StatusProxy>(status);
    refresh();
}

void ProxyFilterState::applyStatus(const QVariantList &chosen)
{
    if (!chosen.isEmpty())
        setStatus(plain(chosen.first()).toInt());
}

void ProxyFilterState::toggleVersion(int version)
{
    if (version != 0 && version != 1)
        return;
    toggleIn(_working.versions, static_cast<IpVersion>(version));
    refresh();
}

void ProxyFilterState::toggleType(int type)
{
    if (type != 0 && type != 1)
        return;
    toggleIn(_working.types, static_cast<IpType>(type));
    refresh();
}

// Both date filters share tapPreset and setRange, which take the matching preset and range by
// reference so that the two change together.
void ProxyFilterState::tapCreatePreset(int preset) { tapPreset(_createPreset, _working.createRange, preset); }
void ProxyFilterState::tapEndPreset(int preset) { tapPreset(_endPreset, _working.endRange, preset); }

void ProxyFilterState::setCreateRange(const QVariant &start, const QVariant &end)
{
    setRange(_createPreset, _working.createRange, start, end);
}

void ProxyFilterState::setEndRange(const QVariant &start, const QVariant &end)
{
    setRange(_endPreset, _working.endRange, start, end);
}

void ProxyFilterState::toggleIp(const QVariant &ip)
{
    toggleIn(_working.ips, itemOf<QString>(ip), maxIps);
    refresh();
}

void ProxyFilterState::setIps(const QVariantList &ips)
{
    _working.ips = listOf<QString>(ips);
    refresh();
}

void ProxyFilterState::toggleId(const QVariant &id)
{
    toggleIn(_working.ids, itemOf<qint64>(id), maxIds);
    refresh();
}

void ProxyFilterState::setIds(const QVariantList &ids)
{
    _working.ids = listOf<qint64>(ids);
    refresh();
}

void ProxyFilterState::togglePort(const QVariant &port)
{
    toggleIn(_working.ports, itemOf<qint64>(port), maxPorts);
    refresh();
}

void ProxyFilterState::setPorts(const QVariantList &ports)
{
    _working.ports = listOf<qint64>(ports);
    refresh();
}

void ProxyFilterState::toggleOrder(const QVariant &order)
{
    toggleIn(_working.orders, itemOf<qint64>(order));
    refresh();
}

void ProxyFilterState::setOrders(const QVariantList &orders)
{
    _working.orders = listOf<qint64>(orders);
    refresh();
}

void ProxyFilterState::toggleCountry(const QVariant &country)
{
    toggleIn(_working.countries, itemOf<domain::CountryModel>(country));
    refresh();
}

void ProxyFilterState::setCountries(const QVariantList &countries)
{
    _working.countries = listOf<domain::CountryModel>(countries);
    refresh();
}

void ProxyFilterState::toggleTag(const QVariant &tag)
{
    toggleIn(_working.tags, itemOf<domain::TagsModel>(tag));
    refresh();
}

void ProxyFilterState::setTags(const QVariantList &tags)
{
    _working.tags = listOf<domain::TagsModel>(tags);
    refresh();
}

void ProxyFilterState::toggleAccessIp(const QVariant &address)
{
    toggleIn(_working.accessIps, itemOf<domain::AccessIpModel>(address));
    refresh();
}

void ProxyFilterState::setAccessIps(const QVariantList &addresses)
{
    _working.accessIps = listOf<domain::AccessIpModel>(addresses);
    refresh();
}

void ProxyFilterState::toggleExcludeTags()
{
    _working.excludeTags = !_working.excludeTags;
    refresh();
}

void ProxyFilterState::toggleExcludeAccessips()
{
    _working.excludeAccessIps = !_working.excludeAccessIps;
    refresh();
}

void ProxyFilterState::toggleExcludeOrders()
{
    _working.excludeOrders = !_working.excludeOrders;
    refresh();
}

void ProxyFilterState::toggleExcludeCountry()
{
    _working.excludeCountries = !_working.excludeCountries;
    refresh();
}

void ProxyFilterState::clear()
{
    // Starts from a default filter and carries over only the four exclude switches. The presets
    // live outside the filter and must be reset as well, or a preset would stay active with no
    // range behind it.
    ProxyFilter cleared;
    cleared.excludeTags = _working.excludeTags;
    cleared.excludeAccessIps = _working.excludeAccessIps;
    cleared.excludeOrders = _working.excludeOrders;
    cleared.excludeCountries = _working.excludeCountries;
    _working = cleared;
    _createPreset.reset();
    _endPreset.reset();
    refresh();
}

void ProxyFilterState::apply()
{
    if (_dependencies.setFilterParameters)
        _dependencies.setFilterParameters(_working);
}

void ProxyFilterState::searchIps(const QString &query, QObject *sheet)
{
    shared::spawn(_search(false, query, sheet));
}

void ProxyFilterState::searchIds(const QString &query, QObject *sheet)
{
    shared::spawn(_search(true, query, sheet));
}

// The query is taken by value and the sheet as a guarded pointer because the coroutine can outlive
// the call that started it. No member is touched after the wait, so only the sheet needs checking.
QCoro::Task<> ProxyFilterState::_search(bool ids, QString query, QPointer<QObject> sheet)
{
    const auto &fetch = ids ? _dependencies.fetchIds : _dependencies.fetchIps;
    if (fetch)
        co_await fetch(std::move(query));
    // Reached even when no fetch callback is set, so the sheet is told of the end either way. The
    // method is looked up by name at run time, so the sheet must offer an invokable searchFinished
    // without arguments.
    if (sheet)
        QMetaObject::invokeMethod(sheet, "searchFinished");
}

// Returns a map with exactly one key: value holds the port number, error a message in the given
// language. 8080 gives value 8080, 80 and 70000 give range errors, and empty text fails the number
// check. The limits 1024 and 65535 are themselves accepted.
QVariantMap ProxyFilterState::validatePort(const QString &text, const QString &language) const
{
    const auto l10n = shared::AppLocalizations::forLanguageCode(language);
    bool isNumber = false;
    const qint64 port = text.toLongLong(&isNumber);
    if (!isNumber)
        return {{QStringLiteral("error"), l10n.pick(QStringLiteral("Некорректный порт"), QStringLiteral("Invalid port"))}};
    if (port < 1024) {
        return {{QStringLiteral("error"), l10n.pick(QStringLiteral("Минимально допустимое значение 1024"),
                                                   QStringLiteral("Minimum allowed value is 1024"))}};
    }
    if (port > 65535) {
        return {{QStringLiteral("error"), l10n.pick(QStringLiteral("Максимально допустимое значение 65535"),
                                                   QStringLiteral("Maximum allowed value is 65535"))}};
    }
    return {{QStringLiteral("value"), port}};
}

QString ProxyFilterState::statusTitle(int status, const QString &language) const
{
    if (status < 0 || status > static_cast<int>(StatusProxy::deleted))
        return {};
    return title(static_cast<StatusProxy>(status), shared::AppLocalizations::forLanguageCode(language));
}

QString ProxyFilterState::typeTitle(int type, const QString &language) const
{
    if (type != 0 && type != 1)
        return {};
    return title(static_cast<IpType>(type), shared::AppLocalizations::forLanguageCode(language));
}

QString ProxyFilterState::presetTitle(int preset, const QString &language) const
{
    const auto value = presetOf(preset);
    return value ? app::presetTitle(*value, shared::AppLocalizations::forLanguageCode(language).isRussian()) : QString();
}

QVariantList ProxyFilterState::orderIds(const QList<domain::OrderModel> &orders) const
{
    QList<qint64> ids;
    ids.reserve(orders.size());
    for (const domain::OrderModel &order : orders)
        ids << order.id;
    return idTextsOf(ids);
}

QVariantList ProxyFilterState::countriesOf(QObject *model, int count) const
{
    QVariantList countries;
    const auto *list = qobject_cast<shared::GadgetListModel *>(model);
    if (list == nullptr)
        return countries;
    // Taking the smaller number keeps get within the model's rows: count 5 on a 3-row model gives
    // 3 countries, and a zero or negative count gives none.
    for (int row = 0; row < std::min(count, list->count()); ++row)
        countries << list->get(row);
    return countries;
}

void ProxyFilterState::refresh()
{
    Q_EMIT changed();
    fetchCount();
}

void ProxyFilterState::fetchCount()
{
    if (!_dependencies.fetchProxyCount)
        return;
    // The raised generation makes earlier requests stale. The parameters are built now, so a later
    // edit cannot alter a request under way.
    shared::spawn(_fetchCount(++_countGeneration, _working.toParams()));
}

QCoro::Task<> ProxyFilterState::_fetchCount(quint64 generation, shared::Json params)
{
    // The guard is made before the wait, since this object may be destroyed during it; afterwards
    // members are reached through self only. If edits start requests 4 and 5 and 5 answers first,
    // 4 is dropped on arrival because the counter stands at 5.
    const QPointer<ProxyFilterState> self(this);
    const qint64 answer = co_await _dependencies.fetchProxyCount(std::move(params));
    // A page that closed, or an answer for a filter that has changed since, shows nothing.
    if (!self || generation != self->_countGeneration || self->_count == answer)
        co_return;
    self->_count = answer;
    Q_EMIT self->countChanged();
}

void ProxyFilterState::tapPreset(std::optional<DateRangeEnum> &preset, std::optional<DateRange> &range, int tapped)
{
    const auto value = presetOf(tapped);
    if (!value)
        return;
    // A second tap on the active preset takes the date filter off; a tap on another one replaces
    // both values. The range is fixed at the moment of the tap and does not move on with the
    // clock.
    if (preset == value) {
        preset.reset();
        range.reset();
    } else {
        preset = value;
        range = presetRange(*value, now());
    }
    refresh();
}

void ProxyFilterState::setRange(std::optional<DateRangeEnum> &preset, std::optional<DateRange> &range,
                                const QVariant &start, const QVariant &end)
{
    const QDateTime first = plain(start).toDateTime();
    const QDateTime last = plain(end).toDateTime();
    // Both ends must be valid; otherwise the earlier range and preset stay and no count is
    // requested.
    if (!first.isValid() || !last.isValid())
        return;
    range = DateRange{first, last};
    // A range set by hand ends the preset, which also lets rangeChipText show its dates.
    preset.reset();
    refresh();
}

QDateTime ProxyFilterState::now() const
{
    return _dependencies.clock ? _dependencies.clock->now() : QDateTime::currentDateTime();
}

} // namespace tervane::app

#include "moc_proxy_filter_state.cpp"
