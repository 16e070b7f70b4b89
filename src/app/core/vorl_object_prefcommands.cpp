// vorl_object_prefcommands.cpp: the commands that open the preference windows (preferences at a tab
// and row, object defaults, debug counters, colours) and relaunch the application; what the global
// object answers the inspector window that shows it as the Preferences window, and that window's
// commands; with the two helpers every window command uses: making the object that shows what the
// command asks for, and saying so on the console when this build has no such window.
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_links.h"
#include "app/core/vorl_object_messages.h"
#include "desktop/apputils.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/debug/vorldebug.h"
#include "prefs/audio/audio_preferences.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/defaults.h"
#include "vorl/preferences.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// The inspector window of one object.
object *show_inspector(const char *command, object *inspected)
{
    atom a;
    atom_setobj(&a, inspected);
    object *inspector = vorl_new_for_command(command, "singleinspector", 1, &a);
    if (inspector)
        object_method(inspector, _common_symbols->s_vis);
    return inspector;
}

// "preferences [tab [row]]": the global object's inspector shows the preferences.
void vorl_preferences(t_vorl *x, symbol *, long ac, atom *av)
{
    object *inspector = show_inspector("preferences", &x->ob);
    if (!inspector || ac < 1 || atom_gettype(av) != AT_SYMBOL)
        return;
    typedmess(inspector, gensym("tab"), 1, av);
    if (ac > 1 && atom_gettype(av + 1) == AT_SYMBOL)
        typedmess(inspector, gensym("selectrow"), 1, av + 1);
}

void send_preferences(t_vorl *x, const char *tab, const char *row)
{
    atom a[2];
    atom_setsym(a, gensym(tab));
    if (row)
        atom_setsym(a + 1, gensym(row));
    typedmess(&x->ob, gensym("preferences"), row ? 2 : 1, a);
}

void vorl_dspstatus(t_vorl *x, symbol *, long, atom *) { send_preferences(x, "Audio", nullptr); }
void vorl_savesingletonspref(t_vorl *x) { send_preferences(x, "Files and Folders", "savesingletons"); }

void vorl_filepreferences(t_vorl *, symbol *, long, atom *)
{
    if (vorl_editor_target())
        vorl_command_unavailable("filepreferences", "file preferences window");
}

// "defaults": the Object Defaults window, the inspector of the global defaults object.
void vorl_defaults(t_vorl *, symbol *, long, atom *)
{
    if (vorl_editor_target())
        show_inspector("defaults", defaults_getinstance());
}

// The debug counters publish into the one "vorldebug" object, made here when nothing made it yet.
void vorl_debugpanel(t_vorl *, symbol *, long, atom *)
{
    if (!vorl_editor_target())
        return;
    auto *counters = static_cast<object *>(gensym("vorldebug")->thing);
    if (!counters)
        counters = reinterpret_cast<object *>(vorldebug_new());
    if (counters)
        show_inspector("debugpanel", counters);
}

void vorl_editcolors(t_vorl *, symbol *, long, atom *)
{
    if (vorl_editor_target())
        vorl_command_unavailable("editcolors", "colour editor");
}

void vorl_relaunchvorl(t_vorl *)
{
    if (cocoa_utils_relaunchvorl() != 0)
        vorl_command_unavailable("relaunchvorl", "relaunch helper beside the application");
}

// The Preferences window: the inspector window of the global object asks it for these.
void vorl_inspector_rect(t_vorl *, t_rect *r)
{
    if (r)
        *r = {40, 40, 640, 500};
}

void vorl_inspector_customize(t_vorl *, object *inspector)
{
    if (!inspector)
        return;
    object_attr_setlong(inspector, gensym("name_width"), 266);
    object_attr_setlong(inspector, gensym("cluelookupattr"), 1);
    audiopreferences_setoptions();
}

symbol *vorl_inspector_title(t_vorl *) { return gensym_tr("Preferences"); }
symbol *vorl_inspector_clueclass(t_vorl *) { return gensym("vorl"); }

