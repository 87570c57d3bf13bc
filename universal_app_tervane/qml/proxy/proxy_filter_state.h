#pragma once

#include "app/logic/proxy/proxy_filter.h"
#include "domain/entities/order_model.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace tervane::shared {
class Clock;
}

namespace tervane::app {

class ProxyStore;

namespace date_range {
Q_NAMESPACE
// Read scoped in QML: DateRanges.DateRangeEnum.today.
QML_NAMED_ELEMENT(DateRanges)

// The quick ranges the date sections offer beside the calendar.
enum class DateRangeEnum { today, thisWeek, thisMonth };
Q_ENUM_NS(DateRangeEnum)

} // namespace date_range

using DateRangeEnum = date_range::DateRangeEnum;

// The range a preset stands for at that moment, in local time: today, the week from Monday
// 00:00, the calendar month; each ends 1 ms before the next one begins.
[[nodiscard]] DateRange presetRange(DateRangeEnum preset, const QDateTime &now);
[[nodiscard]] QString presetTitle(DateRangeEnum preset, bool russian);

// The working values of the proxy filter page. It copies the proxy state's filter when it
// starts, changes only its copy (fetching the matching proxy count after every change) and hands
// the values back only on apply; closing the page any other way drops them.
//
// In QML the enumerations cross as integers (StatusProxy, IpVersion, IpType, DateRangeEnum; -1
// for no preset) and the lists as variant lists of their values.
class ProxyFilterState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The main shell's ProxyStore; setting it starts the page from its filter.
    Q_PROPERTY(QObject *proxyStore READ proxyStore WRITE setProxyStore NOTIFY proxyStoreChanged)
    Q_PROPERTY(int status READ status NOTIFY changed)
    Q_PROPERTY(QVariantList versions READ versions NOTIFY changed)
    Q_PROPERTY(QVariantList types READ types NOTIFY changed)
    Q_PROPERTY(QVariantList tags READ tags NOTIFY changed)
    Q_PROPERTY(QVariantList accessIps READ accessIps NOTIFY changed)
    Q_PROPERTY(QVariantList ips READ ips NOTIFY changed)
    // Proxy and order ids as decimal text: a JavaScript number loses digits above 2^53.
    Q_PROPERTY(QVariantList ids READ ids NOTIFY changed)
    Q_PROPERTY(QVariantList ports READ ports NOTIFY changed)
    Q_PROPERTY(QVariantList orders READ orders NOTIFY changed)
    Q_PROPERTY(QVariantList countries READ countries NOTIFY changed)
    Q_PROPERTY(bool isExcludeTags READ isExcludeTags NOTIFY changed)
    Q_PROPERTY(bool isExcludeAccessips READ isExcludeAccessips NOTIFY changed)
    Q_PROPERTY(bool isExcludeOrders READ isExcludeOrders NOTIFY changed)
    Q_PROPERTY(bool isExcludeCountry READ isExcludeCountry NOTIFY changed)
    Q_PROPERTY(int createPreset READ createPreset NOTIFY changed)
    Q_PROPERTY(int endPreset READ endPreset NOTIFY changed)
    // The range as a chip ("dd.MM.yyyy - dd.MM.yyyy") while it was not set by a preset; else empty.
    Q_PROPERTY(QString createRangeText READ createRangeText NOTIFY changed)
    Q_PROPERTY(QString endRangeText READ endRangeText NOTIFY changed)
    // The ends of the ranges, date-times or null.
    Q_PROPERTY(QVariant createRangeStart READ createRangeStart NOTIFY changed)
    Q_PROPERTY(QVariant createRangeEnd READ createRangeEnd NOTIFY changed)
    Q_PROPERTY(QVariant endRangeStart READ endRangeStart NOTIFY changed)
    Q_PROPERTY(QVariant endRangeEnd READ endRangeEnd NOTIFY changed)
    // The last proxy count received; 0 until the first answer.
    Q_PROPERTY(qint64 count READ count NOTIFY countChanged)
public:
    static constexpr int maxIps = 100;
    static constexpr int maxIds = 100;
    static constexpr int maxPorts = 10;

    // What the page needs of the proxy state.
    struct Dependencies {
        std::function<ProxyFilter()> filter;
        // The number of proxies for the query; 0 on failure.
        std::function<QCoro::Task<qint64>(shared::Json)> fetchProxyCount;
        // Stores the values and reloads the list; nobody waits for it.
        std::function<void(ProxyFilter)> setFilterParameters;
        // Reload the first page of the offered addresses or ids for a query.
        std::function<QCoro::Task<>(QString)> fetchIps;
        std::function<QCoro::Task<>(QString)> fetchIds;
        std::shared_ptr<shared::Clock> clock;
    };

    explicit ProxyFilterState(QObject *parent = nullptr);
    ~ProxyFilterState() override;

    // Copies the store's filter into the working values and fetches the count.
    void start(Dependencies dependencies);
    [[nodiscard]] static Dependencies dependenciesOf(ProxyStore *store);

    [[nodiscard]] QObject *proxyStore() const;
    void setProxyStore(QObject *store);

