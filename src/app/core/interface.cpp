// interface.cpp: reading the interface description at start-up (then the browser categories start), and the command states the menus
// show for the front window: set before any menu opens, with the Edit-menu override that lets the
// file panels' text fields have the edit commands.
#include "app/core/interface.h"
#include "app/core/vorl_object.h"
#include "app/core/command_line.h"
#include "app/reference/topics.h"

#include <array>

#include "desktop/menus/jm.h"
#include "kernel/base/method_cast.h"
#include "logging/vorllog.h"
#include "views/filebrowser/categoryowner_shared.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/jcolor.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

// Start-up loads the menu and colour descriptions from the interfaces folder, and from then on
// command states are recomputed whenever a menu is about to be shown. A menu update arrives as the
// updatemenu message, which first sets states for the front window and then refills the snippet
// submenus. A chosen item goes through interface_process, which runs the command and refreshes the
// system menu. The edit-menu override and the refreshed marks of the snippet table are file-wide
// state shared by these steps.
long g_vorl_snaptogrid = 0;

namespace {

bool s_editmenuoverride = false;

// The patcher context menus whose snippet submenus are filled at most once between two resets.
struct SnippetMenu {
    const char *menu;
    const char *command;
    bool refreshed;
};
// The marks are cleared only by interface_setmenus_default, so a filled submenu is kept while the
// front window stays an ordinary jwind.
std::array<SnippetMenu, 4> s_snippet_menus{{
    {"patchercontextmenu_box", "pastefrom_box", false},
    {"patchercontextmenu_dsp.joxa", "pastefrom_dsp.joxa", false},
    {"patchercontextmenu_plq.joxa", "pastefrom_plq.joxa", false},
    {"patchercontextmenu_nolt", "pastefrom_nolt", false},
}};

// Packs four characters with the first in the highest byte: "quit" gives 0x71756974. The array of
// five counts the terminator, so a literal of another length does not compile. The casts through
// unsigned char keep characters above 127 from spreading their sign into the other bytes.
constexpr long four_cc(const char (&c)[5])
{
    return static_cast<long>(static_cast<uint32_t>(static_cast<unsigned char>(c[0])) << 24 |
                             static_cast<uint32_t>(static_cast<unsigned char>(c[1])) << 16 |
                             static_cast<uint32_t>(static_cast<unsigned char>(c[2])) << 8 |
                             static_cast<unsigned char>(c[3]));
}

// An object's answer to a message without arguments, as a number.
long answer(object *x, const char *message)
{
    return x ? reinterpret_cast<long>(object_method(x, gensym(message))) : 0;
}

// The states must come first: setting them may clear the refreshed marks which the second call
// reads.
void updatemenu(object *, t_jm *native)
{
    interface_setmenus_forwindow(interface_gettopwindow(), native);
    if (native && native->reference)
        interface_update_enuerated_menus(reinterpret_cast<t_jmenu *>(native->reference));
}

void listwindows(object *, t_jmenu *menu, t_jcommand *command) { interface_listwindows(menu, command); }

// "window": the second atom is the id of the item chosen from the Window menu.
void window_chosen(object *, symbol *, long ac, atom *av)
{
    // A message with fewer than two atoms carries no item id and is ignored.
    if (ac > 1)
        interface_selectwindow_fromcmd(atom_getlong(av + 1));
}

}  // namespace

void interface_init()
{
    // The symbol holds the address of the variable, not its value, so whoever looks it up sees
    // later changes.
    gensym("##g_vorl_snaptogrid##")->thing = &g_vorl_snaptogrid;
    short folder = 0;
    // Without the folder everything below is skipped, including the fixed command ids and the
    // browser categories.
    if (path_sysnameinpath("interfaces", &folder) != 0 || !folder) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "no interfaces folder, you are in serious trouble!");
        return;
    }
    jmenu_init();
    jmenu_interface_fromfile("vorlinterface.json", folder);
    // The interface's colours; the compiled ones stand for any the file leaves out.
    jcolor_interface_fromfile("vorlcolors.json", folder);
    jcolor_initthemes(folder, vorlapp_kvz_startup() ? 1 : 0);
    topics_init();
    // The operating system's application menu items reach these commands by their fixed ids.
    jmenu_command_setid(gensym("quit"), four_cc("quit"));
    jmenu_command_setid(gensym("about"), four_cc("abou"));
    jmenu_command_setid(gensym("preferences"), four_cc("pref"));
    browsercategories_startup();
}

