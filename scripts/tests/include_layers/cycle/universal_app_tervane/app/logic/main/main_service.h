#pragma once

#include "app/logic/auth/auth_store.h"
