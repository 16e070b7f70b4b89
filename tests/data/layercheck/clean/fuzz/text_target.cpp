// text_target.cpp: a fuzz target including a public header.
#include "base/text/text.h"
