// helper_test.cpp: a test of the lower layer including its own layer's test support and the upper
// layer's.
#include "support/base/base_helper.h"
#include "support/top/top_helper.h"
