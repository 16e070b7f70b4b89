// views_settings.h: the user's settings that the views follow, in one record: the preferences and the
// global object's settings mirrored into the views. The views read it where they run; whoever changes a
// setting (the preferences, the global object's messages) replaces the record in one call. Main thread
// only.
#pragma once

namespace vorl::views {

struct Settings {
    // "assistance": inlet and outlet assistance in a bubble (on) or in the clue window (off).
    long assistance = 1;
    // "layoutbubbles": move and size feedback in a bubble (on) or in the clue window (off).
    long layoutbubbles = 1;
    // "probeenable" ("Probing"): signal cords open a probe bubble under the mouse.
    long probe_enable = 1;
    // "automatic box editing in patching mode": typing with one box selected opens it for editing; off,
    // only Return does.
    long autoboxedit_patching = 1;
    // "select text on click in patching mode": a click on an unselected box opens its text at the release
    // as a click on a selected one does.
    long selecttextonclick_patching = 0;
    // Shift held while a box is inserted connects it to the selection.
    long patching_mechanics_enabled = 0;
    // "patcher_boxsnapmargin": the box snap margin in pixels, 0 or more.
    long boxsnapmargin = 2;
    // "patchingmarginpercent": the editing margin around the boxes of an unlocked view, in percent of the
    // visible size (0 to 100).
    long patchingmarginpercent = 50;
    // "newpatchershowsdrawer", "helppatchershowsdrawer": new and help patchers open with their sidebar.
    long newpatchershowsdrawer = 1;
    long helppatchershowsdrawer = 1;
    // "drawerwidth": the sidebar's width for views without a width of their own.
    long drawerwidth = 400;
    // "toolbarcluemode": the clue strip's mode (the ClueMode of views/frame/info_strip.h).
    char toolbarcluemode = 1;
    // The global object's "setmaxdeferredpaintrects" and "enablefontfallback", kept for a toolkit that
    // offers neither.
    long maxdeferredpaintrects = 0;
    bool fontfallback = false;
};

// The settings in force.
const Settings &views_settings();
// Replaces them.
void views_set_settings(const Settings &settings);

}  // namespace vorl::views
