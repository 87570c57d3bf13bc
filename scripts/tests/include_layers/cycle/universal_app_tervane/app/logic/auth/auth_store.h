#pragma once

#include "app/logic/main/main_service.h"
