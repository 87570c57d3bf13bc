#pragma once

// The C++ types the billing views know by name.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>
