#pragma once

#include "data/directory/models/content_data.h"
#include "data/directory/models/country_data.h"
#include "domain/entities/content_model.h"
#include "domain/entities/country_model.h"
#include "shared/json/json.h"

#include <QList>

namespace tervane::data {

class CountryDataMapper {
public:
    [[nodiscard]] static domain::CountryModel toModel(const CountryData &data);
};

class ContentDataMapper {
public:
    [[nodiscard]] static domain::ContentModel toModel(const ContentData &data);
};

// The objects of a list held under the key of an answer object, each read as a country, in
// order. Throws WireFormatError when the answer is not such an object.
[[nodiscard]] QList<CountryData> countriesFromAnswer(const shared::Json &answer, const char *key = "countries");

} // namespace tervane::data
