// text_test.cpp: a test of the lower layer including the upper layer.
#include "top/view/view.h"
