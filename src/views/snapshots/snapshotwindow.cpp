// snapshotwindow.cpp: the snapshot window: its patcher and list view, following the active window and
// the target view's selection, its title, and the snapshot commands sent to the shown object (the
// undoable ones inside the snapshot user-action context).
#include "views/snapshots/snapshotwindow.h"

#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatchercontroller_snapshots.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/localize.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace vv = vorl::views;

// Null until snapshotwindow_initclass() has finished; window_new() makes no window before that.
vorlclass *g_snapshotwindow_class = nullptr;
// One switch for all snapshot windows: whether a sidebar shows the patcher's own snapshots while
// no box is selected.
bool g_show_patcher_snapshots = false;

constexpr double kRect[4] = {600, 100, 250, 600};

symbol *sym(const char *name) { return gensym(name); }

object *listview_object(t_snapshotwindow *x) { return x->listview ? &x->listview->box.b_ob : nullptr; }

// Gives -1 without a list view. The commands treat any negative value as no selection.
long selected(t_snapshotwindow *x)
{
    return x->listview ? object_attr_getlong(listview_object(x), sym("selectedsnapshot")) : -1;
}

// Detaches and clears in one step, so the field can't keep pointing to an object the window no
// longer hears from. It does nothing for a null field and can be called twice.
void forget(t_snapshotwindow *x, object *&field)
{
    if (field)
        object_detach_byptr(&x->ob, field);
    field = nullptr;
}

void settitle(t_snapshotwindow *x)
{
    if (!x->patcher)
        return;
    char title[512];
    object *shown = x->snapshotobject;
    if (!shown) {
        sprintf_tr(title, sizeof title, "snapshots");
    } else {
        char name[256] = "";
        if (object_classname(shown) == _common_symbols->s_jpatcher) {
            std::snprintf(name, sizeof name, "patcher");
        } else if (method helpname = zgetfn(shown, sym("helpname"))) {
            // The method writes the name into the buffer and is given no size, so the name has to
            // fit into 256 bytes with its closing zero.
            vorl::as_fn<void (*)(object *, char *)>(helpname)(shown, name);
            name[sizeof name - 1] = 0;
        }
        // The class name steps in when the object has no such method or the method left the name
        // empty. A shown patcher takes the first branch and reads "patcher snapshots".
        if (!name[0])
            std::snprintf(name, sizeof name, "%s", object_classname(shown)->name);
        sprintf_tr(title, sizeof title, "%s snapshots", name);
    }
    object_attr_setsym(x->patcher, _common_symbols->s_title, gensym(title));
}

// The place where a new shown object is taken on: the old one is detached, the new one attached,
// and the list view, the title and the listeners of this window are brought into line. Null is
// allowed and empties the view. There is no shortcut for the same object, so a repeated call
// passes it to the list view again.
void setsnapshotobject(t_snapshotwindow *x, object *shown)
{
    forget(x, x->snapshotobject);
    x->snapshotobject = shown;
    if (shown)
        object_attach_byptr_register(&x->ob, shown, _common_symbols->s_nobox);
    if (x->listview)
        object_attr_setobj(listview_object(x), sym("refobject"), shown);
    settitle(x);
    object_notify(&x->ob, sym("updateautosavesnapshotstate"), nullptr);
}

// The list view fills the window's view.
void fit_listview(t_snapshotwindow *x)
{
    // The third and fourth values are the view's width and height. A view rect of 600, 100, 250,
    // 600 gives the list 0, 0, 250, 600, because the box lies in the view's own coordinates.
    double r[4] = {};
    if (!x->listview || !x->patcherview || object_attr_getdouble_array(x->patcherview, sym("rect"), 4, r) != 4)
        return;
    t_rect whole{0, 0, r[2], r[3]};
    jbox_set_rect_for_view(&x->listview->box, x->patcherview, &whole);
}

// Asks in two steps: the object must have the method, and the method must answer other than zero.
// Null is answered with false.
bool can_snapshot(object *o)
{
    return o && zgetfn(o, sym("cansnapshot")) && object_method(o, sym("cansnapshot")) != nullptr;
}

