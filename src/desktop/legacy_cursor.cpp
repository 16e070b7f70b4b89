// legacy_cursor.cpp: the cursor calls of older externals. Cursor kinds were never carried over: each
// known kind says so at the bug level, and moving the pointer goes to the drawing layer's mouse.
#include "desktop/legacy_cursor.h"

#include <iterator>

#include "kernel/post/post.h"
#include "vorl/alert.h"
#include "vorl/jmouse.h"

void wind_setcursor(short kind)
{
    static const char *const names[] = {"arrowcursor",   "waitcursor",    "editcursor",     "handcursor",
                                        "crosscursor",   "pencilcursor",  "blankcursor",    "fourgrowcursor",
                                        "twogrowcursor", "diaggrowcursor"};
    if (kind >= 1 && kind <= static_cast<short>(std::size(names)))
        bug("%s: not supported", names[kind - 1]);
}

void movecursor(long point)
{
    const vorl::desktop::PackedPoint p = vorl::desktop::unpack_point(point);
    jmouse_setposition_global(p.x, p.y);
}
