/*
 * Checks how country lists and content pages are read, first through the mappers alone on literal
 * JSON, then through the repository on top of its data source, service and client against a fake
 * server. The fixture builds that chain in SetUp, and a test runs one of its tasks to the end
 * before it looks at the result or at the server's journal. Bad input shows differently at the two
 * levels: the readers throw WireFormatError, while the repository returns a result that holds a
 * RemoteException.
 */
#include "data/network/tests/api_test_fixture.h"

#include "data/directory/directory_api_service.h"
#include "data/directory/directory_mappers.h"
#include "data/directory/directory_remote_data_source.h"
#include "data/directory/directory_repository_impl.h"
#include "data/network/wire_json.h"
#include "testing/fake_api/areas/area_data.h"

namespace tervane::testing {
namespace {

using shared::Json;
using shared::RemoteExceptionKind;

TEST(DirectoryMappers, ReadCountriesUnderTheirKeyAndContent)
{
    const auto countries = data::countriesFromAnswer(Json::parse(R"({"countries": [
        {"code": "de", "name_en": "Germany", "name_ru": "Германия", "name_local": "Deutschland",
         "flag_url": "https://img.example/de.svg"},
        {"code": "nl", "name_en": null}]})"));
    ASSERT_EQ(countries.size(), 2);
    EXPECT_EQ(data::CountryDataMapper::toModel(countries.at(0)),
              (domain::CountryModel{.code = "de",
                                    .nameEn = "Germany",
                                    .nameRu = "Германия",
                                    .nameLocal = "Deutschland",
                                    .flagUrl = "https://img.example/de.svg"}));
    // The null name_en and the absent fields give the same model as one with just its code set, so
    // neither counts as malformed.
    EXPECT_EQ(data::CountryDataMapper::toModel(countries.at(1)), (domain::CountryModel{.code = "nl"}));
    EXPECT_TRUE(data::countriesFromAnswer(Json::parse(R"({"countries": []})")).isEmpty());
    // The key of the list is a parameter; without it the reader looks under "countries", as in the
    // answers above.
    EXPECT_EQ(data::countriesFromAnswer(Json::parse(R"({"data": [{"code": "ru"}]})"), "data").size(), 1);

    // Refused in turn: a missing key, a bare list, an object in place of the list, a text in place
    // of a country, and a number as the code.
    for (const char *answer : {"{}", R"([{"code": "de"}])", R"({"countries": {"code": "de"}})",
                               R"({"countries": ["de"]})", R"({"countries": [{"code": 49}]})"})
        EXPECT_THROW(static_cast<void>(data::countriesFromAnswer(Json::parse(answer))), data::WireFormatError)
            << answer;

    // A null content is accepted and equals the default model, while a number further down is
    // refused.
    EXPECT_EQ(data::ContentDataMapper::toModel(data::ContentData::fromJson(Json::parse(R"({"content": null})"))),
              domain::ContentModel{});
    EXPECT_EQ(data::ContentDataMapper::toModel(data::ContentData::fromJson(Json::parse(R"({"content": "<p>x</p>"})"))),
              (domain::ContentModel{.content = "<p>x</p>"}));
    EXPECT_THROW(static_cast<void>(data::ContentData::fromJson(Json::parse(R"({"content": 1})"))),
                 data::WireFormatError);
}

class DirectoryRepositoryTest : public OneServerFixture {
protected:
    void SetUp() override
    {
        // The base part runs first, because the client below is built from the switcher and
        // builder that the base fixture supplies.
        OneServerFixture::SetUp();
        // No session: these endpoints are served without a token.
        repository = std::make_shared<data::DirectoryRepositoryImpl>(
            std::make_shared<data::DirectoryRemoteDataSource>(std::make_shared<data::DirectoryApiService>(
                std::make_shared<data::DirectoryAppServerApiClient>(switcher, builder))));
    }

    std::shared_ptr<data::DirectoryRepositoryImpl> repository;
};

TEST_F(DirectoryRepositoryTest, CountriesComeInServerOrderWithoutAToken)
{
    const auto countries = runTask(repository->fetchCountries());
    ASSERT_TRUE(countries.has_value()) << countries.error().toString().toStdString();
    const FakeRequest &request = server->journal().last();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/landing/countries");
    EXPECT_TRUE(request.query.isEmpty());
    EXPECT_FALSE(request.hasHeader("Authorization"));
    ASSERT_EQ(countries->size(), 3);
    EXPECT_EQ(countries->at(0).code, "de");
    EXPECT_EQ(countries->at(1).nameRu, "США");
    // This flag is an SVG picture inside the URL itself, so its long text must pass through the
    // mappers as data, not as an address.
    EXPECT_TRUE(countries->at(2).flagUrl.startsWith(u"data:image/svg+xml;utf8,")) << countries->at(2).flagUrl.toStdString();
    EXPECT_TRUE(countries->at(2).flagUrl.contains(u"21468B"));
}

TEST_F(DirectoryRepositoryTest, ContentIsAskedByKeyAndLanguage)
{
    const auto policy = runTask(repository->fetchContent("policy", "en"));
    ASSERT_TRUE(policy.has_value());
    EXPECT_EQ(policy->content, "<h1>Privacy policy</h1><p>We keep little.</p>");
    // The journal entry is checked before the next fetch, after which the last request would be a
    // different one.
    const FakeRequest &request = server->journal().last();
    EXPECT_EQ(request.path, "/content");
    EXPECT_EQ(request.query.toString(), "key=policy&lang=en");

    EXPECT_EQ(runTask(repository->fetchContent("agreement", "ru"))->content, "<h1>Пользовательское соглашение</h1>");

    // An unknown key is a failure with the server's 404 kept, not an empty page.
    const auto missing = runTask(repository->fetchContent("nothing", "en"));
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().kind(), RemoteExceptionKind::serverDefined);
    EXPECT_EQ(missing.error().httpErrorCode(), 404);
}

TEST_F(DirectoryRepositoryTest, MalformedAnswersFailAsUnknownWithoutAPartialList)
{
    // The third list starts with a good country followed by 7; the whole fetch must fail rather
    // than return the one country that could be read.
    const struct {
        const char *path;
        Json answer;
    } cases[] = {
        {"/landing/countries", Json::object()},
        {"/landing/countries", Json::array({Json{{"code", "de"}}})},
        {"/landing/countries", Json{{"countries", Json::array({Json{{"code", "de"}}, 7})}}},
        {"/content", Json::array({"text"})},
    };
    for (const auto &c : cases) {
        // The fault is bound to this path and to one use, so it is spent by the fetch below and
        // does not reach the next case, which may ask the same path.
        server->addFault(FakeFault::answer(FakeResponse::json(c.answer)).on("GET", c.path).count(1));
        std::optional<shared::RemoteException> error;
        // The two fetches return different result types, so just the error is carried out of the
        // branches. It stays empty when a fetch succeeds, and the assertion below then fails with
        // the answer printed.
        if (QString::fromLatin1(c.path) == "/content") {
            if (const auto result = runTask(repository->fetchContent("policy", "en")); !result)
                error = result.error();
        } else if (const auto result = runTask(repository->fetchCountries()); !result) {
            error = result.error();
        }
        ASSERT_TRUE(error.has_value()) << c.answer.dump();
        EXPECT_EQ(error->kind(), RemoteExceptionKind::unknown) << c.answer.dump();
    }
}

} // namespace
} // namespace tervane::testing
