/*
 * Offers countries and content to the repository as Results of domain models, hiding the wire
 * structs and the API service behind it.
 */
#pragma once

#include "domain/entities/content_model.h"
#include "domain/entities/country_model.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tervane::data {

class DirectoryApiService;

class DirectoryRemoteDataSource {
public:
    explicit DirectoryRemoteDataSource(std::shared_ptr<DirectoryApiService> api);

    // In server order; a malformed answer gives no partial list.
    QCoro::Task<shared::Result<QList<domain::CountryModel>>> fetchCountries();
    QCoro::Task<shared::Result<domain::ContentModel>> fetchContent(QString key, QString language);

private:
    // Handed by value to each load, so a call under way doesn't depend on this object's lifetime.
    std::shared_ptr<DirectoryApiService> _api;
};

} // namespace tervane::data
