// patcherbrowsercontroller.cpp: the browser side bar's controller class and the show function of the
// browse commands: one controller per window frame keeps the window's open browser and its command,
// decides whether a browser slides out or docks in the side bar (always docked while the preference
// "popupbrowserbar" is off or the owner forces the bar), toggles a browser off when its command is
// chosen again, shows the pending (or last) command's browser docked when the side bar opens, follows the
// window to the view of the tab that becomes active (its open browser serving that view), and keeps
// the side bar disabled while the patcher is locked and its command is not for locked patchers. The
// browse commands' enable tests tick the command of the window's open browser.
#include "views/filebrowser/patcherbrowsercontroller.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "patcher/interface/interface_preferences.h"
#include "views/filebrowser/patcherbrowser.h"
#include "views/windows/patcher_window_frame.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

struct t_patcherbrowsercontroller {
    object ob;
    symbol *activecommand;       // the open browser's command; the empty symbol while none is open
    t_patcherbrowser *browser;   // the open browser of this window, heard from until it goes
    symbol *pendingcommand;      // the command last asked for through this controller; kept after use
    object *patcherview;         // the view followed, attached to; null once it has gone
    object *rootview;            // its root view when that is another view, attached to as well
    char busy;                   // a show is in progress: the side bar's own run of the command waits
};

vorlclass *s_class = nullptr;

symbol *sym(const char *name) { return gensym(name); }

// The browse command last shown for patchers of each class namespace, for the whole run.
std::unordered_map<symbol *, symbol *> &last_commands()
{
    static std::unordered_map<symbol *, symbol *> table{{gensym("box"), gensym("browser_patcherlist")}};
    return table;
}

bool named(symbol *s) { return s && s->name[0]; }

vorl::views::PatcherWindowFrame *frame_of(object *view)
{
    static symbol *const getframecomponent = gensym("getframecomponent");
    juce::Component *frame = nullptr;
    if (view)
        object_method(view, getframecomponent, &frame);
    return vorl::views::PatcherWindowFrame::of(frame);
}

// Popups are allowed unless the preference says otherwise.
bool popups_allowed() { return interface_preferences_getlong(gensym("popupbrowserbar")) != 0; }

object *root_of(object *view)
{
    static symbol *const rootpatcherview = gensym("rootpatcherview");
    object *root = nullptr;
    if (view && zgetfn(view, rootpatcherview))
        object_method(view, rootpatcherview, &root);
    return root && root != view ? root : nullptr;
}

// The view and its root view are heard from: their going, and their lock.
void follow(t_patcherbrowsercontroller *x, object *view)
{
    if (view == x->patcherview)
        return;
    for (object *old : {x->patcherview, x->rootview})
        if (old)
            object_detach_byptr(&x->ob, old);
    x->patcherview = view;
    x->rootview = root_of(view);
    for (object *now : {x->patcherview, x->rootview})
        if (now)
            object_attach_byptr_register(&x->ob, now, _common_symbols->s_nobox);
}

// A locked view keeps the side bar disabled unless the command may be used in a locked patcher; an
// unlocked one enables it.
void apply_lock(t_patcherbrowsercontroller *x, symbol *command)
{
    vorl::views::PatcherWindowFrame *frame = frame_of(x->patcherview);
    if (!frame || !frame->getBrowserBarComponent())
        return;
    const bool locked = named(command) && patcherview_get_locked(x->patcherview);
    frame->disableBrowserBar(locked && !object_commandenabled(x->patcherview, command));
}

// The controller hears the browser's end however it comes (a click outside, its view going, a second
// choice of its command), so that it never holds a browser that is gone.
// The command's check mark follows at once, so that whoever asks for its state before the next
// menu update hears whether its browser is open.
void keep(t_patcherbrowsercontroller *x, t_patcherbrowser *browser, symbol *command)
{
    if (x->browser)
        object_detach_byptr(&x->ob, reinterpret_cast<object *>(x->browser));
    if (named(x->activecommand))
        jmenu_command_setstate(x->activecommand, 0);
    x->browser = browser;
    x->activecommand = browser ? command : _common_symbols->s_empty;
    if (browser && named(command))
        jmenu_command_setstate(command, 1);
    if (browser)
        object_attach_byptr_register(&x->ob, reinterpret_cast<object *>(browser), _common_symbols->s_nobox);
}

void close_kept(t_patcherbrowsercontroller *x)
{
    if (t_patcherbrowser *open = x->browser) {
        keep(x, nullptr, nullptr);
        patcherbrowser_close(open);
    }
}

object *global_vorl() { return static_cast<object *>(gensym("vorl")->thing); }

