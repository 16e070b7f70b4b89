// vorl_object_browser.cpp: the Help menu's commands that open the documentation browser (class
// "unibrowser" in "nobox") at a page of the user guide, the reference or the tutorials, the help and
// tour commands. Holding Option (Alt) asks the browser for a window of its own.
#include <algorithm>
#include <string>

#include "app/core/command_line.h"
#include "app/core/interface.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "app/reference/help_openers.h"
#include "app/reference/refpage.h"
#include "desktop/keystate.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "prefs/preferences/preferences.h"
#include "views/box/jbox_editor.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

bool option() { return cocoa_utils_optiondown() != 0; }

// The first atom's symbol, or the empty text.
const char *page_of(long ac, atom *av) { return ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av)->name : ""; }

void vorl_showunibrowser(t_vorl *, symbol *s, long ac, atom *av)
{
    vorl_showbrowser(s->name, page_of(ac, av), nullptr, s == gensym("openunibrowser") || option());
}

void vorl_onlinedocsbrowser(t_vorl *, symbol *s, long ac, atom *av)
{
    vorl_showbrowser(s->name, page_of(ac, av), gensym("odoc"), option());
}

void vorl_userguide(t_vorl *, symbol *s, long, atom *) { vorl_showbrowser(s->name, "#/userguide", nullptr, 0); }
void vorl_showlastrefpage(t_vorl *, symbol *s, long, atom *) { vorl_showbrowser(s->name, "#/reference", nullptr, 0); }

void vorl_showuserguide(t_vorl *, symbol *s, long ac, atom *av)
{
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL)
        vorl_showbrowser(s->name, ("#/userguide/" + std::string(atom_getsym(av)->name)).c_str(), nullptr, 0);
}

// The front window answers for its own reference first (a patcher shows its selected box's page).
void vorl_reference(t_vorl *, symbol *s, long, atom *)
{
    object *window = interface_gettopwindow();
    if (window && zgetfn(window, gensym("reference")))
        object_method(window, gensym("reference"), s);
    else
        vorl_showbrowser(s->name, "#/reference", nullptr, 0);
}

void vorl_docintro(t_vorl *, symbol *s, long, atom *) { vorl_showbrowser(s->name, "", nullptr, option()); }

template <const char *suffix>
void vorl_documentationpage(t_vorl *, symbol *s, long, atom *)
{
    vorl_showbrowser(s->name, ("#documentation/" + std::string(s->name) + suffix).c_str(), nullptr, option());
}
constexpr char k_vignette[] = ".vorlvig.xml";
constexpr char k_tutorial[] = ".vorltut.xml";

// A locked window of its own showing the page; the address reaches the web view as a value, never
// inside attribute text, where quotes or an "@" in it would be read as attributes.
void vorl_openweb(t_vorl *x, symbol *, long ac, atom *av)
{
    if (ac < 1 || atom_gettype(av) != AT_SYMBOL) {
        object_error(&x->ob, "vorl showweb needs URL/filename");
        return;
    }
    if (!class_findbyname(_common_symbols->s_box, gensym("jweb"))) {
        vorl_command_unavailable("openweb", "web page view");
        return;
    }
    _jpatcher *p = jpatcher_new_sprintf(
        "@defrect 50.0 50.0 600.0 700.0 @title \"Web Page\" @bgcolor 1.0 1.0 1.0 1.0 @noedit 1 @presentation 0 "
        "@workspacedisabled 1 @lefttoolbarpinned 2 @righttoolbarpinned 2 @toptoolbarpinned 2 @bottomtoolbarpinned 2");
    if (!p)
        return;
    object_attr_setlong(p, _common_symbols->s_locked, 1);
    if (t_jbox *box = newobject_sprintf(p, "@vorlclass jweb @patching_rect 0.0 0.0 600.0 700.0 @scrollbars 1 @autosize 1"))
        typedmess(jbox_get_object(box), gensym("url"), 1, av);
    object_method(p, _common_symbols->s_vis);
}

void vorl_doopenhelp(t_vorl *x, symbol *, long ac, atom *av)
{
    symbol *classname = atom_getsym(av);
    symbol *name = ac > 1 && atom_gettype(av + 1) == AT_SYMBOL ? atom_getsym(av + 1) : nullptr;
    if (!name || !name->name[0])
        classname_openhelp(classname->name);
    else if (openhelp(classname->name, name->name) != 0)
        object_error(&x->ob, "no help file found for %s", classname->name);
}

