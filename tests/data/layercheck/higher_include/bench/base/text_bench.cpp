// text_bench.cpp: a benchmark of the lower layer including the upper layer.
#include "base/text/text.h"
#include "top/view/view.h"
