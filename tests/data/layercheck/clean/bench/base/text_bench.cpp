// text_bench.cpp: a benchmark of the lower layer including that layer's private header.
#include "base/text/text_internal.h"
