// vorlwindowcontroller_commands.cpp: the console's commands (copy, clear, show only errors, time stamps,
// search rows, the command line, reveal, inspector...) with their enabling rules and check marks, and
// the controller's document messages (saving the shown rows as text).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/console/console_settings.h"
#include "app/console/object_reveal.h"
#include "app/console/postsource.h"
#include "app/console/vorlviewerbox.h"
#include "app/console/vorlwindow.h"
#include "app/console/vorlwindowcontroller_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"

namespace {

using vorl::as_method;

constexpr uint32_t kTextType = 0x54455854;  // 'TEXT'

// Comes back empty when the controller has no viewer, so callers test just for emptiness. A
// non-empty result therefore also proves that x->viewer is set, which delete_selected relies on.
std::vector<Postrow *> selected(t_vorlwindowcontroller *x)
{
    return x->viewer ? vorlviewerbox_makeselectedarray(x->viewer) : std::vector<Postrow *>{};
}

// The source of the first selected row while it lives and the console still tracks it.
object *selected_source(t_vorlwindowcontroller *x)
{
    const std::vector<Postrow *> rows = selected(x);
    return rows.empty() ? nullptr : vorl::console::postsource_object(rows.front()->source);
}

// Null while nothing is bound to the symbol, which command_views checks before asking for the
// active window.
object *vorl_object() { return static_cast<object *>(gensym("vorl")->thing); }

void delete_selected(t_vorlwindowcontroller *x)
{
    const std::vector<Postrow *> rows = selected(x);
    if (!rows.empty())
        vorlwindow_delete(x->viewer->console, rows);
}

void copy(t_vorlwindowcontroller *x) { vorlviewerbox_copyfromrows(selected(x)); }

// Goes from the console patcher to its first view and from there to the window. If any of the
// three is missing, the message is dropped silently.
void window_message(t_vorlwindowcontroller *x, const char *message)
{
    object *view = x->patcher ? jpatcher_get_firstview(x->patcher) : nullptr;
    object *window = view ? static_cast<object *>(object_method(view, gensym("getwind"))) : nullptr;
    if (window)
        object_method(window, gensym(message));
}

void toggle_showonlyerrors(t_vorlwindowcontroller *x)
{
    x->showonlyerrors = !x->showonlyerrors;
    if (x->viewer) {
        vorl::console::ViewerFilter &filter = x->viewer->model->filter();
        // The model's filter takes an int kind, not the flag itself: flag 1 gives 1, flag 0 gives
        // -1.
        const int kind = x->showonlyerrors ? 1 : -1;
        // The rows are rebuilt just when the kind differs, as the model may already be filtered
        // this way; the viewer refresh below runs in either case.
        if (filter.kind != kind) {
            filter.kind = kind;
            x->viewer->model->updateData();
        }
        vorlwindowcontroller_refreshviewer(x);
    }
    // The setting follows the stand-alone console alone. Toggling in a sidebar changes that
    // controller's own flag and leaves the saved preference as it is.
    if (x == vorlwindowcontroller_standalone())
        vorl::console::console_settings().showonlyerrors = x->showonlyerrors;
}

void toggle_showtimestamps(t_vorlwindowcontroller *x)
{
    x->showtimestamps = !x->showtimestamps;
    // The flag is a char and the model answers a bool, hence the cast. When both already agree,
    // neither the refresh nor the repaint is needed.
    if (x->viewer && x->viewer->model->getShowTimes() != static_cast<bool>(x->showtimestamps)) {
        x->viewer->model->setShowTimes(x->showtimestamps);
        vorlwindowcontroller_refreshviewer(x);
        if (auto *component = vorlviewerbox_component(x->viewer))
            component->repaint();
    }
    if (x == vorlwindowcontroller_standalone())
        vorl::console::console_settings().showtimestamps = x->showtimestamps;
}

void toggle_now(t_vorlwindowcontroller *x)
{
    // Scrolling happens on switching on, to catch up with the newest rows at once; switching off
    // leaves the list where it is.
    x->now = !x->now;
    if (x->now && x->viewer)
        object_method(x->viewer, gensym("scrolltoend"));
}

void toggle_followsidebarpatcher(t_vorlwindowcontroller *x)
{
    x->followsidebarpatcher = !x->followsidebarpatcher;
    if (!x->rootpatcherview || !x->viewer)
        return;
    // The filter follows the tab currently in front in the root view, so the patcher is asked for
    // anew here and not taken from a stored field.
    object *tab = static_cast<object *>(object_method(x->rootpatcherview, gensym("currenttabpatcherview")));
    object *patcher = tab ? patcherview_get_patcher(tab) : nullptr;
    if (!patcher)
        return;
    // A null sidebar patcher takes this restriction off. The model must rebuild its rows after the
    // filter changes and before the viewer is refreshed, or the old rows would stay on show.
    x->viewer->model->filter().sidebar = x->followsidebarpatcher ? patcher : nullptr;
    x->viewer->model->updateData();
    vorlwindowcontroller_refreshviewer(x);
}

void reveal(t_vorlwindowcontroller *x)
{
    if (x->viewer)
        vorlviewerbox_reveal(x->viewer);
}

// The views the inspector command works in: the command target of the active window and its root view.
struct CommandViews {
    // Either pointer may be null. The root stays null when there is no target or the target has no
    // "rootpatcherview" method, so users test both.
    object *target = nullptr;
    object *root = nullptr;
};
CommandViews command_views()
{
    CommandViews v;
    object *vorl = vorl_object();
    object *active = vorl ? object_attr_getobj(vorl, gensym("activewindow")) : nullptr;
    v.target = active ? object_attr_getobj(active, gensym("commandtarget")) : nullptr;
    // The lookup with zgetfn comes first because the command target can be an object that does not
    // know this message.
    if (v.target && zgetfn(v.target, gensym("rootpatcherview")))
        v.root = static_cast<object *>(object_method(v.target, gensym("rootpatcherview")));
    return v;
}

void inspect(t_vorlwindowcontroller *x)
{
    const CommandViews v = command_views();
    // A target that is its own root view counts as the stand-alone case. The null test matters:
    // with no target both pointers are null and would compare equal.
    const bool standalone = v.target && v.target == v.root;
    // A selection is handled completely in this branch. If its source has gone, the command does
    // nothing and does not fall through to the inspector request without a box.
    if (!selected(x).empty()) {
        object *source = selected_source(x);
        if (!source)
            return;
        if (standalone) {
            // The call takes a count and an array; the address of the local serves as an array of
            // one.
            object_inspect(1, &source);
        } else if (v.root) {
            object *box = nullptr;
            object_obex_lookup(source, gensym("#B"), &box);
            object_method(v.root, gensym("inspector"), box);
        }
        return;
    }
    if (!standalone && v.root)
        object_method(v.root, gensym("inspector"));
}

// The controller argument is ignored: the sidebar is found through the active window's command
// target, the same way inspect finds its view.
void closesidebar(t_vorlwindowcontroller *)
{
    if (object *root = command_views().root)
        object_method(root, gensym("closesidebar"));
}

// Works on the one global console, so the result is the same whichever controller runs it.
void clearall(t_vorlwindowcontroller *)
{
    if (t_vorlwindow *console = vorlwindow_global())
        object_method(console, gensym("clear"));
}

void selectall(t_vorlwindowcontroller *x)
{
    auto *component = x->viewer ? vorlviewerbox_component(x->viewer) : nullptr;
    // The range includes both ends, so 5 rows select 0 to 4; with no rows the end would be -1,
    // hence the test. The final true tells the JUCE list box not to scroll to the selection.
    if (component && component->model().getNumRows() > 0)
        component->list().selectRangeOfRows(0, component->model().getNumRows() - 1, true);
}

void addsearchrow(t_vorlwindowcontroller *x) { vorlwindowcontroller_insertsearchrow(x, nullptr); }
// For commands that exist for their enabled state or check mark; running them has no effect.
void nothing(t_vorlwindowcontroller *) {}

using Action = void (*)(t_vorlwindowcontroller *);
using Rule = bool (*)(t_vorlwindowcontroller *);

bool always(t_vorlwindowcontroller *) { return true; }
bool has_selection(t_vorlwindowcontroller *x) { return !selected(x).empty(); }
// Exactly one row is required because selected_source looks at the first row and would ignore the
// others.
bool can_reveal(t_vorlwindowcontroller *x) { return selected(x).size() == 1 && selected_source(x); }
bool can_inspect(t_vorlwindowcontroller *x)
{
    const CommandViews v = command_views();
    if (!v.target)
        return false;
    // When the target is not the root view, the command is enabled even without a selection, since
    // inspect then addresses the root view. Otherwise it needs one selected row whose source is
    // still alive.
    return v.target != v.root || can_reveal(x);
}
bool has_focus(t_vorlwindowcontroller *x)
{
    return x->patcherview && zgetfn(x->patcherview, gensym("hasfocus")) &&
           object_method(x->patcherview, gensym("hasfocus"));
}

// One entry holds everything about a command: the name it is registered under, what it runs, when
// it is enabled and what its check mark shows.
struct Command {
    const char *name;
    Action action;
    Rule enabled;
    // A pointer to member, not to a value, so that the one shared table can read the flag of
    // whichever controller is asked.
    char t_vorlwindowcontroller::*check;  // the flag the check mark shows, or null
    Rule checked;                          // a check mark that is not a flag, or null
};

// Cut copies before it deletes, because both steps read the current selection. Names must be
// unique: find_command returns the first match.
const Command kCommands[] = {
    {"cut", [](t_vorlwindowcontroller *x) { copy(x), delete_selected(x); }, has_selection, nullptr, nullptr},
    {"copy", copy, has_selection, nullptr, nullptr},
    {"clr", delete_selected, has_selection, nullptr, nullptr},
    {"selectall", selectall, always, nullptr, nullptr},
    {"windsaveas", [](t_vorlwindowcontroller *x) { window_message(x, "saveas"); }, always, nullptr, nullptr},
    {"windsave", [](t_vorlwindowcontroller *x) { window_message(x, "save"); }, always, nullptr, nullptr},
    {"showonlyerrors", toggle_showonlyerrors, always, &t_vorlwindowcontroller::showonlyerrors, nullptr},
    {"reveal", reveal, can_reveal, nullptr, nullptr},
    {"dialog", inspect, can_inspect, nullptr, nullptr},
    {"vorlclearall", clearall, always, nullptr, nullptr},
    {"closesidebar", closesidebar, always, nullptr, nullptr},
    {"sidebarpatchervorlwindow", toggle_followsidebarpatcher, always, &t_vorlwindowcontroller::followsidebarpatcher,
     nullptr},
    {"sidebarsearchbarenabler", nothing, always, nullptr, nullptr},
    {"titleenabler", nothing, always, nullptr, has_focus},
    {"addsearchrow", addsearchrow, always, nullptr, nullptr},
    {"now", toggle_now, always, &t_vorlwindowcontroller::now, nullptr},
    {"showtimestamps", toggle_showtimestamps, always, &t_vorlwindowcontroller::showtimestamps, nullptr},
    {"showrepl", vorl::console::controller_showrepl, always, &t_vorlwindowcontroller::showrepl, nullptr},
};

const Command *find_command(symbol *message)
{
    for (const Command &c : kCommands)
        if (message && std::strcmp(c.name, message->name) == 0)
            return &c;
    return nullptr;
}

// Shared by all commands, told apart by the message name. It does not test the enabling rule
// itself, and answers 1 for an unknown name too.
long run_command(t_vorlwindowcontroller *x, symbol *message, long, atom *, atom *)
{
    if (const Command *c = find_command(message))
        c->action(x);
    return 1;
}

// Also sets the check mark as a side effect. For "now" with x->now at 1, the state becomes 1
// through the flag and the result is 1 from its rule; "titleenabler" has no flag, so has_focus
// supplies the state.
long command_enabled(t_vorlwindowcontroller *x, symbol *message)
{
    const Command *c = find_command(message);
    if (!c)
        return 0;
    if (c->check)
        jmenu_command_setstate(message, x->*(c->check) ? 1 : 0);
    else if (c->checked)
        jmenu_command_setstate(message, c->checked(x) ? 1 : 0);
    return c->enabled(x) ? 1 : 0;
}

long controller_updatecommand(t_vorlwindowcontroller *x, symbol *command, long *enabled)
{
    // Set to 1 whatever the command is; the answer from the command's own rule travels in the
    // return value.
    if (enabled)
        *enabled = 1;
    return object_commandenabled(x, command);
}

long controller_saveto(t_vorlwindowcontroller *x, const char *filename, short path)
{
    std::vector<Postrow *> shown;
    if (x->viewer)
        shown.assign(x->viewer->model->rows().begin(), x->viewer->model->rows().end());
    const std::string text = vorlwindow_gettext(shown);
    sysfile_handle file = nullptr;
    // The order of the tests matters: the file is created last, so an empty text or a missing name
    // leaves no file behind. The result is 0 in these cases as well.
    if (text.empty() || !filename || path_createsysfile(filename, path, kTextType, &file) != 0)
        return 0;
    // Passed by address, as sysfile_write reads the byte count through the pointer. The
    // terminating null is not counted.
    uint64_t count = text.size();
    sysfile_write(file, &count, text.data());
    sysfile_close(file);
    return 0;
}

long controller_caninspect(t_vorlwindowcontroller *) { return 1; }

long controller_gettypelist(t_vorlwindowcontroller *x, long *count, uint32_t **types)
{
    if (!x || !count || !types)
        return -1;
    // Static because the caller keeps a pointer to it after this call returns.
    static uint32_t text_type = kTextType;
    *count = 1;
    *types = &text_type;
    return 0;
}

long controller_getdefext(t_vorlwindowcontroller *x, char *ext)
{
    if (!x || !ext)
        return -1;
    // Writes five bytes with the terminating null, so the caller's buffer must have room for them.
    std::strcpy(ext, ".txt");
    return 0;
}

long controller_getdeftype(t_vorlwindowcontroller *x, uint32_t *type)
{
    if (!x || !type)
        return -1;
    *type = kTextType;
    return 0;
}

void controller_refreshcommands(t_vorlwindowcontroller *x)
{
    if (object *view = x->patcher ? jpatcher_get_firstview(x->patcher) : nullptr)
        object_method(view, gensym("commandupdate"));
}

void controller_performsearch(t_vorlwindowcontroller *x, symbol *text)
{
    if (!x->viewer)
        return;
    x->viewer->model->setTextFilter(text ? text->name : "");
    vorlwindowcontroller_refreshviewer(x);
}

// Yields at most one box, that of the first selected row. It answers -1 when nothing is selected,
// the source has gone or it has no box.
long selectedboxes_get(t_vorlwindowcontroller *x, void *, long *ac, atom **av)
{
    object *source = selected_source(x);
    // Starts null so that a missing source and a failed lookup end in the same test below.
    object *box = nullptr;
    if (source)
        object_obex_lookup(source, gensym("#B"), &box);
    if (!box)
        return -1;
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return -1;
    atom_setobj(*av, box);
    return 0;
}

}  // namespace

