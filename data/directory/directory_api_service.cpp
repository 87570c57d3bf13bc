/*
 * Asks the directory server for countries and content texts and turns the JSON answers into wire
 * structs. Each request is a coroutine that waits on the shared client, then checks the answer's
 * shape while parsing it.
 */
#include "data/directory/directory_api_service.h"

#include "data/directory/directory_mappers.h"
#include "data/network/rest_api_client.h"
#include "data/network/wire_json.h"

namespace tervane::data {

namespace {
// Request arguments are built outside the co_await expressions and passed positionally: g++ 12
// mishandles braced temporaries inside coroutines.
shared::Json contentQuery(const QString &key, const QString &language)
{
    shared::Json query = shared::Json::object();
    query["key"] = key;
    query["lang"] = language;
    return query;
}
} // namespace

DirectoryApiService::DirectoryApiService(std::shared_ptr<RestApiClient> client)
    : _client(std::move(client))
{
}

QCoro::Task<QList<CountryData>> DirectoryApiService::requestGetCountries()
{
    // The copy lives in the coroutine frame, so the client stays alive during the wait even if
    // this service is destroyed.
    const auto client = _client;
    const shared::Json answer = co_await client->request(RestMethod::get, QStringLiteral("/landing/countries"));
    co_return countriesFromAnswer(answer);
}

QCoro::Task<ContentData> DirectoryApiService::requestGetContent(QString key, QString language)
{
    const auto client = _client;
    shared::Json query = contentQuery(key, language);
    const shared::Json answer
        = co_await client->request(RestMethod::get, QStringLiteral("/content"), std::nullopt, std::move(query));
    // Stops an answer such as a bare list before any field is read; the message names the type
    // received.
    if (!answer.is_object())
        throw WireFormatError(std::string("Expected {\"content\": text}, got ") + answer.type_name());
    co_return ContentData::fromJson(answer);
}

} // namespace tervane::data
