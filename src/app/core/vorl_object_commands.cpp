// vorl_object_commands.cpp: the menu commands whose target is the global object: opening files, the
// scheduler's stop and resume, the window commands, the debugger's trace commands, and "updatecommand",
// the enabling answer the menus ask for before they open. Commands marked for editors do nothing in a
// runtime.
#include <string>

#include "app/console/vorlwindowcontroller.h"
#include "app/core/command_line.h"
#include "app/core/interface.h"
#include "app/core/overdrive.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "desktop/desktop.h"
#include "desktop/desktop_settings.h"
#include "desktop/file_dialogs.h"
#include "graphics/devices/globalmouse.h"
#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/post/post.h"
#include "kernel/sched/scheduler.h"
#include "patcher/editing/wiretap.h"
#include "patcher/lifecycle/jpatcher_tracing.h"
#include "prefs/preferences/preferences.h"
#include "views/magnifier/magnifier.h"
#include "views/windows/jwind.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dialog.h"
#include "vorl/eventcontext.h"
#include "vorl/loader.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

int64_t g_vorl_tracecount = 0;
long g_vorl_optionsdirty = 0;

namespace {

// The optional first atom of a window command: the id of the Window-menu item chosen.
void report(long ac, atom *av)
{
    if (ac > 0 && av && atom_gettype(av) == AT_LONG)
        interface_menubar_process(atom_getlong(av));
}

void nothing(t_vorl *, symbol *, long, atom *) {}

void vorl_newtable(t_vorl *, symbol *, long, atom *) { bug("vorl_newtable: no longer supported"); }

// The folder of the front window's document, 0 when it has no file.
short front_document_folder()
{
    object *vorl = static_cast<object *>(gensym("vorl")->thing);
    object *window = vorl ? object_attr_getobj(vorl, gensym("activenonfloatingwindow")) : nullptr;
    object *owner = window ? static_cast<object *>(object_method(window, _common_symbols->s_getassoc)) : nullptr;
    symbol *file = owner ? object_attr_getsym(owner, gensym("filepath")) : nullptr;
    char name[VORL_PATH_CHARS] = {};
    short folder = 0;
    if (!file || !file->name[0] || path_frompathname(file->name, &folder, name) != 0)
        return 0;
    return folder;
}

// "open": the chosen file opens once; choosing it again brings its window forward. While the dialogs
// follow the document's folder, the dialog starts in the front document's.
void vorl_open(t_vorl *, symbol *, long, atom *)
{
    char name[VORL_PATH_CHARS] = {};
    short path = 0;
    uint32_t type = 0;
    if (const short folder = vorl::desktop::desktop_settings().setdlgtofilepath ? front_document_folder() : 0)
        opendialog_pathset(folder);
    if (open_dialog(name, &path, &type, nullptr, 0) != 0)
        return;
    if (object *open = loader_findtoplevelwindow(name, path)) {
        object_method(open, gensym("vis"));
        return;
    }
    vorl_outside_event_context([&] {
        if (!vorlapp_open_document(name, path))
            vorlapp_show_why_nothing_opened();
    });
}

void vorl_stopscheduler(t_vorl *, symbol *, long, atom *) { sched_stop(); }
void vorl_resume(t_vorl *, symbol *, long, atom *) { sched_restart(); }
void vorl_optionsdirty(t_vorl *) { g_vorl_optionsdirty = 1; }

void vorl_snaptogrid(t_vorl *, long on)
{
    if (on == g_vorl_snaptogrid)
        return;
    g_vorl_snaptogrid = on;
    jmenu_command_setstate(gensym("snaptogrid"), on);
    for (_jwind *window : all_windows())
        if (object *owner = object_attr_getobj(&window->ob, gensym("patcher")))
            object_method(owner, gensym("snaptogrid_notify"));
}

void vorl_reportonly(t_vorl *, symbol *, long ac, atom *av) { report(ac, av); }

void vorl_vorlwindow(t_vorl *, symbol *, long ac, atom *av)
{
    vorlwindowcontroller_showstandalone_frominterface();
    report(ac, av);
}

// The clue window is the help text under the mouse; a host that drives the loop shows its own.
void vorl_showclue(t_vorl *, symbol *, long ac, atom *av)
{
    if (!(vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN))
        vorl_command_unavailable("showclue", "clue window");
    report(ac, av);
}

void vorl_moveallwindowstomaindisplay(t_vorl *, symbol *, long, atom *) { jwind_moveallwindowstomaindisplay(); }
// The magnifier floats over the windows: without a window system there is nothing to show it on.
void vorl_magnifier(t_vorl *, symbol *, long, atom *)
{
    if (!vorl::graphics::window_system_present()) {
        object_error(vorl_bound_object(), "magnifier: no window system to show it on");
        return;
    }
    magnifier_toggle();
}

// Closing asks each window first; the window class knows its windows.
void vorl_closeall(t_vorl *, symbol *, long ac, atom *av)
{
    vorlclass *windows = class_findbyname(_common_symbols->s_nobox, gensym("jwind"));
    if (messlist *entry = windows ? class_fastmess(windows, gensym("closeall")) : nullptr; entry && entry->fn)
        vorl::as_fn<long (*)()>(entry->fn)();
    report(ac, av);
}

void vorl_minimizeall(t_vorl *, symbol *, long ac, atom *av)
{
    cocoa_utils_miniaturizeall();
    report(ac, av);
}

// With one process on the desktop, bringing it forward is bringing its shown windows forward.
void vorl_bringalltofront(t_vorl *, symbol *, long ac, atom *av)
{
    cocoa_utils_bringalltofront();
    report(ac, av);
}

// Each window's patcher, for the trace switches.
template <typename Visit>
void each_patcher(Visit visit)
{
    const std::vector<_jwind *> windows = all_windows();
    for (_jwind *window : windows)
        if (object *owner = object_attr_getobj(&window->ob, gensym("patcher")))
            visit(owner);
}

void vorl_traceenable(t_vorl *, symbol *, long ac, atom *av)
{
    if (vorl_editor_target())
        vorl_trace_enable(ac > 0 && av ? atom_getlong(av) : 0);
}

void vorl_tracedisable(t_vorl *, symbol *, long, atom *)
{
    if (vorl_editor_target())
        each_patcher([](object *p) { jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(p), 0); });
}

