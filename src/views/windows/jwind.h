// jwind.h: the window object of a document window (class "jwind" in "nobox"), made by the object it
// shows, its owner, with object_new_typed("nobox", "jwind", 1, [owner]). With a display it owns a
// toolkit window (VorlTopLevelWindow) that shows the owner's component; without one it has none and its
// messages do nothing, so that patchers run headless through the same calls.
#pragma once

#include <cstdint>
#include <vector>

#include "vorl/jwind.h"
#include "vorl/object.h"
#include "vorl/qelem.h"

namespace vorl::views {
class VorlTopLevelWindow;
}

// How many window flags the old "window" sub-commands queue before "exec" at most.
inline constexpr long kJwindPendingFlags = 20;

struct _jwind {
    object ob;
    void *obex;
    vorl::views::VorlTopLevelWindow *component;
    object *owner;
    object *commandtarget;  // hears "activate"; the owner unless set
    long refcount;          // while above 0 a close only hides
    symbol *pendingflags[kJwindPendingFlags];
    atom pendingrect[4];
    long pendingcount;
    qelem *repaint;
    char pendingrectkind;  // 0 none, 1 content rectangle ("size"), 2 window rectangle ("windowrect")
    char userwantsmenu;
    char active;
    int32_t contentconstraint[4];  // minimum width and height, maximum width and height; all 0: none
    char savedfloating;            // what full screen undid, to be put back when it ends
    char savednotresizable;
    char savedplainborder;
};

// Registers the class "jwind" in "nobox", once.
void jwind_initclass();
// Deletes the toolkit window of every window object, before the toolkit shuts down; the window
// objects stay, without windows, until their owners free them.
void jwind_deletewindows();
// Every window object, in order of creation (the Window menu visits them).
std::vector<_jwind *> &all_windows();
// The window objects as the window list walks them: those of the toolkit's top-level windows, the last
// first, then those without a toolkit window (headless), in order of creation.
std::vector<_jwind *> window_objects();

namespace juce {
class Component;
}
// Brings a component back onto the main display when its title bar is off it, at the running cascade
// position x, y (100 for a null pointer), which then moves on by the title height.
void jwind_movecomponenttomainscreen(juce::Component *c, int *x, int *y);

// The close, save and save-as flows: 0, or -1 when refused, cancelled or failed (save as answers the
// owner's "saveto" answer).
long jwind_close(_jwind *x);
long jwind_save(_jwind *x);
long jwind_saveas(_jwind *x);
// The old "window" sub-commands, the window state written as them, and full screen.
void jwind_legacy_addmethods(vorlclass *c);
long jwind_setfullscreen(_jwind *x, bool on);
