// parameter_api_info.h: the description of a parameter by long name that the hub's "api_getinfo" fills
// for the parameter access functions.
#pragma once

#include <cstdint>

#include "vorl/object.h"
#include "vorl/symbol.h"

struct parameter_api_info {
    object *owner;
    symbol *name;
    symbol *shortname;
    int64_t type;      // 0 float, 1 int, 2 enum, 3 blob, 4 file
    double min;
    double zaz;
    char numeric;      // 1 for the types below 3
};
