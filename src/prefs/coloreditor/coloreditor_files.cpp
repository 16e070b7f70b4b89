// coloreditor_files.cpp: finding and listing the interface-colour editor's colour files.
#include "prefs/coloreditor/coloreditor_files.h"

#include <cstring>

#include "files/textprefs/textpreferences.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/path.h"

namespace {

// Where colour files are, found at the first listing: the application's own, then the user's.
struct ColourFileFolders {
    short interfaces = 0;
    short saved = 0;
};

const ColourFileFolders &folders()
{
    static const ColourFileFolders found = [] {
        ColourFileFolders f;
        if (path_sysnameinpath("interfaces", &f.interfaces) != 0)
            f.interfaces = 0;
        if (preferences_path("customized-interfaces", 1, &f.saved) != 0)
            f.saved = 0;
        return f;
    }();
    return found;
}

_hashtab *s_files = nullptr;

// Filters answer 0 to take a file.
long colour_file(uint32_t, const char *name, short) { return std::strstr(name, ".vorlcolors") ? 0 : 1; }

}  // namespace

void coloreditor_listcolorfiles(t_jmenu *menu, t_jcommand *command)
{
    if (s_files)
        object_free(s_files);
    s_files = hashtab_new(0);
    jmenu_clearenums(menu, command);
    for (const short folder : {folders().interfaces, folders().saved})
        if (folder)
            jmenu_enumerate_path(menu, command, folder, JMENU_ENUM_STRIPSUFFIX | JMENU_ENUM_APPEND, colour_file, 0,
                                 s_files, nullptr);
}
