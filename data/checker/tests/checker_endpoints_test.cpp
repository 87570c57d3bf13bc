/*
 * Checks how service addresses are read from override text and how the environment and the build
 * settings combine into CheckerEndpoints. The first test feeds the parser directly; the second
 * sets two variables, clears a third, builds the endpoints once and compares them with the
 * built-in hosts. A port of 0 means that none was given, and portFor then supplies 443 or 80.
 */
#include "data/checker/checker_endpoints.h"

#include "build_settings.h"
#include "testing/support/test_environment.h"

#include <gtest/gtest.h>

namespace tervane::data {
namespace {

TEST(CheckerEndpointsTest, ReadsHostAndPortOfAnOverride)
{
    const struct {
        const char *text;
        std::optional<ServiceAddress> expected;
    } cases[] = {
        {"localhost:8443", ServiceAddress{QStringLiteral("localhost"), 8443}},
        {"https://echo.test:444/ignored?x=1", ServiceAddress{QStringLiteral("echo.test"), 444}},
        {"  speed.test  ", ServiceAddress{QStringLiteral("speed.test"), 0}},
        {"http://[::1]:9000", ServiceAddress{QStringLiteral("::1"), 9000}},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {":8080", std::nullopt},
        {"localhost:99999", std::nullopt},
        {"http://", std::nullopt},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parseServiceAddress(QString::fromUtf8(row.text)), row.expected);
    }
}

TEST(CheckerEndpointsTest, EnvironmentReplacesOnlyTheServicesItNames)
{
    tervane::testing::setTestEnvironment("TERVANE_SPEED_TEST_URL", "http://127.0.0.1:8080");
    tervane::testing::setTestEnvironment("TERVANE_LATENCY_PROBE_URL", "not a host at all::");
    tervane::testing::clearTestEnvironment("TERVANE_IP_ECHO_URL");
    const CheckerEndpoints endpoints = CheckerEndpoints::fromBuildSettings();
    // The endpoints already hold their values here. Clearing before the expectations keeps the
    // overrides out of later tests in the same process.
    tervane::testing::clearTestEnvironment("TERVANE_SPEED_TEST_URL");
    tervane::testing::clearTestEnvironment("TERVANE_LATENCY_PROBE_URL");

    EXPECT_EQ(endpoints.speedTest, (ServiceAddress{QStringLiteral("127.0.0.1"), 8080}));
    EXPECT_EQ(endpoints.ipEcho, (ServiceAddress{QString::fromUtf8(build::ipEchoHost), 0}));
    // An override that names no host is ignored rather than sending requests nowhere.
    EXPECT_EQ(endpoints.latencyProbe, (ServiceAddress{QString::fromUtf8(build::latencyProbeHost), 0}));
    EXPECT_EQ(endpoints.latencyProbe.portFor(true), 443);
    EXPECT_EQ(endpoints.latencyProbe.portFor(false), 80);
    // A port given by the override beats the default: 8080 stays 8080 for true, where 0 would
    // become 443.
    EXPECT_EQ(endpoints.speedTest.portFor(true), 8080);
}

} // namespace
} // namespace tervane::data
