// a.h: the first folder of a circle of three.
#pragma once

#include "base/b/b.h"
