/*
 * Implements the domain's directory interface on top of the remote data source.
 */
#pragma once

#include "domain/repositories/directory_repository.h"

#include <memory>

namespace tervane::data {

// Declared only, so files that include this header don't pull in the data source's own header.
class DirectoryRemoteDataSource;

class DirectoryRepositoryImpl final : public domain::DirectoryRepository {
public:
    explicit DirectoryRepositoryImpl(std::shared_ptr<DirectoryRemoteDataSource> remote);

    QCoro::Task<shared::Result<QList<domain::CountryModel>>> fetchCountries() override;
    QCoro::Task<shared::Result<domain::ContentModel>> fetchContent(QString key, QString language) override;

private:
    std::shared_ptr<DirectoryRemoteDataSource> _remote;
};

} // namespace tervane::data
