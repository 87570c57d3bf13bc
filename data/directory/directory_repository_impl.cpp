/*
 * Forwards both directory calls to the remote source and returns its tasks unchanged. Nothing is
 * cached, so each call asks the source again, and errors stay inside the Result.
 */
#include "data/directory/directory_repository_impl.h"

#include "data/directory/directory_remote_data_source.h"

namespace tervane::data {

DirectoryRepositoryImpl::DirectoryRepositoryImpl(std::shared_ptr<DirectoryRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

QCoro::Task<shared::Result<QList<domain::CountryModel>>> DirectoryRepositoryImpl::fetchCountries()
{
    return _remote->fetchCountries();
}

QCoro::Task<shared::Result<domain::ContentModel>> DirectoryRepositoryImpl::fetchContent(QString key, QString language)
{
    return _remote->fetchContent(std::move(key), std::move(language));
}

} // namespace tervane::data
