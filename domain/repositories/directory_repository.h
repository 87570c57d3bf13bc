/*
 * Declares how callers look up the countries and a content entry by key and language; each call is
 * awaited and yields a Result that holds a value or an error.
 */
#pragma once

#include "domain/entities/content_model.h"
#include "domain/entities/country_model.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tervane::domain {

class DirectoryRepository {
public:
    virtual ~DirectoryRepository() = default;

    virtual QCoro::Task<shared::Result<QList<CountryModel>>> fetchCountries() = 0;
    virtual QCoro::Task<shared::Result<ContentModel>> fetchContent(QString key, QString language) = 0;
};

} // namespace tervane::domain
