// base_helper.h: the test support of the lower layer, which belongs to that layer, including the upper
// layer.
#pragma once

#include "top/view/view.h"
