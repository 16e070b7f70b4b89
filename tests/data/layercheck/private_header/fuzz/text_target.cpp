// text_target.cpp: a fuzz target including a layer's private header.
#include <cstddef>
#include "base/text/text_internal.h"
