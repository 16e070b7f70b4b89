// patcher_lookandfeel.cpp: the shared instance forgets itself when the toolkit deletes it, so that a
// toolkit started again makes a new one.
#include "views/windows/patcher_lookandfeel.h"

#include "desktop/apputils.h"
#include "prefs/preferences/preferences.h"

namespace vorl::views {

namespace {

PatcherLookAndFeel *g_shared = nullptr;

}  // namespace

PatcherLookAndFeel &PatcherLookAndFeel::getShared()
{
    if (!g_shared)
        g_shared = new PatcherLookAndFeel();
    return *g_shared;
}

PatcherLookAndFeel::~PatcherLookAndFeel()
{
    if (g_shared == this)
        g_shared = nullptr;
}

// "Show Scroll Bars": 0 "Dynamically", 1 "Always", 2 "System Default" (the global object's default).
int PatcherLookAndFeel::getScrollbarFadeOutTime()
{
    long mode = preferences_getlong("setscrollbarmode");
    if (mode == 2)
        mode = cocoa_utils_getscrollbarpreference();
    return mode == 0 ? 700 : 0;
}

int PatcherLookAndFeel::getDefaultScrollbarWidth() { return getScrollbarFadeOutTime() > 0 ? 11 : 15; }

}  // namespace vorl::views
