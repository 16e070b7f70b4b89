// helper.h: test support, which belongs to no layer and so may include any layer.
#pragma once

#include "top/view/view.h"