// The window's active view has changed (another tab chosen): the open browser serves the new view, unless
// that is the view the window's drawer shows, and the controller follows the new view.
void follow_active_window(t_patcherbrowsercontroller *x)
{
    static symbol *const activewindow = gensym("activewindow"), *const getwind = gensym("getwind"),
                         *const getassoc = gensym("getassoc"), *const drawercontroller = gensym("drawercontroller"),
                         *const activeview = gensym("activeview");
    object *vorl = global_vorl();
    object *window = vorl ? object_attr_getobj(vorl, activewindow) : nullptr;
    if (!x->patcherview || !window || window != object_method(x->patcherview, getwind) || !zgetfn(window, getassoc))
        return;
    auto *view = static_cast<object *>(object_method(window, getassoc));
    if (!view || view == x->patcherview)
        return;
    object *drawer = object_attr_getobj(view, drawercontroller);
    if (x->browser && (!drawer || object_attr_getobj(drawer, activeview) != view))
        patcherbrowser_updatetargetview(x->browser, view);
    follow(x, view);
}

void *patcherbrowsercontroller_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_patcherbrowsercontroller *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->activecommand = _common_symbols->s_empty;
    x->browser = nullptr;
    x->pendingcommand = nullptr;
    x->patcherview = x->rootview = nullptr;
    x->busy = 0;
    if (argc > 0 && argv && atom_gettype(argv) == AT_OBJECT)
        follow(x, static_cast<object *>(atom_getobj(argv)));
    if (object *vorl = global_vorl())
        object_attach_byptr_register(&x->ob, vorl, _common_symbols->s_nobox);
    return x;
}

void patcherbrowsercontroller_free(t_patcherbrowsercontroller *x)
{
    if (object *vorl = global_vorl())
        object_detach_byptr(&x->ob, vorl);
    keep(x, nullptr, nullptr);
    follow(x, nullptr);
}

// The active command while a browser is open, or whenever the frame says its side bar shows.
void *patcherbrowsercontroller_getactivecommand(t_patcherbrowsercontroller *x, long barshown)
{
    return (barshown || x->browser) && named(x->activecommand) ? x->activecommand : _common_symbols->s_empty;
}

// The side bar has opened for the view: the pending command, else the active one, else the one last
// shown for the view's class namespace, else the patcher list, shows its browser docked in the bar.
void patcherbrowsercontroller_browserbaropened(t_patcherbrowsercontroller *x, object *view, long *width)
{
    symbol *command = named(x->pendingcommand) ? x->pendingcommand : x->activecommand;
    if (!named(command)) {
        const auto found = last_commands().find(patcherbrowser_classnamespace(view));
        command = found != last_commands().end() ? found->second : sym("browser_patcherlist");
    }
    follow(x, view);
    close_kept(x);
    if (!x->busy)
        patcherbrowser_show(view, command);
    apply_lock(x, command);
    static symbol *const checkbrowserwidth = gensym("checkbrowserwidth");
    if (object *owner = patcherbrowser_owner(view, command); owner && zgetfn(owner, checkbrowserwidth))
        object_method(owner, checkbrowserwidth, patcherview_get_patcher(view), command, width);
}

// The side bar has closed: its docked browser goes with it.
void patcherbrowsercontroller_browserbarclosed(t_patcherbrowsercontroller *x, object *view)
{
    close_kept(x);
    if (view)
        object_method(view, sym("commandupdate"));
}

void patcherbrowsercontroller_notify(t_patcherbrowsercontroller *x, symbol *, symbol *message, object *sender,
                                     void *data)
{
    const bool followed = sender && (sender == x->patcherview || sender == x->rootview);
    if (message == _common_symbols->s_free) {
        if (followed)
            follow(x, nullptr);
        else if (sender == reinterpret_cast<object *>(x->browser))
            keep(x, nullptr, nullptr);
    } else if (message == _common_symbols->s_attr_modified && data) {
        symbol *attribute = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        if (followed && attribute == _common_symbols->s_locked)
            apply_lock(x, x->pendingcommand);
        else if (sender == global_vorl() && attribute == gensym("activewindow"))
            follow_active_window(x);
    }
}

// The command is ticked while its browser is the window's open one.
void tick_open_command(object *view, symbol *command)
{
    static symbol *const getactivecommand = gensym("getactivecommand");
    vorl::views::PatcherWindowFrame *frame = frame_of(view);
    object *controller = frame ? frame->getBrowserController() : nullptr;
    const long barshown = frame && frame->getBrowserBarComponent() ? 1 : 0;
    auto *active = controller ? static_cast<symbol *>(object_method(controller, getactivecommand,
                                                                    reinterpret_cast<void *>(barshown)))
                              : nullptr;
    jmenu_command_setstate(command, active == command ? 1 : 0);
}

