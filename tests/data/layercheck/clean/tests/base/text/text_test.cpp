// text_test.cpp: a test of the lower layer including that layer's private header.
#include "base/text/text_internal.h"
