// view.h: the folder that closes the circle with the layer's own files.
#pragma once

#include "top/top.h"
