// text.cpp: a source of the lower layer including the upper layer.
#include <string>

#include "top/view/view.h"
