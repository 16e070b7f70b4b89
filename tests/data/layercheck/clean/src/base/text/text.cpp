// text.cpp: a source including its own folder's private header and the standard library.
#include <string>

#include "base/text/text_internal.h"
