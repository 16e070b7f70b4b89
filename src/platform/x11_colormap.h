// x11_colormap.h: the colormap a native window was made with, and giving it back. The toolkit makes a
// colormap for every window it puts on the screen and never frees it, so the server would keep one for
// each window made and removed until the program ends; a window that is remade gives its old one back.
#pragma once

namespace vorl::platform {

// The colormap the X window of that id was made with; 0 when it uses the screen's default colormap (which
// is never freed), without a display, or when no such window exists.
unsigned long x11_own_colormap(unsigned long window);
// Frees the colormap; false without a display or when no such colormap exists (any more). A window
// still using it is left with none.
bool x11_free_colormap(unsigned long colormap);

}  // namespace vorl::platform