// A window of its own keeps the object it was made for: only a sidebar window follows a selection.
void checkselection(t_snapshotwindow *x)
{
    if (!x->patcherview || !x->host)
        return;
    object *found = nullptr;
    long count = 0;
    atom *boxes = nullptr;
    if (x->targetview)
        object_attr_getvalueof(x->targetview, sym("selectedboxes"), &count, &boxes);
    // Exactly one selected box is shown, if it can take snapshots. With none selected the patcher
    // may be shown instead. Two or more, or a single box that can't take snapshots, leave nothing
    // found and empty the list.
    if (count == 1) {
        object *o = jbox_get_object(static_cast<t_jbox *>(atom_getobj(boxes)));
        if (can_snapshot(o))
            found = o;
    } else if (count == 0 && g_show_patcher_snapshots && x->targetview) {
        // The outermost view's patcher is preferred, so a selection cleared inside a nested
        // patcher still shows the snapshots of the whole. Without such a view the target's own
        // patcher is used.
        object *root = object_attr_getobj(x->targetview, sym("rootpatcherview"));
        object *p = object_attr_getobj(root ? root : x->targetview, _common_symbols->s_patcher);
        if (p && object_getmethod_object(p, sym("cansnapshot")))
            found = p;
    }
    // The array of boxes was allocated for this call and is released once the box has been read.
    // It is still null when there was no target view.
    sysmem_freeptr(boxes);
    // A rename in place of the object shown goes on.
    if (found == x->snapshotobject && x->listview && x->listview->rowtoedit != -1)
        return;
    setsnapshotobject(x, found);
    fit_listview(x);
}

void activewindow(t_snapshotwindow *x)
{
    if (!x->host || !x->vorlobject)
        return;
    // Only the window that holds this sidebar matters; another window becoming active leaves the
    // shown object as it is.
    object *active = object_attr_getobj(x->vorlobject, sym("activewindow"));
    if (!active || active != x->holderwindow)
        return;
    object *assoc = zgetfn(active, sym("getassoc")) ? static_cast<object *>(object_method(active, sym("getassoc")))
                                                    : nullptr;
    // If the active view is the sidebar's own or the one already followed, the target stays, so a
    // click into the snapshot list does not lose it.
    if (assoc && (assoc == x->patcherview || assoc == x->targetview))
        return;
    forget(x, x->targetview);
    // The host writes its current tab's view through the pointer. A null result is kept as no
    // target, and checkselection() then finds nothing to show.
    void *tab = nullptr;
    object_method(x->host, sym("currenttabpatcherview"), &tab);
    x->targetview = static_cast<object *>(tab);
    if (x->targetview)
        object_attach_byptr_register(&x->ob, x->targetview, _common_symbols->s_nobox);
    checkselection(x);
}

// Builds the patcher with the list view as a box inside it. The patcher owns that box, so the
// window keeps a plain pointer to it and clears that pointer whenever the patcher goes.
void makepatcher(t_snapshotwindow *x)
{
    _jpatcher *p = jpatcher_new_sprintf(
        "@defrect %.6f %.6f %.6f %.6f @title snapshots @presentation 0 @noedit 1 @toolbarid snapshots", kRect[0],
        kRect[1], kRect[2], kRect[3]);
    if (!p)
        return;
    x->patcher = &p->p_ob;
    jcolor_linkcolor(x->patcher, sym("inspector_background"), sym("locked_bgcolor"));
    object_attr_setchar(x->patcher, sym("locked"), 1);
    object_attr_setchar(x->patcher, sym("enablehscroll"), 0);
    object_attr_setchar(x->patcher, sym("enablevscroll"), 0);
    object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
    if (t_jbox *box = newobject_sprintf(p, "@vorlclass snapshotlistview @patching_rect %.2f %.2f %.2f %.2f", kRect[0],
                                        kRect[1], kRect[2], kRect[3])) {
        x->listview = reinterpret_cast<t_snapshotlistview *>(box);
        // The window becomes the list view's owner, which is how the view's commands reach the
        // methods registered at the end of the class setup.
        object_attr_setobj(listview_object(x), _common_symbols->s_owner, &x->ob);
    }
}

