/*
 * Turns the sample documents of ProxyMockData into lists of domain models while the sources are
 * constructed. The reading runs in the member initialisers through setUpMock(), so an exception is
 * logged and then ends the construction, and no source exists with a half-read list. Items pass
 * from JSON to a data object and from there through a mapper to the model.
 */
#include "data/mock/proxy_mock_data_source.h"

#include "data/directory/directory_mappers.h"
#include "data/mock/mock_error.h"
#include "data/mock/mock_setup.h"
#include "data/mock/proxy_mock_data.h"
#include "data/network/wire_json.h"
#include "data/orders/order_data_mapper.h"
#include "data/proxy/proxy_mappers.h"

namespace tervane::data {

ProxyMockDataSource::ProxyMockDataSource()
    : _proxies(setUpMock(QStringLiteral("ProxyMockDataSource"), [] {
        return objectList<domain::ProxyModel>(ProxyMockData::successProxyModel(), "the sample", [](const shared::Json &item) {
            return ProxyDataMapper::toModel(ProxyData::fromJson(item));
        });
    }))
{
}

OrdersMockDataSource::OrdersMockDataSource()
    : _orders(setUpMock(QStringLiteral("OrdersMockDataSource"), [] {
        return objectList<domain::OrderModel>(ProxyMockData::successOrdersModel(), "the sample", [](const shared::Json &item) {
            return OrderDataMapper::toModel(OrderData::fromJson(item));
        });
    }))
{
}

DirectoryMockDataSource::DirectoryMockDataSource()
    : _countries(setUpMock(QStringLiteral("DirectoryMockDataSource"), [] {
        QList<domain::CountryModel> countries;
        // successCountriesModel() keeps its rows under "data", so that key is named here.
        // Appending one by one keeps their order.
        for (const auto &country : countriesFromAnswer(ProxyMockData::successCountriesModel(), "data"))
            countries.append(CountryDataMapper::toModel(country));
        return countries;
    }))
{
    // The shared error body is built with the source, as the settings mock does.
    static_cast<void>(GeneralErrorMocks::error500());
}

} // namespace tervane::data
