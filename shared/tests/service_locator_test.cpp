/*
 * Exercises a service locator that hands out shared objects by type and, where given, by name.
 * Each test creates its own locator, registers Repository or Service on it and compares what later
 * lookups return, so nothing carries over between tests. Counters captured by reference show when
 * the build and dispose callbacks run. Pointer or id comparisons show whether two lookups reached
 * the same object.
 */
#include "shared/di/service_locator.h"
#include "testing/support/run_task.h"

#include <gtest/gtest.h>

using namespace tervane::shared;
using tervane::testing::runTask;

namespace {
struct Repository {
    int id;
};
struct Service {
    std::shared_ptr<Repository> repository;
};
} // namespace

TEST(ServiceLocator, LazySingletonIsBuiltOnceOnFirstLookup)
{
    ServiceLocator locator;
    int builds = 0;
    locator.registerLazySingleton<Repository>([&] {
        ++builds;
        // The id records which build made the object, so a wrongly repeated build would also show
        // here as 2.
        return std::make_shared<Repository>(Repository{builds});
    });
    // Registration alone must not run the builder.
    EXPECT_EQ(builds, 0);
    auto first = locator.get<Repository>();
    auto second = locator.get<Repository>();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(first, second);
}

TEST(ServiceLocator, FactoriesShareTheSingletonsBehindThem)
{
    ServiceLocator locator;
    locator.registerLazySingleton<Repository>([] { return std::make_shared<Repository>(Repository{1}); });
    // The factory looks the repository up when it runs, not when it is registered. It captures the
    // locator by reference, so the locator must outlive its use.
    locator.registerFactory<Service>([&] { return std::make_shared<Service>(Service{locator.get<Repository>()}); });
    auto a = locator.get<Service>();
    auto b = locator.get<Service>();
    EXPECT_NE(a, b);
    EXPECT_EQ(a->repository, b->repository);
}

TEST(ServiceLocator, ResetRunsDisposeAndTheNextLookupBuildsAnew)
{
    ServiceLocator locator;
    int disposed = 0;
    int builds = 0;
    locator.registerLazySingleton<Repository>(
        [&] { return std::make_shared<Repository>(Repository{++builds}); }, [&](Repository &) { ++disposed; });
    // Holding this pointer keeps the first repository readable after the reset, so its id 1 can be
    // compared with the id 2 of the rebuilt one.
    auto first = locator.get<Repository>();
    locator.resetLazySingleton<Repository>();
    EXPECT_EQ(disposed, 1);
    auto second = locator.get<Repository>();
    EXPECT_NE(first->id, second->id);
    // A full reset disposes of the second instance too and also drops the registration, which
    // resetLazySingleton had kept.
    locator.reset();
    EXPECT_EQ(disposed, 2);
    EXPECT_FALSE(locator.isRegistered<Repository>());
}

TEST(ServiceLocator, NamedInstancesAreSeparate)
{
    ServiceLocator locator;
    locator.registerSingleton<Repository>(std::make_shared<Repository>(Repository{1}), QStringLiteral("mock"));
    locator.registerSingleton<Repository>(std::make_shared<Repository>(Repository{2}), QStringLiteral("remote"));
    EXPECT_EQ(locator.get<Repository>(QStringLiteral("mock"))->id, 1);
    EXPECT_EQ(locator.get<Repository>(QStringLiteral("remote"))->id, 2);
    // Named registrations do not answer an unnamed lookup: get throws, while tryGet reports the
    // same miss as null.
    EXPECT_THROW((void)locator.get<Repository>(), std::logic_error);
    EXPECT_EQ(locator.tryGet<Repository>(), nullptr);
}

TEST(ServiceLocator, PreResolvedAsyncSingletonIsReadyAfterRegistration)
{
    ServiceLocator locator;
    int builds = 0;
    runTask(locator.registerSingletonAsync<Repository>([&]() -> QCoro::Task<std::shared_ptr<Repository>> {
        ++builds;
        co_return std::make_shared<Repository>(Repository{7});
    }));
    // The builder has finished by the time the registration task ends, and the lookup below does
    // not run it again.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(locator.get<Repository>()->id, 7);
    EXPECT_EQ(builds, 1);
}

TEST(ServiceLocator, ProgrammingErrorsThrow)
{
    ServiceLocator locator;
    locator.registerSingleton<Repository>(std::make_shared<Repository>());
    // A second unnamed registration of the same type is refused rather than replacing the first.
    EXPECT_THROW(locator.registerSingleton<Repository>(std::make_shared<Repository>()), std::logic_error);
    // This builder asks for the very type it is building. The lookup has to notice the cycle and
    // throw, or it would recurse without end.
    locator.registerLazySingleton<Service>([&] {
        (void)locator.get<Service>();
        return std::make_shared<Service>();
    });
    EXPECT_THROW((void)locator.get<Service>(), std::logic_error);
}
