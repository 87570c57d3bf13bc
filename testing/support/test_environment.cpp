/*
 * Gives the absent names of one list an empty value up front, so that later sets and clears of
 * those names replace a value and add nothing.
 */
#include "testing/support/test_environment.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace tervane::testing {

namespace {
constexpr const char *reservedNames[] = {
    "HOME",
    "XDG_CONFIG_HOME",
    "XDG_DATA_HOME",
    "XDG_CACHE_HOME",
    "XDG_RUNTIME_DIR",
    "TMPDIR",
    "TERVANE_API_BASE_URLS",
    "TERVANE_IP_INFO_URL",
    "TERVANE_IP_ECHO_URL",
    "TERVANE_SPEED_TEST_URL",
    "TERVANE_LATENCY_PROBE_URL",
    "TERVANE_FORM_FACTOR",
    "TERVANE_FAKE_DAEMON_DIR",
};
} // namespace

void reserveTestEnvironment()
{
    // An inherited value is kept; an absent name becomes empty, which qEnvironmentVariableIsSet
    // still counts as set.
    for (const char *name : reservedNames) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, QByteArray());
    }
}

void setTestEnvironment(const char *name, const QByteArray &value)
{
    // A name added now would move the array other threads may be reading.
    if (!qEnvironmentVariableIsSet(name))
        ADD_FAILURE() << name << " is not reserved in testing/support/test_environment.cpp";
    qputenv(name, value);
}

void clearTestEnvironment(const char *name)
{
    // Removing the name instead would make the next set add it again.
    setTestEnvironment(name, QByteArray());
}

} // namespace tervane::testing
