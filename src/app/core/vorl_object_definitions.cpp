// vorl_object_definitions.cpp: the global object's definition messages. Each takes a name and at least
// one atom more; shorter messages, or one whose first atom is not a word, define nothing. The tables
// they fill belong to the object box, which applies them. Beside them: the object list's categories,
// the glossary shown in the clue bar, the process-wide options start-up files set, and the object
// categories and package modules of the file browser.
#include "app/core/vorl_object_definitions.h"

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "files/path/path_locate.h"
#include "files/settings/files_settings.h"
#include "kernel/base/method_cast.h"
#include "kernel/startup/startup_table.h"
#include "patcher/boxes/jnewobj_substitute.h"
#include "prefs/preferences/preferences.h"
#include "views/filebrowser/module_info.h"
#include "views/filebrowser/objdata.h"
#include "views/glue/interface_clue.h"
#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/loadbang.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

bool named(long ac, atom *av) { return ac >= 2 && av && atom_gettype(av) == AT_SYMBOL; }

// "define name object [arguments...] [@attribute values...]"
void vorl_define(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_set(atom_getsym(av), ac - 1, av + 1, 0);
}

// "definesubstitution name text...": the text replaces whatever is typed after the name.
void vorl_definesubstitution(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_set(atom_getsym(av), ac - 1, av + 1, 1);
}

// "definetag object tags...": the tags definitions of the object are listed with.
void vorl_definetag(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_settag(atom_getsym(av), ac - 1, av + 1);
}

// "setdefinepackage package tags"
void vorl_setdefinepackage(t_vorl *, symbol *, long ac, atom *av)
{
    if (named(ac, av))
        substitute_setstickypackage(ac, av);
}

// The object box's border is no longer a setting; older start-up files still send it.
void vorl_newobj_border(t_vorl *, symbol *, long, atom *) {}

// "oblist category class": the object list keeps its categories sorted by name.
void vorl_oblist(t_vorl *x, symbol *category, symbol *class_name) { finder_symaddclass(&x->ob, category, class_name); }
void vorl_findertest(t_vorl *) { finder_test(); }

// The glossary: terms and their definitions, shown in the clue bar by "jargon".
_dictionary *s_glossary = nullptr;

void vorl_jargon(t_vorl *x, symbol *, long ac, atom *av)
{
    symbol *term = ac > 0 && atom_gettype(av) == AT_SYMBOL ? atom_getsym(av) : nullptr;
    if (!term || term == gensym("clear")) {
        interface_clue_clear(&x->ob, 0);
        return;
    }
    const char *text = nullptr;
    if (s_glossary && dictionary_getstring(s_glossary, term, &text) == VORL_ERR_NONE && text)
        interface_clue_writetext(-1, 0, term->name, text);
}

void vorl_definejargon(t_vorl *, symbol *, long ac, atom *av)
{
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL || atom_getsym(av) == gensym("clear"))
        return;
    long size = 0;
    char *text = nullptr;
    if (atom_gettext(ac - 1, av + 1, &size, &text, 0) != VORL_ERR_NONE || !text)
        return;
    if (!s_glossary)
        s_glossary = dictionary_new();
    if (!s_glossary)
        error("could not initialize jargon dictionary");
    else
        dictionary_appendstring(s_glossary, atom_getsym(av), text);
    sysmem_freeptr(text);
}

void vorl_killjargon(t_vorl *)
{
    object_free(s_glossary);
    s_glossary = nullptr;
}

// "setoption name value": the process-wide switches of start-up files; unknown names do nothing.
void vorl_setoption(t_vorl *x, symbol *, long ac, atom *av)
{
    if (ac < 2 || atom_gettype(av) != AT_SYMBOL)
        return;
    const symbol *option = atom_getsym(av);
    const long value = atom_getlong(av + 1);
    if (option == gensym("cantclosetoplevelpatchers"))
        g_vorl_cantclosetoplevelpatchers = value ? 1 : 0;
    else if (option == gensym("usesearchpath") && value)
        path_addpath(path_getapppath(), 1, 0);
    else if (option == gensym("noloadbangdisable"))
        noloadbangdisable_set(value);
    else if (option == gensym("searchformissingfiles")) {
        vorl::files::Settings settings = vorl::files::files_settings();
        settings.collectiveexclusive = value ? 0 : 1;
        vorl::files::files_set_settings(settings);
    } else if (option == gensym("overdrive"))
        object_attr_setlong(&x->ob, gensym("overdrive"), static_cast<int8_t>(value));
    else if (option == gensym("vorlwindowvisible")) {
        preferences_setlong("vorlatstartup", value ? 1 : 0);
        vorl::startup::step("vorlwindow_mayshow")();
    }
}

// "updateclippings": the clippings menus are filled again when they next open.
void vorl_updateclippings(t_vorl *)
{
    for (const char *command : {"pastefrom", "pastefrom_box", "pastefrom_dsp.joxa", "pastefrom_plq.joxa",
                                "pastefrom_nolt"})
        jmenu_command_invalidate(gensym(command), nullptr, nullptr);
}

// "addobjecttocategory object category", "setbadgeforcategory category badge"
void vorl_addobjecttocategory(t_vorl *, symbol *object_name, symbol *category)
{
    objdata_addobjecttocategory(object_name, category);
}
void vorl_setbadgeforcategory(t_vorl *, symbol *category, symbol *badge) { objdata_setcategorybadge(category, badge); }

}  // namespace

int8_t g_vorl_cantclosetoplevelpatchers = 0;

void vorl_add_definition_messages(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(vorl_define), "define", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_definesubstitution), "definesubstitution", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_definetag), "definetag", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_setdefinepackage), "setdefinepackage", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_newobj_border), "newobj_border", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_oblist), "oblist", AT_SYMBOL, AT_SYMBOL, AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(vorl_findertest), "findertest", 0);
    class_addmethod(c, as_method(vorl_jargon), "jargon", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_definejargon), "definejargon", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_killjargon), "killjargon", 0);
    class_addmethod(c, as_method(vorl_setoption), "setoption", AT_VARARGS, 0);
    class_addmethod(c, as_method(vorl_updateclippings), "updateclippings", 0);
    class_addmethod(c, as_method(vorl_addobjecttocategory), "addobjecttocategory", AT_SYMBOL, AT_SYMBOL, 0);
    class_addmethod(c, as_method(vorl_setbadgeforcategory), "setbadgeforcategory", AT_SYMBOL, AT_SYMBOL, 0);
    vorl_add_listed_messages(c, {{"definemodule", as_method(vorl_definemodule), AT_VARARGS}});
}
