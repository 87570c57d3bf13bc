#pragma once

#include <QByteArray>

namespace tervane::testing {

// The environment variables a test may change. Threads that earlier tests left running (gRPC's
// completion queue, the network threads) read the environment at any time, and glibc's setenv
// moves the whole variable array when it adds a name, under a reader's feet. So the test entry
// sets every name a test may change before any thread starts, a test only ever replaces a value,
// and "unset" is an empty value, which the program reads as no value.
void reserveTestEnvironment();
void setTestEnvironment(const char *name, const QByteArray &value);
void clearTestEnvironment(const char *name);

} // namespace tervane::testing
