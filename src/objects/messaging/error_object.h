// error_object.h: the "error" box, which outputs the errors posted to the console as messages, and the
// process-wide list of error listeners the console reports every error line to.
#pragma once

#include "vorl/object.h"

// Registers the "error" box.
void error_initclass();