void vorl_inspector_fontattr(t_vorl *, symbol **name, symbol **size, symbol **face)
{
    if (name)
        *name = gensym("default_fontname");
    if (size)
        *size = gensym("default_fontsize");
    if (face)
        *face = gensym("default_fontface");
}

symbol *vorl_inspector_toolbarid(t_vorl *) { return gensym("preferenceswindow_group"); }
symbol *vorl_inspector_getcommontabname(t_vorl *) { return gensym_tr("Patching"); }

void vorl_inspector_layout(t_vorl *, object *inspector)
{
    if (!inspector)
        return;
    object_attr_setlong(inspector, gensym("tabposition"), 1);
    object_attr_setlong(inspector, gensym("tabwidth"), 120);
}

long vorl_command_enable(t_vorl *, symbol *command)
{
    for (const char *name : {"showprefsfolder", "openiomappings", "audiosetup", "audiopowerenabler"})
        if (command == gensym(name))
            return 1;
    return 0;
}

// The settings folder in the desktop's file manager.
void vorl_showprefsfolder(t_vorl *)
{
    short folder = 0;
    if (preferences_path(1, &folder) == 0)
        vorl_reveal_in_file_manager(folder, "");
}

void vorl_openiomappings(t_vorl *)
{
    char name[VORL_PATH_CHARS] = "IO Mappings.vorlpat";
    short path = 0;
    uint32_t type = 0;
    if (locatefile_extended(name, &path, &type, nullptr, 0) != 0)
        return;
    if (object *patcher = fileload_unique(name, path, 0, 1))
        object_method(patcher, _common_symbols->s_vis);
}

void vorl_audiosetup(t_vorl *)
{
    if (object *dsp = vorl::symbol_boundobject(gensym("dsp"))) {
        atom a;
        atom_setsym(&a, gensym("setup"));
        typedmess(dsp, gensym("driver"), 1, &a);
    }
}

}  // namespace

void vorl_command_unavailable(const char *command, const char *what)
{
    object_error(vorl_bound_object(), "%s: this build has no %s", command, what);
}

object *vorl_new_for_command(const char *command, const char *classname, long ac, atom *av)
{
    auto *made = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym(classname), ac, av));
    if (!made)
        object_error(vorl_bound_object(), "%s: this build has no class %s", command, classname);
    return made;
}

void vorl_add_preference_command_messages(vorlclass *c)
{
    using vorl::as_method;
    vorl_add_listed_messages(c, {
        {"preferences", as_method(vorl_preferences), AT_VARARGS},
        {"dspstatus", as_method(vorl_dspstatus), AT_VARARGS},
        {"savesingletonspref", as_method(vorl_savesingletonspref), 0},
        {"filepreferences", as_method(vorl_filepreferences), AT_VARARGS},
        {"defaults", as_method(vorl_defaults), AT_VARARGS},
        {"debugpanel", as_method(vorl_debugpanel), AT_VARARGS},
        {"editcolors", as_method(vorl_editcolors), AT_VARARGS},
        {"relaunchvorl", as_method(vorl_relaunchvorl), 0},
        {"showprefsfolder", as_method(vorl_showprefsfolder), 0},
        {"openiomappings", as_method(vorl_openiomappings), 0},
        {"audiosetup", as_method(vorl_audiosetup), 0},
    });
    class_addmethod(c, as_method(vorl_inspector_rect), "inspector_rect", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_inspector_customize), "inspector_customize", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_inspector_title), "inspector_title", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_inspector_clueclass), "inspector_clueclass", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_inspector_fontattr), "inspector_fontattr", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_inspector_toolbarid), "inspector_toolbarid", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_inspector_getcommontabname), "inspector_getcommontabname", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_inspector_layout), "inspector_layout", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl_command_enable), "command_enable", AT_DIRECT, 0);
}