template <void (*step)()>
void vorl_tracestep(t_vorl *, symbol *, long, atom *)
{
    if (vorl_editor_target())
        step();
}

void set_autostep_check(t_vorl *, symbol *, long ac, atom *av)
{
    jmenu_command_setstate(gensym("traceautostep"), ac > 0 ? atom_getlong(av) : 0);
}

void vorl_traceautostep(t_vorl *x, long on)
{
    if (!vorl_editor_target())
        return;
    msg_debug_setautostep(on);
    atom state;
    atom_setlong(&state, on);
    defer_low(x, vorl::as_method(set_autostep_check), nullptr, 1, &state);
}

void vorl_disablealldebugging(t_vorl *, symbol *, long, atom *)
{
    each_patcher([](object *p) { object_method(p, gensym("enabletracing")); });
}

// The window whose "reference" method the Help menu's command reaches first.
object *active_window() { return interface_gettopwindow(); }

long vorl_updatecommand(t_vorl *x, symbol *name, long *)
{
    const std::string command = name ? name->name : "";
    if (command == "openrecent" || command == "openrecentproject" || command == "openrecenthelpfile" ||
        command == "subwindow" || command == "subwindow2")
        jmenu_command_invalidate(name, nullptr, nullptr);
    if (command == "tracestep" || command == "tracecontinue" || command == "traceabort")
        return msg_debug_canstep() != nullptr;
    if (command == "tracepause")
        return msg_debug_canpause() != 0;
    if (command == "disablealldebugging")
        return g_vorl_tracecount > 0;
    if (command == "stopscheduler")
        return preferences_getlong("disableschedstop") ? 0 : !vorl::sched::stopped();
    if (command == "resume")
        return vorl::sched::stopped();
    if (command == "removeallwiretaps")
        return wiretap_count() != 0;
    if (command == "reference") {
        object *window = active_window();
        return window ? reinterpret_cast<long>(object_method(window, gensym("reference_enable"), name)) : 1;
    }
    if (command == "documentation" || command == "newproj")
        return 1;
    // A command named after one of the global object's integer attributes shows its value as a check.
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_get(&x->ob, name) && object_attr_getvalueof(&x->ob, name, &ac, &av) == 0 && av) {
        if (ac > 0 && atom_gettype(av) == AT_LONG)
            jmenu_command_setstate(name, atom_getlong(av));
        sysmem_freeptr(av);
    }
    return -1;
}

}  // namespace