long interface_process(long id, object *window)
{
    // The result is kept across the menu refresh, so the caller gets the command's own answer.
    const long result = jmenu_process(id, window);
    sysmenu_update();
    return result;
}

object *interface_gettopwindow()
{
    object *vorl = vorl_bound_object();
    return vorl ? object_attr_getobj(vorl, gensym("activewindow")) : nullptr;
}

object *interface_gettopnonfloatingwindow()
{
    object *vorl = vorl_bound_object();
    return vorl ? object_attr_getobj(vorl, gensym("activenonfloatingwindow")) : nullptr;
}

void interface_editmenuoverride_enable(long flag) { s_editmenuoverride = flag != 0; }

void interface_setmenus_default()
{
    jmenu_command_enableall_fortarget(gensym("owner"), 0);
    jmenu_command_enableall_fortarget(gensym("window"), 0);
    // Done after the blanket disabling, which could otherwise switch these commands off again.
    if (s_editmenuoverride)
        for (const char *name : {"cut", "copy", "paste", "undo", "redo", "selectall"})
            jmenu_command_enable(gensym(name), 1);
    for (SnippetMenu &snippets : s_snippet_menus)
        snippets.refreshed = false;
}

void interface_setmenus_forwindow(object *window, t_jm *native)
{
    // With the override on, neither the window nor the menu is looked at, and jmenu_update is not
    // run.
    if (s_editmenuoverride) {
        interface_setmenus_default();
        return;
    }
    // A target window named by the menu code replaces the caller's window, even a null one.
    if (object *target = jmenu_gettargetwind())
        window = target;
    if (!native || !native->reference)
        return;
    auto *menu = reinterpret_cast<t_jmenu *>(native->reference);
    object *owner = nullptr;
    if (window) {
        if (object_classname(window) == gensym("jwind"))
            jmenu_command_enableall_fortarget(gensym("window"), 1);
        else
            interface_setmenus_default();
        owner = static_cast<object *>(object_method(window, gensym("getassoc")));
        // An object bound to closetarget decides about "close" in place of the window.
        object *closer = static_cast<object *>(gensym("closetarget")->thing);
        jmenu_command_enable(gensym("close"), closer ? answer(closer, "enableclose") : answer(window, "canclose"));
        // Choosing the window makes sense only when the menu acts on one that is not already
        // active.
        jmenu_command_enable(gensym("selectwindow"), window != interface_gettopwindow());
    } else {
        interface_setmenus_default();
    }
    // The owner is null here when there is no window.
    jmenu_update(menu, owner);
    symbol *id = jmenu_getid(menu);
    if (id == gensym("windowmenu") || id == gensym("windowsubmenu"))
        jmenu_command_invalidate(gensym("window"), menu, owner);
    jmenu_command_settext(gensym("doctesting"), gensym("Vorl 9.0.5 Release Notes"));
    jmenu_command_setstate(gensym("showmatrixprobe"), gensym("__plq_matrix_probe_receive")->thing != nullptr);
}

void interface_update_enuerated_menus(t_jmenu *menu)
{
    symbol *id = jmenu_getid(menu);
    for (SnippetMenu &snippets : s_snippet_menus)
        if (id == gensym(snippets.menu) && !snippets.refreshed) {
            // Marked before the invalidation, so a nested update of the same menu would not fill
            // it twice.
            snippets.refreshed = true;
            jmenu_command_invalidate(gensym(snippets.command), menu, vorl_bound_object());
        }
}

namespace vorl::app {

void add_interface_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(updatemenu), "updatemenu", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(listwindows), "listwindows", AT_DIRECT, 0);
    // The three names share one handler, which ignores which of them was sent.
    for (const char *name : {"window", "subwindow", "subwindow2"})
        class_addmethod(c, vorl::as_method(window_chosen), name, AT_VARARGS, 0);
}

}  // namespace vorl::app
