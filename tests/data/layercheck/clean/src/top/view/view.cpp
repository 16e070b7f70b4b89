// view.cpp: the upper layer including the lower one's public header.
#include "base/text/text.h"
