/*
 * Answers the order list for a signed-in client, and the country list and localized texts for
 * anyone. The handlers only read their areas, so repeated requests get the same answer until other
 * code changes the data.
 */
#include "testing/fake_api/areas/area_data.h"
#include "testing/fake_api/areas/area_paging.h"
#include "testing/fake_api/areas/area_routes.h"
#include "testing/fake_api/fake_web_api.h"

namespace tervane::testing {

void registerOrdersRoutes(FakeWebApi &api)
{
    FakeApiState &state = api.state();
    api.route(
        QStringLiteral("GET"), QStringLiteral("/orders"),
        [&state](const FakeRequest &request) {
            return FakeResponse::json(pageOf(state.area<FakeOrdersArea>().orders, request.query));
        },
        FakeWebApi::Access::bearer);
}

// Served without a token: the sign-in and buying screens need them before a session exists.
void registerDirectoryRoutes(FakeWebApi &api)
{
    FakeApiState &state = api.state();
    api.route(QStringLiteral("GET"), QStringLiteral("/landing/countries"), [&state](const FakeRequest &) {
        return FakeResponse::json({{"countries", state.area<FakeDirectoryArea>().countries}});
    });
    api.route(QStringLiteral("GET"), QStringLiteral("/content"), [&state](const FakeRequest &request) {
        const auto &content = state.area<FakeDirectoryArea>().content;
        // Fully decoded, so a key or language with percent escapes is compared in its plain form.
        const QString key = request.query.queryItemValue(QStringLiteral("key"), QUrl::FullyDecoded);
        const QString language = request.query.queryItemValue(QStringLiteral("lang"), QUrl::FullyDecoded);
        // An unknown key ends here with 404; an unknown language does not.
        if (!content.contains(key))
            return FakeResponse::json({{"detail", "Not found."}}, 404);
        const auto &byLanguage = content[key];
        // Falls back to "en" when the text lacks the asked language: with only "en" and "ru"
        // stored, "lang=de" answers the "en" text.
        return FakeResponse::json({{"content", byLanguage.value(language, byLanguage.value(QStringLiteral("en")))}});
    });
}

} // namespace tervane::testing
