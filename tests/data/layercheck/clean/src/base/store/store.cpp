// store.cpp: another folder of the same layer including its private header, and the exported interface.
#include "base/text/text_internal.h"
#include "vorl/vorl.h"
