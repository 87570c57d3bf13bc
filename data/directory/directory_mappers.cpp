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
    if (!answer.is_object())
        throw WireFormatError(std::string("Expected an object holding \"") + key + "\", got " + answer.type_name());
    const auto it = answer.find(key);
    if (it == answer.end() || !it->is_array())
        throw WireFormatError(std::string("Expected a list of countries under \"") + key + "\"");
    QList<CountryData> countries;
    countries.reserve(static_cast<qsizetype>(it->size()));
    for (const auto &element : *it) {
        if (!element.is_object())
            throw WireFormatError("A country is not a JSON object");
        countries.append(CountryData::fromJson(element));
    }
    return countries;
}

} // namespace tervane::data
