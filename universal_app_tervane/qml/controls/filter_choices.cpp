/*
 * Keeps an ordered list of chosen filter values and prepares countries for a lettered list. Values
 * are unwrapped by plain before they are stored, and lookups go through equal, which uses a
 * QML-supplied comparison when it can and same otherwise. The changing methods emit itemsChanged
 * themselves; toggle leaves that to removeAll when it deselects. countryRows is independent of the
 * chosen items.
 */
#include "filter_choices.h"

#include "domain/entities/country_model.h"

#include <QJSEngine>
#include <QJSValue>

#include <algorithm>

namespace tervane::app {

namespace {

[[nodiscard]] QVariant plain(const QVariant &value)
{
    // Values handed over from QML may arrive wrapped.
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

[[nodiscard]] bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

FilterChoices::FilterChoices(QObject *parent)
    : QObject(parent)
{
}

bool FilterChoices::same(const QVariant &left, const QVariant &right)
{
    const QVariant a = plain(left);
    const QVariant b = plain(right);
    // Numbers compare as doubles, so an int 3 matches a double 3.0. Integers beyond 2^53 may lose
    // precision here.
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

void FilterChoices::setSameItem(const QJSValue &function)
{
    // The items already chosen are not compared again under the new rule; it applies from the next
    // lookup.
    _sameItem = function;
    Q_EMIT sameItemChanged();
}

bool FilterChoices::equal(const QVariant &left, const QVariant &right) const
{
    // An object no QML engine knows has no engine to convert the arguments with, so the built-in
    // comparison takes over.
    QJSEngine *engine = qjsEngine(this);
    if (!_sameItem.isCallable() || engine == nullptr)
        return same(left, right);
    return _sameItem.call({engine->toScriptValue(left), engine->toScriptValue(right)}).toBool();
}

bool FilterChoices::contains(const QVariant &item) const
{
    return std::any_of(_items.cbegin(), _items.cend(), [this, &item](const QVariant &each) { return equal(each, item); });
}

void FilterChoices::reset(const QVariantList &items)
{
    // The incoming order and any duplicates are kept.
    _items.clear();
    for (const QVariant &item : items)
        _items << plain(item);
    Q_EMIT itemsChanged();
}

void FilterChoices::chooseOne(const QVariant &item)
{
    _items = {plain(item)};
    Q_EMIT itemsChanged();
}

void FilterChoices::toggle(const QVariant &item, int maxCount)
{
    if (contains(item)) {
        removeAll(item);
        return;
    }
    // At the limit the oldest choice makes way: with a limit of 2, toggling C on A, B leaves B, C.
    // A limit of 0 or less means none.
    if (maxCount > 0 && _items.size() >= maxCount)
        _items.removeFirst();
    _items << plain(item);
    Q_EMIT itemsChanged();
}

bool FilterChoices::addUnique(const QVariant &item, int maxCount)
{
    // Unlike toggle, a full list refuses the newcomer, and a limit of 0 refuses everything. The
    // result tells the caller whether the item went in.
    if (_items.size() >= maxCount || contains(item))
        return false;
    _items << plain(item);
    Q_EMIT itemsChanged();
    return true;
}

void FilterChoices::append(const QVariant &item)
{
    // No duplicate or limit check, so an item can occur more than once; removeAll then takes out
    // every match.
    _items << plain(item);
    Q_EMIT itemsChanged();
}

void FilterChoices::removeAll(const QVariant &item)
{
    const auto removed = _items.removeIf([this, &item](const QVariant &each) { return equal(each, item); });
    // Removing something that was not chosen stays silent.
    if (removed > 0)
        Q_EMIT itemsChanged();
}

QVariantList FilterChoices::countryRows(const QVariantList &countries) const
{
    QList<domain::CountryModel> sorted;
    // An entry that does not convert becomes a default-constructed country rather than being
    // skipped, so there are as many rows as inputs.
    for (const QVariant &country : countries)
        sorted << plain(country).value<domain::CountryModel>();
    // Plain comparison of code units, as the server's English names are sorted elsewhere.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const domain::CountryModel &a, const domain::CountryModel &b) { return a.nameEn < b.nameEn; });
    QVariantList rows;
    QString previous;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        // The letter goes on the first row of each run, which works because the list is already
        // sorted: Albania, Algeria, Belgium get "A", "", "B". The comparison is case-sensitive.
        const QString first = sorted[i].nameEn.left(1);
        rows << QVariantMap{{QStringLiteral("country"), QVariant::fromValue(sorted[i])},
                            {QStringLiteral("letter"), i == 0 || first != previous ? first : QString()}};
        previous = first;
    }
    return rows;
}

} // namespace tervane::app

#include "moc_filter_choices.cpp"
