// display.h: whether a window system can be reached. The toolkit ends the whole process when it
// cannot open the display it is given, so the application asks first and runs without windows when
// the answer is no.
#pragma once

namespace vorl::platform {

// Whether the X display of that name opens now (the name as DISPLAY gives it); false for an empty
// name, or when the X library is not there.
bool display_opens(const char *name);

}  // namespace vorl::platform
