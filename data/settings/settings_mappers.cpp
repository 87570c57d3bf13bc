/*
 * Turns the optional fields of the settings wire models into plain domain entities, and unpacks
 * the nested FAQ answer into wire entries that can then be mapped one by one. The mappers keep no
 * state and replace an absent field instead of throwing; checks on the wire's types happen
 * earlier, when the models are read from JSON. Mapping a tag can also write a warning to the log.
 */
#include "data/settings/settings_mappers.h"

#include "data/network/wire_json.h"
#include "shared/logging/log.h"

namespace tervane::data {

domain::UserModel UserDataMapper::toModel(const UserData &data)
{
    return domain::UserModel{.id = data.id.value_or(0), .email = data.email.value_or(QString())};
}

domain::SettingsModel SettingsDataMapper::toModel(const SettingsData &data)
{
    return domain::SettingsModel{
        .isNotifyAutorenewal = data.isNotifyAutorenewal.value_or(false),
        .isNotifyNewOrder = data.isNotifyNewOrder.value_or(false),
        .isNotifyExpiringProxies = data.isNotifyExpiringProxies.value_or(false),
        .isNotifyNewTicketReply = data.isNotifyNewTicketReply.value_or(false),
        .language = QString(),
    };
}

domain::TagsModel TagsDataMapper::toModel(const TagsData &data)
{
    // A missing colour takes the same path as an unknown one below.
    const QString colorText = data.color.value_or(QString());
    auto color = shared::tagsColorFromValue(colorText);
    // The id is filled in before the server's text, so a "%1" inside that text is not taken for a
    // placeholder. The cut to 32 characters keeps a long value from flooding the log.
    if (!color) {
        shared::Log::w(QStringLiteral("Tag %1 has the unknown colour \"%2\"; shown in the default colour")
                           .arg(data.id.value_or(0))
                           .arg(colorText.left(32)),
                       QStringLiteral("Tags"));
        color = fallbackColor;
    }
    // The colour holds a value on both paths by now, so dereferencing it is valid.
    return domain::TagsModel{.id = data.id.value_or(0), .value = data.value.value_or(QString()), .color = *color};
}

domain::AccessIpModel AccessIpDataMapper::toModel(const AccessIpData &data)
{
    return domain::AccessIpModel{
        .id = data.id.value_or(0), .name = data.name.value_or(QString()), .value = data.value.value_or(QString())};
}

domain::FAQModel FAQDataMapper::toModel(const FAQData &data)
{
    return domain::FAQModel{.id = data.id.value_or(0),
                            .titleQustion = data.titleQustion.value_or(QString()),
                            .titleAnswer = data.titleAnswer.value_or(QString())};
}

QList<FAQData> faqEntriesFromAnswer(const shared::Json &answer)
{
    // The outer call yields one list per category, the inner one that category's entries: two
    // categories with 3 and 2 entries give lists of 3 and 2, joined below into 5. The category's
    // other fields are not read.
    const auto categories = requiredObjectList<QList<FAQData>>(answer, "categories", [](const shared::Json &category) {
        return requiredObjectList<FAQData>(category, "entries", &FAQData::fromJson);
    });
    QList<FAQData> entries;
    for (const auto &category : categories)
        entries.append(category);
    return entries;
}

} // namespace tervane::data
