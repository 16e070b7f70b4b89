// text.h: the lower layer's public header.
#pragma once

#include "base/base.h"