// A view shown without a window frame has no controller: its browser slides out and a second choice
// of its command closes it.
long show_without_frame(object *view, symbol *command)
{
    t_patcherbrowser *open = patcherbrowser_of(view);
    const bool same = open && patcherbrowser_getcategory(open) == command;
    if (open)
        patcherbrowser_close(open);
    return !same && patcherbrowser_open(view, command, false) ? 1 : 0;
}

}  // namespace

// A browse command chosen for a patcher view (its toolbar button or menu item): its browser opens, or
// closes when it is open.
long patcherview_browser(object *view, symbol *command, long, atom *, atom *)
{
    patcherbrowser_show(view, command);
    return 0;
}

// A browse command that puts things into the patcher can be chosen while the file database can be
// asked, in an unlocked view (or one that overrides its lock).
long patcherview_browser_unlocked_enable(object *view, symbol *command)
{
    static symbol *const overridelockedcommandenable = gensym("overridelockedcommandenable");
    tick_open_command(view, command);
    const bool usable = !patcherview_get_locked(view) || object_attr_getchar(view, overridelockedcommandenable);
    return usable && vorldb_getstate() != -1 ? 1 : 0;
}

long patcherview_browser_enable(object *view, symbol *command)
{
    tick_open_command(view, command);
    return vorldb_getstate() != -1 ? 1 : 0;
}

long patcherbrowser_show(object *view, symbol *command)
{
    if (!view || !command)
        return 0;
    patcherbrowser_classes_initclass();
    object *owner = patcherbrowser_owner(view, command);
    if (!owner)
        return 0;
    vorl::views::PatcherWindowFrame *frame = frame_of(view);
    auto *x = frame ? reinterpret_cast<t_patcherbrowsercontroller *>(frame->getBrowserController()) : nullptr;
    if (!x)
        return show_without_frame(view, command);
    if (x->busy)
        return 0;
    x->busy = 1;
    x->pendingcommand = command;
    last_commands()[patcherbrowser_classnamespace(view)] = command;
    // Opening the side bar frees the browser the controller held; its own run of the command waits for
    // this one (the busy mark).
    static symbol *const forcebrowserbar = gensym("forcebrowserbar");
    const bool forced = object_attr_get(owner, forcebrowserbar) && object_attr_getlong(owner, forcebrowserbar);
    if ((forced || !popups_allowed()) && !frame->getBrowserBarComponent())
        frame->setBrowserBarVisible(true);
    x->busy = 0;
    follow(x, view);
    if (t_patcherbrowser *current = x->browser; current && patcherbrowser_getcategory(current) == command) {
        // Chosen again: the command toggles its browser off, a docked one by closing the side bar.
        if (patcherbrowser_isdocked(current) && frame->getBrowserBarComponent())
            frame->setBrowserBarVisible(false);
        else
            close_kept(x);
        object_method(view, sym("commandupdate"));
        return 0;
    }
    // The browser replaced goes first: it takes its click screen and its entry for the view with it.
    close_kept(x);
    t_patcherbrowser *made = patcherbrowser_open(view, command, frame->getBrowserBarComponent() != nullptr);
    keep(x, made, command);
    object_method(view, sym("commandupdate"));
    return made ? 1 : 0;
}

void patcherbrowser_addbrowsecommand(symbol *command, bool unlocked)
{
    using vorl::as_method;
    vorlclass *views = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_patcherview);
    if (!views || !command || !command->name[0] || class_mess(views, command))
        return;
    class_addcommand(views, as_method(patcherview_browser),
                     unlocked ? as_method(patcherview_browser_unlocked_enable) : as_method(patcherview_browser_enable),
                     nullptr, command->name);
}

void patcherbrowser_initclass()
{
    if (s_class)
        return;
    using vorl::as_method;
    patcherbrowser_classes_initclass();
    for (const char *command : {"browser_objects", "browser_module", "browsecollections", "browsejoxadsp",
                                "browsejoxaplq", "browsejoxaop_dsp", "browsejoxaop_plq", "browsenolt"})
        patcherbrowser_addbrowsecommand(gensym(command), true);
    s_class = class_new("patcherbrowsercontroller", as_method(patcherbrowsercontroller_new),
                        as_method(patcherbrowsercontroller_free), sizeof(t_patcherbrowsercontroller), nullptr,
                        AT_VARARGS, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_getactivecommand), "getactivecommand", AT_DIRECT, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_browserbaropened), "browserbaropened", AT_DIRECT, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_browserbarclosed), "browserbarclosed", AT_DIRECT, 0);
    class_addmethod(s_class, as_method(patcherbrowsercontroller_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_class);
}
