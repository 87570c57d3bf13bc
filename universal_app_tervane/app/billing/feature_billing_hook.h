#pragma once

// The billing hooks live with the other hooks; this path stays for the code that includes it.
#include "app/logic/hooks/feature_billing_hook.h"
#include "app/logic/hooks/feature_proxy_renewal_hook.h"
