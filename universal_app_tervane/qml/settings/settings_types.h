#pragma once

// The C++ types the settings views know by name.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>
