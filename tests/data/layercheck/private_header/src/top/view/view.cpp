// view.cpp: the upper layer including the lower one's private header.
#include "base/text/text_internal.h"