object *makepatcherview(t_snapshotwindow *x, long withempty)
{
    if (x->patcherview) {
        // The pointer is saved because forget() clears the field. Detaching before the free means
        // the window gets no notice of a view it is replacing itself.
        object *old = x->patcherview;
        forget(x, x->patcherview);
        object_free(old);
    }
    if (!x->patcher)
        return nullptr;
    atom args[2];
    atom_setobj(args, x->patcher);
    atom_setsym(args + 1, _common_symbols->s_empty);
    x->patcherview = static_cast<object *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_patcherview, withempty ? 2 : 1, args));
    if (x->patcherview) {
        object_attach_byptr_register(&x->ob, x->patcherview, _common_symbols->s_nobox);
        object_attr_setobj(x->patcherview, _common_symbols->s_owner, &x->ob);
    }
    return x->patcherview;
}

// Makes a sidebar window when a host is given and a window of its own otherwise. The patcher and
// its list view come first, then the shown object, then the view that displays them.
void *window_new(object *shown, object *host)
{
    if (!g_snapshotwindow_class)
        return nullptr;
    auto *x = static_cast<t_snapshotwindow *>(object_alloc(g_snapshotwindow_class));
    if (!x)
        return nullptr;
    // The fields are cleared before anything is built, because forget() and the steps below decide
    // by whether they are null.
    x->patcher = x->patcherview = x->host = x->holderwindow = x->targetview = x->snapshotobject = nullptr;
    x->listview = nullptr;
    x->dragging = 0;
    x->vorlobject = static_cast<object *>(sym("vorl")->thing);
    makepatcher(x);
    setsnapshotobject(x, shown);
    x->host = host;
    if (host) {
        makepatcherview(x, 0);
        // The holder is kept because activewindow() compares it with the active window, and
        // without a match no target is followed.
        x->holderwindow = static_cast<object *>(object_method(host, sym("getholder")));
        object_method(host, sym("setdocwindowview"), x->patcherview);
    } else {
        makepatcherview(x, 1);
        if (x->patcher)
            object_method(x->patcher, _common_symbols->s_vis);
    }
    fit_listview(x);
    if (x->vorlobject)
        object_attach_byptr_register(&x->ob, x->vorlobject, _common_symbols->s_nobox);
    // Comes last, when the view and the holder are known. In a sidebar it may replace the object
    // passed in by the one selected; without a host it returns at once.
    activewindow(x);
    return x;
}

// Each object is detached before it is freed, so no free notice comes back into a half-dismantled
// window. The view goes before the patcher it displays, and the list view goes with the patcher.
void window_free(t_snapshotwindow *x)
{
    forget(x, x->vorlobject);
    forget(x, x->targetview);
    forget(x, x->snapshotobject);
    object *view = x->patcherview;
    forget(x, x->patcherview);
    if (view)
        object_free(view);
    object *patcher = x->patcher;
    forget(x, x->patcher);
    x->listview = nullptr;
    if (patcher)
        object_free(patcher);
}

long window_notify(t_snapshotwindow *x, symbol *, symbol *message, void *sender, void *data)
{
    auto *from = static_cast<object *>(sender);
    // The attribute's name is read only for a change of attribute that carries data; otherwise it
    // stays null and the comparisons below fail.
    symbol *attr = message == _common_symbols->s_attr_modified && data ? attr_getname(static_cast<_attr *>(data))
                                                                       : nullptr;
    if (message == _common_symbols->s_free) {
        // The window does not outlive its patcher. The fields are cleared before the window frees
        // itself, so window_free() finds nothing left to free a second time, and x must not be
        // used after this branch.
        if (from == x->patcher) {
            forget(x, x->patcher);
            forget(x, x->patcherview);
            x->listview = nullptr;
            object_free(&x->ob);
        } else if (from == x->patcherview) {
            forget(x, x->patcherview);
        } else if (from == x->targetview) {
            forget(x, x->targetview);
        } else if (from == x->snapshotobject) {
            forget(x, x->snapshotobject);
            // The list view holds its own pointer to the shown object, so it has to be told as
            // well.
            if (x->listview)
                object_attr_setobj(listview_object(x), sym("refobject"), nullptr);
        } else if (from == x->vorlobject) {
            forget(x, x->vorlobject);
        }
        return 0;
    }
    if (from == x->vorlobject && attr == sym("activewindow")) {
        activewindow(x);
    } else if (from == x->patcherview && attr == sym("rect")) {
        fit_listview(x);
    } else if (from == x->targetview) {
        if (message == sym("startdrag")) {
            // While a drag goes on in the target view, changes of the selection are left alone.
            // The one check at its end takes the final selection.
            x->dragging = 1;
        } else if (message == sym("enddrag")) {
            x->dragging = 0;
            checkselection(x);
        } else if (attr == sym("selectedboxes") && !x->dragging) {
            checkselection(x);
        }
    } else if (from == x->snapshotobject && (attr == sym("snapshotvalid") || message == sym("snapshotlistchanged"))) {
        // The list or the state of the shown object changed. The check normally finds the same
        // object and passes it to the list view again, unless a rename is under way.
        checkselection(x);
    }
    return 0;
}

