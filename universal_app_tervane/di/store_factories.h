#pragma once

// The one way to build each store of the shells from the filled container, declared by the area
// that owns the store. The shells' providers call these, and so do the tests and benchmarks that
// need a store as the program builds it. The caller owns what they return.
#include "areas/auth_area.h"
#include "areas/billing_area.h"
#include "areas/debug_area.h"
#include "areas/lifecycle_area.h"
#include "areas/main_area.h"
#include "areas/proxy_area.h"
#include "areas/settings_area.h"
#include "areas/shell_area.h"
#include "areas/shop_area.h"
#include "areas/splash_area.h"
#include "areas/support_area.h"
