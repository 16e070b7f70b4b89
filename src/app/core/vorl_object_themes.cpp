// vorl_object_themes.cpp: the global object's messages of colour themes and style defaults: loading and
// saving themes and syntax colour sets, the global style's defaults, the favourite fonts, and the menu
// of the interface-colour editor's colour files.
#include <cstring>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "prefs/coloreditor/coloreditor_files.h"
#include "prefs/styles/style_defaults.h"
#include "views/fontpanel/fontpanel.h"
#include "vorl/dialog.h"
#include "vorl/jcolor.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

constexpr const char *k_default_theme = "default.vorltheme";

// The "themes" folder of an "interfaces" folder; 0 when it has none.
short themes_in(short interfaces)
{
    short themes = 0;
    return interfaces && path_getpath(interfaces, "themes", &themes) == 0 ? themes : 0;
}

short application_themes()
{
    short interfaces = 0;
    return path_sysnameinpath("interfaces", &interfaces) == 0 ? themes_in(interfaces) : 0;
}

// Where a theme or syntax colour set is saved: the file the first atom names (as a path, else as a
// bare name), or the one chosen in the save dialog; a bare name goes to the application's themes
// folder. False when the dialog was cancelled.
bool save_target(long ac, atom *av, uint32_t type, char (&name)[VORL_PATH_CHARS], short &path)
{
    path = 0;
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL) {
        const char *given = atom_getsym(av)->name;
        if (path_frompotentialpathname(given, &path, name) != 0) {
            path = 0;
            std::strncpy(name, given, sizeof name - 1);
            name[sizeof name - 1] = '\0';
        }
    } else {
        std::strncpy(name, k_default_theme, sizeof name);
        uint32_t chosen = 0;
        if (saveasdialog_extended_impl(name, &path, &chosen, &type, 1) != 0)
            return false;
    }
    if (!path)
        path = application_themes();
    return true;
}

void vorl_savetheme(t_vorl *, symbol *, long ac, atom *av)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (save_target(ac, av, vorl::fourcc("qjST"), name, path))
        jcolor_savetheme(name, path, JCOLOR_THEME_WHOLE | JCOLOR_THEME_NO_STYLECOLORS);
}

void vorl_savesyntaxcolors(t_vorl *, symbol *, long ac, atom *av)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    if (save_target(ac, av, vorl::fourcc("qjCT"), name, path))
        jcolor_savesyntaxcolorset(name, path, ac > 1 ? atom_getlong(av + 1) : 0);
}

// The application's themes first, then the packages' that hold the file, until one loads; every
// window then shows the colours it left.
void vorl_loadtheme(t_vorl *x, symbol *, long ac, atom *av)
{
    symbol *given = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : nullptr;
    const char *name = given && *given->name ? given->name : k_default_theme;
    bool found = false, loaded = false;
    auto load_from = [&](short themes) {
        if (loaded || !themes || !path_exists(themes, name))
            return;
        found = true;
        loaded = jcolor_loadtheme(name, themes, JCOLOR_THEME_WHOLE) == 0;
    };
    load_from(application_themes());
    for (const package_subpath &p : vorlcore_packages_createsubpathlist_ext(gensym("interfaces")))
        load_from(themes_in(p.path));
    if (!found)
        error("loadtheme: %s: no such theme", name);
    object_method(x, gensym("refresh"));
}

void vorl_setdefaultstylecolor(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac > 1 && atom_gettype(av) == AT_SYMBOL)
        style_setdefaultvalue(atom_getsym(av), ac - 1, av + 1);
}

void vorl_resetdefaultstyle(t_vorl *, symbol *, long, atom *) { style_resetdefault(); }

void vorl_favoritefont(t_vorl *, symbol *name) { fontpanel_addfavorite(name); }

void listcolorfiles(t_vorl *, t_jmenu *menu, t_jcommand *command) { coloreditor_listcolorfiles(menu, command); }

}  // namespace

void vorl_add_theme_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_savetheme), "savetheme", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_savesyntaxcolors), "savesyntaxcolors", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_loadtheme), "loadtheme", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_setdefaultstylecolor), "setdefaultstylecolor", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_resetdefaultstyle), "resetdefaultstyle", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_favoritefont), "favoritefont", AT_SYMBOL, 0);
    class_addmethod(c, as_method(listcolorfiles), "listcolorfiles", AT_DIRECT, 0);
}
