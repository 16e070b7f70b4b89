// top_helper.h: the test support of the upper layer, which may include it.
#pragma once

#include "top/view/view.h"
