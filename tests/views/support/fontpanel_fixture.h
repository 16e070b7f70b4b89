// fontpanel_fixture.h: what the font panel's tests share: a stand-in of the global object "vorl" with
// the attributes the panels set and the controller follows (bound to "vorl" before the controller is
// first made), boxes with font attributes in real patchers with controllers, and the controller's lists
// emptied.
#pragma once

#include <string>
#include <vector>

#include "vorl/dictionary.h"
#include "vorl/object.h"

namespace vorl::test {

struct fontpanel_global {
    object ob;
    symbol *fontpanelfontname;
    double fontpanelfontsize;
    long fontpanelfontface;
    double fontpanelfontcolor[4];
    object *activewindow;
    long nativefontpanel;
};

// The stand-in, made and bound to "vorl" on first use, with the patcher classes up.
fontpanel_global *fontpanel_global_up();
// A new patcher (the caller frees it) and a box of font attributes in it.
object *fontpanel_patcher();
object *font_box_in(object *patcher, const char *font, double size);
// The controller's recent and favourite fonts emptied, its targets and view forgotten.
void fontpanel_forget();
std::vector<std::string> dictionary_keys(_dictionary *d);
// The patcher's Undo: the number of steps and the newest step's name.
long undo_steps(object *patcher);
std::string newest_step(object *patcher);

}  // namespace vorl::test
