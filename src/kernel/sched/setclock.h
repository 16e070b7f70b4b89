// setclock.h (kernel): making the box class "setclock" at the kernel's start.
#pragma once

#include "vorl/setclock.h"

// Makes and registers the class "setclock" among the box classes, once.
void setclock_initclass();
