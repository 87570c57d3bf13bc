#pragma once

#include "data/directory/models/content_data.h"
#include "data/directory/models/country_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>

namespace tervane::data {

class RestApiClient;

// Countries and server-side texts, through the directory client (failover only, no token).
// An answer of the wrong shape throws WireFormatError.
class DirectoryApiService {
public:
    explicit DirectoryApiService(std::shared_ptr<RestApiClient> client);

    // GET "/landing/countries": {"countries": [...]}.
    QCoro::Task<QList<CountryData>> requestGetCountries();
    // GET "/content" with {"key": key, "lang": language}: {"content": text}.
    QCoro::Task<ContentData> requestGetContent(QString key, QString language);

private:
    std::shared_ptr<RestApiClient> _client;
};

} // namespace tervane::data
