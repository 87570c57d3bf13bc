/*
 * Keeps the list of chips, tags or allowed addresses, being edited for one proxy. The kind comes
 * first, then start fills the list from the proxy, and choose and remove change it. Beside the
 * chosen items it keeps the ids the proxy already had, so a caller can tell a chip that exists on
 * the server from one merely picked here. Views get ready-made maps with text ids, and the text
 * overloads turn those ids back into numbers.
 */
#include "app/logic/proxy/proxy_chips_editor.h"

#include "app/design/design_system.h"
#include "domain/entities/access_ip_model.h"
#include "domain/entities/tags_model.h"
#include "resources/enum_texts.h"

#include <QColor>

#include <optional>

namespace tervane::app {

namespace {

// limitNote spells out both limits in its texts, so a change here must be made there too.
constexpr int maxTags = 5;
constexpr int maxAccessIps = 3;
// The chip filter's own colours for addresses.
constexpr QRgb defaultChipColor = palette::slate;
constexpr QRgb defaultChipTextColor = palette::white;

// Matches exactly "ru"; any other value, "ru_RU" included, gets the English texts.
bool isRussian(const QString &language)
{
    return language == QLatin1String("ru");
}

} // namespace

ProxyChipsEditor::ProxyChipsEditor(QObject *parent)
    : QObject(parent)
{
}

void ProxyChipsEditor::setKind(ProxyChipKind kind)
{
    if (_kind == kind)
        return;
    // The lists hold items of one kind only, so a switch empties both, and start must be called
    // again. The signals follow the clearing, so listeners never see the old items under the new
    // kind.
    _kind = kind;
    _chosen.clear();
    _carried.clear();
    Q_EMIT kindChanged();
    Q_EMIT chosenChanged();
}

int ProxyChipsEditor::maxCount() const
{
    return _kind == ProxyChipKind::tags ? maxTags : maxAccessIps;
}

qint64 ProxyChipsEditor::idOf(const QVariant &item)
{
    // The exact stored type decides. Anything else answers 0.
    if (item.metaType() == QMetaType::fromType<domain::TagsModel>())
        return item.value<domain::TagsModel>().id;
    if (item.metaType() == QMetaType::fromType<domain::AccessIpModel>())
        return item.value<domain::AccessIpModel>().id;
    return 0;
}

QVariantMap ProxyChipsEditor::chipOf(const QVariant &item) const
{
    if (item.metaType() == QMetaType::fromType<domain::TagsModel>()) {
        const auto tag = item.value<domain::TagsModel>();
        const QString colour = shared::value(tag.color);
        // The id travels as text because a script number is a double: 9007199254740993 would come
        // back as 9007199254740992 and name another chip.
        return {{QStringLiteral("id"), QString::number(tag.id)},
                {QStringLiteral("value"), tag.value},
                {QStringLiteral("foreground"), parseForegroundTagColor(colour)},
                {QStringLiteral("background"), parseBackgroundTagColor(colour)},
                {QStringLiteral("item"), item}};
    }
    // Everything that is not a tag is read as an address. This holds because start and choose let
    // only the current kind's type into the list.
    const auto address = item.value<domain::AccessIpModel>();
    return {{QStringLiteral("id"), QString::number(address.id)},
            {QStringLiteral("value"), address.value},
            {QStringLiteral("foreground"), QColor(defaultChipTextColor)},
            {QStringLiteral("background"), QColor(defaultChipColor)},
            {QStringLiteral("item"), item}};
}

QVariantList ProxyChipsEditor::chips() const
{
    QVariantList result;
    for (const QVariant &item : _chosen)
        result << chipOf(item);
    return result;
}

// Call after setKind, since the kind decides which of the proxy's lists is read. All its items are
// taken, even when there are more than maxCount.
void ProxyChipsEditor::start(const domain::ProxyModel &proxy)
{
    _chosen.clear();
    _carried.clear();
    if (_kind == ProxyChipKind::tags) {
        for (const auto &tag : proxy.tags) {
            _chosen << QVariant::fromValue(tag);
            _carried << tag.id;
        }
    } else {
        for (const auto &address : proxy.accessIps) {
            _chosen << QVariant::fromValue(address);
            _carried << address.id;
        }
    }
    Q_EMIT chosenChanged();
}

bool ProxyChipsEditor::choose(const QVariant &item)
{
    const bool rightKind = _kind == ProxyChipKind::tags ? item.metaType() == QMetaType::fromType<domain::TagsModel>()
                                                        : item.metaType() == QMetaType::fromType<domain::AccessIpModel>();
    // A refused item changes nothing and sends no signal; the caller learns of it from the false.
    if (!rightKind || isFull())
        return false;
    // Duplicates are told by id, not by text: with tag 7 chosen, another TagsModel with id 7 is
    // refused even if its value differs.
    const qint64 id = idOf(item);
    for (const QVariant &chosen : std::as_const(_chosen)) {
        if (idOf(chosen) == id)
            return false;
    }
    _chosen << item;
    Q_EMIT chosenChanged();
    return true;
}

bool ProxyChipsEditor::isCarried(qint64 id) const
{
    // Stays true after a plain remove, which leaves _carried alone; only start, setKind and a
    // confirmed server removal change it.
    return _carried.contains(id);
}

void ProxyChipsEditor::remove(qint64 id)
{
    // The sizes are compared so that an unknown id sends no signal.
    const auto before = _chosen.size();
    _chosen.removeIf([id](const QVariant &item) { return idOf(item) == id; });
    if (_chosen.size() != before)
        Q_EMIT chosenChanged();
}

void ProxyChipsEditor::onServerRemoval(qint64 id, bool removed)
{
    // When the server did not remove it, the chip stays in the list and stays carried.
    if (!removed)
        return;
    // Gone from the proxy: picking it again is a plain addition.
    _carried.removeAll(id);
    // With 4 and 7 carried and chosen, a confirmed removal of 7 leaves 4 in both lists.
    remove(id);
}

namespace {
// Empty text, letters or a number too large for 64 bits give no id, so bad text is not mistaken
// for id 0.
std::optional<qint64> chipIdFromText(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
} // namespace

bool ProxyChipsEditor::isCarried(const QString &id) const
{
    // Text that is no id counts as not carried; the two overloads below ignore it.
    const auto value = chipIdFromText(id);
    return value && isCarried(*value);
}

void ProxyChipsEditor::remove(const QString &id)
{
    if (const auto value = chipIdFromText(id))
        remove(*value);
}

void ProxyChipsEditor::onServerRemoval(const QString &id, bool removed)
{
    if (const auto value = chipIdFromText(id))
        onServerRemoval(*value, removed);
}

QVariantList ProxyChipsEditor::chosenItems() const
{
    // The items as they were given, not the maps that chips makes for display.
    return _chosen;
}

QString ProxyChipsEditor::title(const QString &language) const
{
    if (_kind == ProxyChipKind::tags)
        return isRussian(language) ? QStringLiteral("Теги") : QStringLiteral("Tags");
    return isRussian(language) ? QStringLiteral("Разрешенные IP") : QStringLiteral("Allowed IPs");
}

QString ProxyChipsEditor::limitNote(const QString &language) const
{
    if (_kind == ProxyChipKind::tags)
        return isRussian(language) ? QStringLiteral("Максимум 5 тегов") : QStringLiteral("Maximum 5 tags");
    return isRussian(language) ? QStringLiteral("Максимум 3 разрешенных IP") : QStringLiteral("Maximum 3 allowed IPs");
}

QString ProxyChipsEditor::warning(const QString &language) const
{
    // Tags have no such delay to announce, so the text is empty.
    if (_kind == ProxyChipKind::tags)
        return {};
    return isRussian(language) ? QStringLiteral("Применение изменений может занимать до 10 минут")
                               : QStringLiteral("Applying changes may take up to 10 minutes");
}

} // namespace tervane::app

#include "moc_proxy_chips_editor.cpp"