// Commands.

bool ready(t_snapshotwindow *x) { return x->snapshotobject && x->listview; }

// Sends directly to the object, without the undo context. Restoring and exporting go this way, and
// so does naming the current snapshot.
void send_index(t_snapshotwindow *x, const char *message, long index)
{
    atom a;
    atom_setlong(&a, index);
    object_method_typed(x->snapshotobject, sym(message), 1, &a, nullptr);
}

long closesidebar(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    if (x->targetview)
        object_method(x->targetview, sym("closesidebar"));
    return 0;
}

long none(t_snapshotwindow *, symbol *, long, atom *, atom *) { return 0; }
long always(t_snapshotwindow *, symbol *) { return 1; }

long titleenabler_enable(t_snapshotwindow *x, symbol *command)
{
    jmenu_command_setstate(command, x->patcherview && object_method(x->patcherview, sym("hasfocus")) ? 1 : 0);
    return 1;
}

long patchersnapshots(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    g_show_patcher_snapshots = !g_show_patcher_snapshots;
    checkselection(x);
    return 0;
}

long patchersnapshots_enable(t_snapshotwindow *, symbol *command)
{
    jmenu_command_setstate(command, g_show_patcher_snapshots ? 1 : 0);
    return 1;
}

long restore(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    if (ready(x) && selected(x) >= 0)
        send_index(x, "restore", selected(x));
    return 0;
}

long take(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    const long index = ready(x) ? selected(x) : -1;
    if (index < 0)
        return 0;
    atom a;
    atom_setlong(&a, index);
    // Taking the snapshot is undoable. Making it the current one is a separate message outside
    // that context.
    vv::snapshot_user_action(x->snapshotobject, sym("snapshot"), 1, &a);
    send_index(x, "setcurrentsnapshot", index);
    return 0;
}

long add_one(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    if (!ready(x))
        return 0;
    // The last selected row and not the selection is used, because it survives a click on
    // "New...". The object proposes a name from it.
    const long last = object_attr_getlong(listview_object(x), sym("lastselectedrow"));
    auto *name = static_cast<symbol *>(
        object_method(x->snapshotobject, sym("proposename"), reinterpret_cast<void *>(last)));
    atom args[2];
    // The count is the index just past the last snapshot: with three snapshots, 0 to 2, the new
    // one is added at 3.
    atom_setlong(args, vv::snapshot_count(x->snapshotobject));
    atom_setsym(args + 1, name ? name : _common_symbols->s_empty);
    vv::snapshot_user_action(x->snapshotobject, sym("addsnapshot"), 2, args);
    // Read after the adding, so the row selected is the one the object now calls current.
    object_attr_setlong(listview_object(x), sym("selectedsnapshot"), vv::snapshot_current(x->snapshotobject));
    return 0;
}

long editsnapshot(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    if (ready(x) && selected(x) >= 0)
        object_attr_setlong(listview_object(x), sym("rowtoedit"), selected(x));
    return 0;
}

long toggleembed(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    const long index = ready(x) ? selected(x) : -1;
    if (index < 0)
        return 0;
    const bool embedded =
        object_method(x->snapshotobject, sym("getembedsnapshot"), reinterpret_cast<void *>(index)) != nullptr;
    atom args[2];
    atom_setlong(args, index);
    atom_setlong(args + 1, embedded ? 0 : 1);
    // The embed flag is set without the undo context, the same way as a click on the circle in the
    // list.
    object_method_typed(x->snapshotobject, sym("setembedsnapshot"), 2, args, nullptr);
    return 0;
}

