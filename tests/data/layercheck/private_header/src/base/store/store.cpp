// store.cpp: another folder of the same layer, which may include the private header.
#include "base/text/text_internal.h"
