/*
 * Maps wire structs to domain models. An unset field becomes an empty text, so the domain can't
 * tell absent from empty: a country with only a code gets four empty texts.
 */
#include "data/directory/directory_mappers.h"

#include "data/network/wire_json.h"

namespace tervane::data {

domain::CountryModel CountryDataMapper::toModel(const CountryData &data)
{
    return domain::CountryModel{
        .code = data.code.value_or(QString()),
        .nameEn = data.nameEn.value_or(QString()),
        .nameRu = data.nameRu.value_or(QString()),
        .nameLocal = data.nameLocal.value_or(QString()),
        .flagUrl = data.flagUrl.value_or(QString()),
    };
}

domain::ContentModel ContentDataMapper::toModel(const ContentData &data)
{
    return domain::ContentModel{.content = data.content.value_or(QString())};
}

QList<CountryData> countriesFromAnswer(const shared::Json &answer, const char *key)
{
    // CountryData::fromJson reads each element, so its errors pass through to the caller.
    return requiredObjectList<CountryData>(answer, key, &CountryData::fromJson);
}

} // namespace tervane::data