bool vorl_editor_target() { return editor_test_target(); }

void vorl_trace_enable(long on)
{
    if (on) {
        const bool first = g_vorl_tracecount <= 0;
        g_vorl_tracecount = first ? 1 : g_vorl_tracecount + 1;
        if (first)
            vorl_lockoverdrive(0);
    } else if (g_vorl_tracecount == 1) {
        if (msg_debug_canstep())
            msg_debug_autocontinue();
        vorl_unlockoverdrive(0);
        if (!msg_debug_intraceloop())
            g_vorl_tracecount = 0;
    } else if (g_vorl_tracecount > 1) {
        --g_vorl_tracecount;
    } else if (!msg_debug_intraceloop()) {
        g_vorl_tracecount = 0;
    }
    vorlcore_wiretap_redraw();
}

void vorl_add_command_messages(vorlclass *c)
{
    using vorl::as_method;
    vorl_add_listed_messages(c, {
        {"newpatcher", as_method(nothing), AT_VARARGS},
        {"newtimeline", as_method(nothing), AT_VARARGS},
        {"install", as_method(nothing), AT_VARARGS},
        {"newtable", as_method(vorl_newtable), AT_VARARGS},
        {"open", as_method(vorl_open), AT_VARARGS},
        {"jopen", as_method(vorl_open), AT_VARARGS},
        {"stopscheduler", as_method(vorl_stopscheduler), AT_VARARGS},
        {"resume", as_method(vorl_resume), AT_VARARGS},
        {"optionsdirty", as_method(vorl_optionsdirty), 0},
        {"snaptogrid", as_method(vorl_snaptogrid), AT_LONG},
        {"hidesubs", as_method(vorl_reportonly), AT_VARARGS},
        {"vorlwindow", as_method(vorl_vorlwindow), AT_VARARGS},
        {"showclue", as_method(vorl_showclue), AT_VARARGS},
        {"moveallwindowstomaindisplay", as_method(vorl_moveallwindowstomaindisplay), AT_VARARGS},
        {"magnifier", as_method(vorl_magnifier), AT_VARARGS},
        {"closeall", as_method(vorl_closeall), AT_VARARGS},
        {"minimizeall", as_method(vorl_minimizeall), AT_VARARGS},
        {"bringalltofront", as_method(vorl_bringalltofront), AT_VARARGS},
        {"cascade", as_method(nothing), AT_VARARGS},
        {"tilehorizontally", as_method(nothing), AT_VARARGS},
        {"tilevertically", as_method(nothing), AT_VARARGS},
        {"restoreall", as_method(nothing), AT_VARARGS},
        {"traceenable", as_method(vorl_traceenable), AT_VARARGS},
        {"tracedisable", as_method(vorl_tracedisable), AT_VARARGS},
        {"tracestep", as_method(vorl_tracestep<msg_debug_step>), AT_VARARGS},
        {"tracecontinue", as_method(vorl_tracestep<msg_debug_continue>), AT_VARARGS},
        {"traceabort", as_method(vorl_tracestep<msg_debug_abort>), AT_VARARGS},
        {"tracepause", as_method(vorl_tracestep<msg_debug_pause>), AT_VARARGS},
        {"traceautostep", as_method(vorl_traceautostep), AT_LONG},
        {"disablealldebugging", as_method(vorl_disablealldebugging), AT_VARARGS},
        {"showwelcomescreen", as_method(nothing), AT_VARARGS},
        {"updatecommand", as_method(vorl_updatecommand), AT_DIRECT},
    });
}
