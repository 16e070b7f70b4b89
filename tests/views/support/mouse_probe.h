// mouse_probe.h: box objects that record the mouse and key messages their box views send them
// ("mouseprobe" plain, "mtprobe" multitouch), a box listener that records the presses it hears of, and a
// canvas fixture with one probe box in a locked view.
#pragma once

#include <string>
#include <vector>

#include "views/box/boxcomponent.h"
#include "views/support/canvas_fixture.h"

namespace vorl::test {

// What the probes heard, one line per message: "<message> <x> <y> <modifiers>", "mt type <t> index <i>
// at <x> <y>", "key <code>" and "keyup <code>"; "mousewheel" gives the y increment in hundredths for the
// modifiers. The probes handle the keys of characters and leave special keys alone.
std::vector<std::string> &heard();
// The answer of the probes' "boxcontextmenu", which takes the press when non-zero.
extern long g_contextmenuAnswer;
// The answer of the probes' "wantsunlockedinteraction", with which they ask for presses in an unlocked
// view (0 at each test's start). The probes also record "mousedoubleclick", "patcherview_notify_locked"
// and "mousewheeldirect <y increment in hundredths>".
extern long g_wantsUnlockedAnswer;
// The contact rectangle of the last whole event a multitouch probe heard.
t_rect &lastContact();
// A box listener object that records "boxbeforemousedown"; freed by the caller.
object *make_box_listener_probe();

inline constexpr char kMouseProbe[] = "mouseprobe";
inline constexpr char kTouchProbe[] = "mtprobe";

class ProbeCanvas : public Canvas {
protected:
    void SetUp() override;
    // One box of the probe class at (100, 50, 40, 20), in a locked view unless asked.
    void openProbe(const char *text, bool locked = true);

    views::BoxComponent *v = nullptr;
};

}  // namespace vorl::test
