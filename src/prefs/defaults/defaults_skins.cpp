// defaults_skins.cpp: skins, sets of object defaults kept as ".vorldefaults" files in a
// "default-settings" folder: the settings folder's own (the application's resources are read-only), then
// the application's. Saving asks a name; loading sets the defaults a skin holds.
#include <cstring>
#include <string>
#include <string_view>

#include "files/interface/interface_vorlpatcher.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/base/method_cast.h"
#include "prefs/defaults/defaults_skins.h"
#include "prefs/defaults/defaults_state.h"
#include "vorl/class.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *k_folder = "default-settings";
constexpr const char *k_suffix = ".vorldefaults";

// A skin's name from data is one file name of the folder, never a way out of it.
bool plain_name(std::string_view name)
{
    return !name.empty() && name.size() <= 200 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

short settings_skins(long create)
{
    short path = 0;
    return preferences_path(k_folder, create, &path) == 0 ? path : 0;
}

short application_skins()
{
    short path = 0;
    return path_sysnameinpath(k_folder, &path) == 0 ? path : 0;
}

void defaults_loadskin(object *x, symbol *name)
{
    if (!name || !plain_name(name->name)) {
        error("loadskin: %s: not a skin name", name ? name->name : "");
        return;
    }
    const std::string file = std::string(name->name) + k_suffix;
    for (short folder : {settings_skins(0), application_skins()})
        if (folder && path_exists(folder, file.c_str())) {
            preferences_restore(x, file.c_str(), "defaults", folder, nullptr, nullptr);
            return;
        }
}

void defaults_saveskin(object *x)
{
    char *answer = nullptr;
    if (vorlpatcher_jdialog_showtext("Settings Filename", "untitled", 0, &answer) != 1 || !answer)
        return;
    const std::string name = answer;
    if (!plain_name(name)) {
        error("saveskin: %s: not a skin name", name.c_str());
        return;
    }
    const short folder = settings_skins(1);
    if (!folder)
        return;
    preferences_savefile(x, "defaults", (name + k_suffix).c_str(), folder, PREFERENCES_SAVE_ALL);
    jmenu_command_invalidate(gensym("loadskin"), nullptr, nullptr);
}

void vorl_listskinfiles(object *, void *, void *) {}

}  // namespace

void defaults_register_skins(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(defaults_loadskin), "loadskin", AT_SYMBOL, 0);
    class_addmethod(c, vorl::as_method(defaults_saveskin), "saveskin", 0);
}

void vorlobj_register_listskinfiles(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(vorl_listskinfiles), "listskinfiles", AT_DIRECT, 0);
}
