#pragma once

// The C++ types the shop views know by name.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>