long deletesnapshot(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    const long index = ready(x) ? selected(x) : -1;
    if (index < 0)
        return 0;
    // The index is read once, before the message, because the deletion may change the selection.
    atom a;
    atom_setlong(&a, index);
    vv::snapshot_user_action(x->snapshotobject, sym("deletesnapshot"), 1, &a);
    return 0;
}

long exportall(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    if (ready(x))
        object_method(x->snapshotobject, sym("exportallsnapshots"));
    return 0;
}

long exportone(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    if (ready(x) && selected(x) >= 0)
        send_index(x, "exportsnapshot", selected(x));
    return 0;
}

long importall(t_snapshotwindow *x, symbol *, long, atom *, atom *)
{
    if (ready(x))
        object_method(x->snapshotobject, sym("importsnapshots"));
    return 0;
}

long with_selection(t_snapshotwindow *x, symbol *) { return ready(x) && selected(x) >= 0 ? 1 : 0; }
long with_object(t_snapshotwindow *x, symbol *) { return ready(x) ? 1 : 0; }
long with_snapshots(t_snapshotwindow *x, symbol *) { return ready(x) && vv::snapshot_count(x->snapshotobject) > 0; }
// Asks the object again each time, so a change in what it can do shows up in the command without a
// new selection.
long can_add(t_snapshotwindow *x, symbol *) { return ready(x) && can_snapshot(x->snapshotobject) ? 1 : 0; }

// The followed view's patcher comes first. The result is null when neither a view nor a shown
// object leads to a patcher, and the callers test for that.
object *controller_of(t_snapshotwindow *x)
{
    object *p = x->targetview ? object_attr_getobj(x->targetview, _common_symbols->s_patcher) : nullptr;
    if (!p && x->snapshotobject) {
        // A window of its own: the shown object's patcher, or the shown patcher itself.
        if (object_classname(x->snapshotobject) == _common_symbols->s_jpatcher)
            p = x->snapshotobject;
        else
            object_obex_lookup(x->snapshotobject, _common_symbols->s_pound_P, &p);
    }
    return p ? jpatcher_get_controller(p) : nullptr;
}

// The command's symbol, "undo" or "redo", is itself the message to the controller. Which edit it
// replays is not examined here; replay_enable() does that.
long replay(t_snapshotwindow *x, symbol *command, long, atom *, atom *)
{
    if (object *controller = controller_of(x))
        object_method(controller, command);
    return 0;
}

// Enabled only while the step next in line belongs to the snapshot list. Otherwise undo in this
// window could reverse some other edit of the patcher.
long replay_enable(t_snapshotwindow *x, symbol *command)
{
    object *controller = controller_of(x);
    const bool undo = command == sym("undo");
    return controller && object_method(controller, sym(undo ? "canundo" : "canredo")) &&
                   static_cast<symbol *>(object_method(controller, sym(undo ? "topundocategory" : "topredocategory"))) ==
                       sym("snapshotlist")
               ? 1
               : 0;
}

// Methods.

long getautosavesnapshotstate(t_snapshotwindow *x)
{
    return x->snapshotobject ? object_attr_getlong(x->snapshotobject, sym("autosavesnapshot")) : 0;
}

void setautosavesnapshotstate(t_snapshotwindow *x, long value)
{
    if (!x->snapshotobject)
        return;
    // With a followed view the change goes through that patcher's controller. A window of its own
    // sets the attribute on the object directly, as does a view that has no controller.
    object *controller = x->targetview ? controller_of(x) : nullptr;
    if (controller)
        jpatchercontroller_autosavesnapshot(controller, x->snapshotobject, static_cast<char>(value));
    else
        object_attr_setlong(x->snapshotobject, sym("autosavesnapshot"), value);
}

// Hides a single command, the switch for patcher snapshots, while the shown object is something
// other than a patcher. With a patcher or nothing shown it stays visible.
long toolbarcommandvisible(t_snapshotwindow *x, symbol *command)
{
    return command == sym("sidebarpatchersnapshots") && x->snapshotobject &&
                   object_classname(x->snapshotobject) != _common_symbols->s_jpatcher
               ? 0
               : 1;
}

