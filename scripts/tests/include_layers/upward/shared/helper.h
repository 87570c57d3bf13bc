#pragma once

#include "domain/entity.h"
