// advise.h: the alerts' entry points that stay inside the application (the exported ones are in
// vorl/alert.h): the formatting alert with a packed argument list, which the kernel's interface table
// reaches, and the one-shot flags of the next wind_advise: "Save" disabled, "Cancel" disabled.
#pragma once

#include <cstdarg>

#include "vorl/alert.h"

void ouchstring_va(const char *format, va_list args);
void wind_nosave();
// Forgets a pending wind_nosave, as a window does for an owner that asks its own question on closing.
void wind_clearnosave();
// Forgets a pending wind_nocancel: a close that asked nothing leaves no switch behind for the next.
void wind_clearnocancel();