// Each command is reported as visible; the return value tells whether it is enabled. The caller
// may pass null if visibility is of no interest.
long updatecommand(t_snapshotwindow *x, symbol *command, long *visible)
{
    if (visible)
        *visible = 1;
    return object_commandenabled(&x->ob, command);
}

// The list view sends this on changes of its selection, because several commands are enabled by
// the selected row.
void refreshcommands(t_snapshotwindow *x)
{
    if (object *view = x->patcher ? jpatcher_get_firstview(x->patcher) : nullptr)
        object_method(view, sym("commandupdate"));
}

// These two give the list view's plain messages the form of commands. The null and zero arguments
// are fine because neither command reads them.
void window_doubleclicked(t_snapshotwindow *x) { restore(x, nullptr, 0, nullptr, nullptr); }
void deleteselected(t_snapshotwindow *x) { deletesnapshot(x, nullptr, 0, nullptr, nullptr); }

}  // namespace

bool vorl::views::snapshotwindow_showspatchersnapshots() { return g_show_patcher_snapshots; }

void snapshotwindow_initclass()
{
    if (g_snapshotwindow_class)
        return;
    // The list view's class is registered first, since makepatcher() creates a box of that class
    // by name.
    snapshotlistview_initclass();
    vorlclass *c = class_new("snapshotwindow", as_method(window_new), as_method(window_free), sizeof(t_snapshotwindow),
                             nullptr, AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("patcherview", _common_symbols->s_object, 0, nullptr,
                                                           nullptr, offsetof(t_snapshotwindow, patcherview))));
    // The list view calls some of these by name, such as "refreshcommands" and
    // "deleteselectedsnapshot", so a name changed here must change there too.
    const std::pair<method, const char *> methods[] = {
        {as_method(window_notify), "notify"},
        {as_method(makepatcherview), "makepatcherview"},
        {as_method(getautosavesnapshotstate), "getautosavesnapshotstate"},
        {as_method(setautosavesnapshotstate), "setautosavesnapshotstate"},
        {as_method(toolbarcommandvisible), "toolbarcommandvisible"},
        {as_method(updatecommand), "updatecommand"},
        {as_method(refreshcommands), "refreshcommands"},
        {as_method(window_doubleclicked), "doubleclicked"},
        {as_method(deleteselected), "deleteselectedsnapshot"},
    };
    for (const auto &[fn, name] : methods)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // Each entry pairs a command with the function that decides whether it is enabled. The two
    // with an empty action exist for their state alone. Undo and redo share both functions, which
    // tell them apart by the command symbol.
    const struct {
        const char *name;
        method run;
        method enabled;
    } commands[] = {
        {"closesidebar", as_method(closesidebar), as_method(always)},
        {"titleenabler", as_method(none), as_method(titleenabler_enable)},
        {"sidebarpatchersnapshots", as_method(patchersnapshots), as_method(patchersnapshots_enable)},
        {"snapshotwindowrestore", as_method(restore), as_method(with_selection)},
        {"snapshotwindowsnapshot", as_method(take), as_method(with_selection)},
        {"snapshotwindowaddsnapshot", as_method(add_one), as_method(can_add)},
        {"snapshotwindoweditsnapshot", as_method(editsnapshot), as_method(with_selection)},
        {"snapshotwindowtoggleembedsnapshot", as_method(toggleembed), as_method(with_selection)},
        {"snapshotwindowdeletesnapshot", as_method(deletesnapshot), as_method(with_selection)},
        {"exportallsnapshots", as_method(exportall), as_method(with_snapshots)},
        {"exportsnapshot", as_method(exportone), as_method(with_selection)},
        {"importsnapshots", as_method(importall), as_method(with_object)},
        {"autosavesnapshotenabler", as_method(none), as_method(with_object)},
        {"undo", as_method(replay), as_method(replay_enable)},
        {"redo", as_method(replay), as_method(replay_enable)},
    };
    for (const auto &command : commands)
        class_addcommand(c, command.run, command.enabled, nullptr, command.name);
    class_register(_common_symbols->s_nobox, c);
    // Set after the registration, so the test at the top and the one in window_new() see either no
    // class or a complete one.
    g_snapshotwindow_class = c;
}
