#pragma once

// The C++ types the support views know by name.

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>
