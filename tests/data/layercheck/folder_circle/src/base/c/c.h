// c.h: the third folder, closing the circle.
#pragma once

#include "base/a/a.h"
