// apputils.h: small application services of the desktop: relaunching the application, the user's
// language, and the system preferences the application asks about. Main thread only.
#pragma once

#include <string>

extern "C" {

// Starts the program "relaunch" found beside the application with the application's path and this
// process's identifier, then asks the global object "vorl" to quit: 0; -1 (and no quit) when there is
// no such program or it cannot be started.
long cocoa_utils_relaunchvorl(void);
// The user's first preferred language (an identifier such as "en-US") and its name in the current
// language, each in a new block the caller frees with sysmem_freeptr.
void cocoa_utils_getpreferredlanguage(char **code_out, char **name_out);
// The name of a language code in the current language, in a new block.
void cocoa_utils_getnameforlanguagecode(const char *code, char **name_out);
// 1: the desktop gives no preference for overlay scroll bars, so they are always shown.
long cocoa_utils_getscrollbarpreference(void);
// 0: windows are never made into tabs by a user preference here.
long cocoa_utils_user_tabbing_preference_always(void);
// Nothing to do: the Edit menu's state is the menus' own, the menu bar stays, and there is no dock
// whose policy could change.
void cocoa_utils_editmenustatus(void);
void cocoa_utils_showmenubar(long flag);
void cocoa_utils_setactivationpolicy(long policy);
}

namespace vorl::desktop {

// The relaunch from the program "relaunch" in that folder.
long relaunch_from(const std::string &folder);

}  // namespace vorl::desktop
