// top.h: a header directly under the upper layer, in a circle with a folder of that layer.
#pragma once

#include "top/view/view.h"