    [[nodiscard]] const ProxyFilter &working() const { return _working; }
    [[nodiscard]] std::optional<DateRangeEnum> createPresetValue() const { return _createPreset; }
    [[nodiscard]] std::optional<DateRangeEnum> endPresetValue() const { return _endPreset; }
    [[nodiscard]] int status() const { return static_cast<int>(_working.status); }
    [[nodiscard]] QVariantList versions() const;
    [[nodiscard]] QVariantList types() const;
    [[nodiscard]] QVariantList tags() const;
    [[nodiscard]] QVariantList accessIps() const;
    [[nodiscard]] QVariantList ips() const;
    [[nodiscard]] QVariantList ids() const;
    [[nodiscard]] QVariantList ports() const;
    [[nodiscard]] QVariantList orders() const;
    [[nodiscard]] QVariantList countries() const;
    [[nodiscard]] bool isExcludeTags() const { return _working.excludeTags; }
    [[nodiscard]] bool isExcludeAccessips() const { return _working.excludeAccessIps; }
    [[nodiscard]] bool isExcludeOrders() const { return _working.excludeOrders; }
    [[nodiscard]] bool isExcludeCountry() const { return _working.excludeCountries; }
    [[nodiscard]] int createPreset() const { return _createPreset ? static_cast<int>(*_createPreset) : -1; }
    [[nodiscard]] int endPreset() const { return _endPreset ? static_cast<int>(*_endPreset) : -1; }
    [[nodiscard]] QString createRangeText() const;
    [[nodiscard]] QString endRangeText() const;
    [[nodiscard]] QVariant createRangeStart() const;
    [[nodiscard]] QVariant createRangeEnd() const;
    [[nodiscard]] QVariant endRangeStart() const;
    [[nodiscard]] QVariant endRangeEnd() const;
    [[nodiscard]] qint64 count() const { return _count; }

    // --- the page's chips and sheet results; each refetches the count ---
    Q_INVOKABLE void setStatus(int status);
    // The status sheet's result: its first entry.
    Q_INVOKABLE void applyStatus(const QVariantList &chosen);
    Q_INVOKABLE void toggleVersion(int version);
    Q_INVOKABLE void toggleType(int type);
    // The current preset again clears the range; another one sets it.
    Q_INVOKABLE void tapCreatePreset(int preset);
    Q_INVOKABLE void tapEndPreset(int preset);
    // A range confirmed in the calendar; the preset goes.
    Q_INVOKABLE void setCreateRange(const QVariant &start, const QVariant &end);
    Q_INVOKABLE void setEndRange(const QVariant &start, const QVariant &end);
    Q_INVOKABLE void toggleIp(const QVariant &ip);
    Q_INVOKABLE void setIps(const QVariantList &ips);
    Q_INVOKABLE void toggleId(const QVariant &id);
    Q_INVOKABLE void setIds(const QVariantList &ids);
    Q_INVOKABLE void togglePort(const QVariant &port);
    Q_INVOKABLE void setPorts(const QVariantList &ports);
    Q_INVOKABLE void toggleOrder(const QVariant &order);
    Q_INVOKABLE void setOrders(const QVariantList &orders);
    Q_INVOKABLE void toggleCountry(const QVariant &country);
    Q_INVOKABLE void setCountries(const QVariantList &countries);
    Q_INVOKABLE void toggleTag(const QVariant &tag);
    Q_INVOKABLE void setTags(const QVariantList &tags);
    Q_INVOKABLE void toggleAccessIp(const QVariant &address);
    Q_INVOKABLE void setAccessIps(const QVariantList &addresses);
    Q_INVOKABLE void toggleExcludeTags();
    Q_INVOKABLE void toggleExcludeAccessips();
    Q_INVOKABLE void toggleExcludeOrders();
    Q_INVOKABLE void toggleExcludeCountry();
    // Back to the first status and no choices; the exclude flags stay.
    Q_INVOKABLE void clear();
    // Hands the values to the proxy state without waiting.
    Q_INVOKABLE void apply();

    // The search sheets' queries. When the search ends and the sheet still exists, its
    // searchFinished() is called.
    Q_INVOKABLE void searchIps(const QString &query, QObject *sheet = nullptr);
    Q_INVOKABLE void searchIds(const QString &query, QObject *sheet = nullptr);

    // The port sheet's check: { "value": port } or { "error": message }.
    Q_INVOKABLE [[nodiscard]] QVariantMap validatePort(const QString &text, const QString &language) const;
    // The option lists of the orders and countries sections: the loaded orders' ids (as text), and the
    // countries of the directory's list model (count is the model's count, so a binding follows it).
    Q_INVOKABLE [[nodiscard]] QVariantList orderIds(const QList<tervane::domain::OrderModel> &orders) const;
    Q_INVOKABLE [[nodiscard]] QVariantList countriesOf(QObject *model, int count) const;
    // Now, by the page's clock.
    Q_INVOKABLE [[nodiscard]] QDateTime currentTime() const { return now(); }
    Q_INVOKABLE [[nodiscard]] QString statusTitle(int status, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString typeTitle(int type, const QString &language) const;
    Q_INVOKABLE [[nodiscard]] QString presetTitle(int preset, const QString &language) const;

Q_SIGNALS:
    void proxyStoreChanged();
    void changed();
    void countChanged();

private:
    void refresh();
    void fetchCount();
    QCoro::Task<> _fetchCount(quint64 generation, shared::Json params);
    QCoro::Task<> _search(bool ids, QString query, QPointer<QObject> sheet);
    void tapPreset(std::optional<DateRangeEnum> &preset, std::optional<DateRange> &range, int tapped);
    void setRange(std::optional<DateRangeEnum> &preset, std::optional<DateRange> &range, const QVariant &start,
                  const QVariant &end);
    [[nodiscard]] QDateTime now() const;

    QPointer<QObject> _proxyStore;
    Dependencies _dependencies;
    ProxyFilter _working;
    std::optional<DateRangeEnum> _createPreset;
    std::optional<DateRangeEnum> _endPreset;
    qint64 _count = 0;
    quint64 _countGeneration = 0;
};

} // namespace tervane::app