namespace vorl::console {

// Every table entry is registered with the same two handlers, which find their entry again by
// name. A new command thus needs just a row in kCommands.
void controller_add_commands(vorlclass *c)
{
    for (const Command &command : kCommands)
        class_addcommand(c, as_method(run_command), as_method(command_enabled), nullptr, command.name);
    class_addmethod(c, as_method(controller_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_addmethod(c, as_method(controller_saveto), "saveto", AT_DIRECT, 0);
    class_addmethod(c, as_method(controller_caninspect), "caninspect", AT_DIRECT, 0);
    class_addmethod(c, as_method(controller_gettypelist), "gettypelist", AT_DIRECT, 0);
    class_addmethod(c, as_method(controller_getdefext), "getdefext", AT_DIRECT, 0);
    class_addmethod(c, as_method(controller_getdeftype), "getdeftype", AT_DIRECT, 0);
    class_addmethod(c, as_method(controller_refreshcommands), "refreshcommands", AT_DIRECT, 0);
    class_addmethod(c, as_method(controller_performsearch), "performsearch", AT_DIRECT, 0);
    // The attribute has a getter and no setter of its own.
    class_addattr(c, static_cast<object *>(attribute_new("selectedboxes", gensym("object"), 0,
                                                         as_method(selectedboxes_get), nullptr)));
}

}  // namespace vorl::console
