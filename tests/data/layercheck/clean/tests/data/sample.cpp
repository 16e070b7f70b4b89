// sample.cpp: data of the tests, never checked, though it includes another layer's private header.
#include "base/text/text_internal.h"
