/*
 * Checks how remote errors are built, compared and printed, and how a Result carries one. A
 * RemoteException may hold a ServerError, whose content is a nested map; the text form and the
 * equality tests both reach into that map. The error then travels as the failed side of a Result.
 */
#include "shared/exceptions/remote_exception.h"
#include "shared/exceptions/result.h"

#include <gtest/gtest.h>

using namespace tervane::shared;

TEST(RemoteException, WithoutServerErrorHasNoMessages)
{
    // Built from a kind alone, so there is no server error to read from; the messages must come
    // back as an empty map that can still be queried.
    const RemoteException error(RemoteExceptionKind::timeout);
    EXPECT_TRUE(error.generalMessages().isEmpty());
    EXPECT_FALSE(error.generalMessages().contains(QStringLiteral("error")));
}

TEST(RemoteException, TextFormListsEveryFieldOnItsOwnLine)
{
    const RemoteException error(RemoteExceptionKind::serverDefined, 422,
                                ServerError(QVariantMap{{QStringLiteral("error"), QStringLiteral("bad")}}),
                                QStringLiteral("DioError"));
    const QStringList lines = error.toString().split(QLatin1Char('\n'));
    // Stops the test here if the count is wrong, since the indexes below would otherwise run past
    // the list.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("RemoteException: {"));
    EXPECT_EQ(lines[1], QStringLiteral("      kind: RemoteExceptionKind.serverDefined"));
    EXPECT_EQ(lines[2], QStringLiteral("      httpErrorCode: 422,"));
    EXPECT_EQ(lines[3], QStringLiteral("      serverError: ServerError(generalServerStatusCode: null, "
                                       "generalServerErrorId: null, generalMessages: {error: bad}),"));
    EXPECT_EQ(lines[4], QStringLiteral("      rootException: DioError,"));
    EXPECT_EQ(lines[5], QStringLiteral("      generalServerMessage: {error: bad},"));
    EXPECT_EQ(lines[6], QStringLiteral("      generalServerErrorCode: -1,"));
    EXPECT_EQ(lines[7], QStringLiteral("      generalServerErrorId: ,"));
    EXPECT_EQ(lines[9], QStringLiteral("}"));
}

TEST(ServerError, EqualityIsDeepOverNestedMaps)
{
    // Each call builds new maps, so the two objects can only be equal by content, down to the list
    // inside the inner map.
    auto make = [] {
        return ServerError(QVariantMap{
            {QStringLiteral("detail"), QVariantMap{{QStringLiteral("email"), QVariantList{QStringLiteral("taken")}}}}});
    };
    EXPECT_EQ(make(), make());
    const ServerError other(QVariantMap{{QStringLiteral("detail"), QStringLiteral("taken")}});
    EXPECT_FALSE(make() == other);
}

TEST(RemoteExceptionKind, PrintsTypeAndValueName)
{
    EXPECT_EQ(toString(RemoteExceptionKind::noInternet), QStringLiteral("RemoteExceptionKind.noInternet"));
    EXPECT_EQ(toString(RemoteExceptionKind::unknown), QStringLiteral("RemoteExceptionKind.unknown"));
}

TEST(Result, CarriesValueOrError)
{
    Result<int> ok = 5;
    Result<int> bad = failure(RemoteException(RemoteExceptionKind::network));
    EXPECT_EQ(ok.value(), 5);
    // error() may be read only on a failed result, so the test stops here if there is a value.
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().kind(), RemoteExceptionKind::network);
}