// "openhelp" class [name]: the class's help patcher, or its help of that name, at low priority.
void vorl_openhelp(t_vorl *x, symbol *, long ac, atom *av)
{
    if (ac > 0 && atom_gettype(av) == AT_SYMBOL)
        defer_low(x, vorl::as_method(vorl_doopenhelp), nullptr, static_cast<short>(std::min(ac, 2L)), av);
}
// "openrefbar" [name]: the reference sidebar of the front patcher window.
void vorl_openrefbar(t_vorl *, symbol *name) { openrefbar(name ? name->name : ""); }
// "invalidaterefcache": the class information kept for the reference is read anew when next asked.
void vorl_invalidaterefcache(t_vorl *) { classinfo_provider_invalidate(classinfo_provider_get()); }
void vorl_checkforupdates(t_vorl *, symbol *, long, atom *) {}
// The tour of that file, started: a "tourguide" made with its name and sent "bang". Asked for by name, a
// build without guided tours says so; at start-up it says nothing, as a tour whose file is missing shows
// nothing, since nobody asked.
void show_tour(symbol *name, bool asked)
{
    atom file;
    atom_setsym(&file, name);
    if (auto *tour = static_cast<object *>(object_new_typed(_common_symbols->s_box, gensym("tourguide"), 1, &file)))
        object_method(tour, _common_symbols->s_bang);
    else if (asked)
        vorl_command_unavailable("showtour", "guided tours");
}

void vorl_showtour(t_vorl *, symbol *, long ac, atom *av)
{
    show_tour(ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : _common_symbols->s_empty, true);
}

void vorl_startuptour(t_vorl *, symbol *s, long, atom *)
{
    static symbol *const file = gensym("vorl_startuptour.vorltour");
    if (s == gensym("forcestartuptour"))
        show_tour(file, true);
    else if (preferences_getlong("startuptour") != 0 && !vorlapp_kvz_startup())
        show_tour(file, false);
}

}  // namespace

void vorl_showbrowser(const char *command, const char *page, symbol *mode, long flag)
{
    atom a[3];
    atom_setsym(a, gensym(page));
    atom_setsym(a + 1, mode ? mode : gensym(""));
    atom_setlong(a + 2, flag);
    vorl_new_for_command(command, "unibrowser", 3, a);
}

void vorl_add_browser_messages(vorlclass *c)
{
    using vorl::as_method;
    vorl_add_listed_messages(c, {
        {"showunibrowser", as_method(vorl_showunibrowser), AT_VARARGS},
        {"openunibrowser", as_method(vorl_showunibrowser), AT_VARARGS},
        {"onlinedocsbrowser", as_method(vorl_onlinedocsbrowser), AT_VARARGS},
        {"documentation", as_method(vorl_userguide), AT_VARARGS},
        {"showlastuserguidepage", as_method(vorl_userguide), AT_VARARGS},
        {"showlastrefpage", as_method(vorl_showlastrefpage), AT_VARARGS},
        {"showuserguide", as_method(vorl_showuserguide), AT_VARARGS},
        {"reference", as_method(vorl_reference), AT_VARARGS},
        {"docintro", as_method(vorl_docintro), AT_VARARGS},
        {"docnew", as_method(vorl_documentationpage<k_vignette>), AT_VARARGS},
        {"doczarn", as_method(vorl_documentationpage<k_vignette>), AT_VARARGS},
        {"shortcuts", as_method(vorl_documentationpage<k_vignette>), AT_VARARGS},
        {"keycommands", as_method(vorl_documentationpage<k_vignette>), AT_VARARGS},
        {"vorlindex", as_method(vorl_documentationpage<k_tutorial>), AT_VARARGS},
        {"qzmindex", as_method(vorl_documentationpage<k_tutorial>), AT_VARARGS},
        {"plqindex", as_method(vorl_documentationpage<k_tutorial>), AT_VARARGS},
        {"openweb", as_method(vorl_openweb), AT_VARARGS},
        {"openhelp", as_method(vorl_openhelp), AT_VARARGS},
        {"checkforupdates", as_method(vorl_checkforupdates), AT_VARARGS},
        {"showtour", as_method(vorl_showtour), AT_VARARGS},
        {"startuptour", as_method(vorl_startuptour), AT_VARARGS},
        {"forcestartuptour", as_method(vorl_startuptour), AT_VARARGS},
    });
    class_addmethod(c, as_method(vorl_openrefbar), "openrefbar", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(vorl_invalidaterefcache), "invalidaterefcache", 0);
}
