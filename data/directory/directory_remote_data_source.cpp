/*
 * Loads directory data through the API service, maps it to domain models and returns it as a
 * Result. The loaders are coroutines that may throw; catchRemote wraps their tasks for the
 * callers.
 */
#include "data/directory/directory_remote_data_source.h"

#include "data/directory/directory_api_service.h"
#include "data/directory/directory_mappers.h"
#include "data/network/remote_call.h"

namespace tervane::data {

namespace {
// The service is taken by value so that the coroutine frame owns a share of it across the wait.
QCoro::Task<QList<domain::CountryModel>> loadCountries(std::shared_ptr<DirectoryApiService> api)
{
    // The whole answer is parsed before the first model is made, so a bad entry yields no list at
    // all.
    const QList<CountryData> countries = co_await api->requestGetCountries();
    QList<domain::CountryModel> models;
    models.reserve(countries.size());
    for (const auto &country : countries)
        models.append(CountryDataMapper::toModel(country));
    co_return models;
}

QCoro::Task<domain::ContentModel> loadContent(std::shared_ptr<DirectoryApiService> api, QString key, QString language)
{
    const ContentData content = co_await api->requestGetContent(std::move(key), std::move(language));
    co_return ContentDataMapper::toModel(content);
}
} // namespace

DirectoryRemoteDataSource::DirectoryRemoteDataSource(std::shared_ptr<DirectoryApiService> api)
    : _api(std::move(api))
{
}

QCoro::Task<shared::Result<QList<domain::CountryModel>>> DirectoryRemoteDataSource::fetchCountries()
{
    return catchRemote(loadCountries(_api));
}

QCoro::Task<shared::Result<domain::ContentModel>> DirectoryRemoteDataSource::fetchContent(QString key, QString language)
{
    return catchRemote(loadContent(_api, std::move(key), std::move(language)));
}

} // namespace tervane::data
