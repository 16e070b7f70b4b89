// param_hub_window.cpp: the parameters window: made by the hub's "show_window" (one per hub, later only
// brought to the front), filled with the hub's parameters, searched by name, following its patcher, view
// and owner, and giving its toolbar the owner's snapshot and back-to-default commands and the table's
// float precision.
#include "views/parameters/param_hub_window.h"

#include <cstdio>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/outside/outside_boxes.h"
#include "parameters/hub/param_hub.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/parameters/param_window_state.h"
#include "views/parameters/tool_window.h"
#include "vorl/atomprint.h"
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
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace vp = vorl::views::parameters;

// Runs the parameters window from opening to closing. A hub's request either raises the window it
// already has or makes one: a patcher holding a separator line and the table, which is then filled
// with the hub's gathered parameters. The window attaches to its patcher, view, owner, line and
// table, and window_notify drops each pointer when its object is freed, so the other methods test
// these fields before use. The rectangle is shared by all windows through state() and written to
// the state file together with the table's columns. The class must be registered before a window
// can be made, which param_hub_show_window sees to.
vorlclass *g_class = nullptr;

// The rectangle of the next window, and whether the first window has read the state file.
struct window_state {
    // The last two numbers serve as width and height: with these defaults the table is made 1050
    // wide and 299 high, starting one pixel down.
    std::array<double, 4> rect{50, 100, 1050, 300};
    // Once set, the rectangle in memory wins over the one in the file for the rest of the run.
    bool read = false;
};

// Returns a reference, so callers change the one shared state and not a copy.
window_state &state()
{
    static window_state s;
    return s;
}

_param_hub *hub_of(t_param_hub_window *x) { return reinterpret_cast<_param_hub *>(x->hub); }

// Whether the owner is its own hub holder: only then are its snapshots and defaults the window's.
bool owner_holds_hub(t_param_hub_window *x)
{
    // The class is checked before the cast below, since an owner need not be a patcher.
    if (!x->owner || object_classname(x->owner) != _common_symbols->s_jpatcher)
        return false;
    auto *p = reinterpret_cast<_jpatcher *>(x->owner);
    return jpatcher_get_hubholder(p) == p;
}

// Returns a copy of the hub's list, so the caller's loop is not disturbed if the hub's own list
// changes. A hub that has not gathered yet gives an empty list.
std::vector<_param_object *> gathered(t_param_hub_window *x)
{
    _param_hub *hub = hub_of(x);
    if (!hub || !param_hub_has_gathered(hub) || !hub->current || !hub->current->params)
        return {};
    return *hub->current->params;
}

// Gives 1 only for an owner whose "cansave" is 0. Without an owner the answer is 0, and the table
// stays editable.
char owner_cannot_save(t_param_hub_window *x)
{
    return x->owner && object_attr_getlong(x->owner, gensym("cansave")) == 0 ? 1 : 0;
}

object *new_window_patcher(t_param_hub_window *x, const std::array<double, 4> &rect)
{
    // Without an owner there is no name, and the title ends in whatever mayquote makes of an empty
    // text.
    symbol *name = x->owner ? object_attr_getsym(x->owner, _common_symbols->s_name) : nullptr;
    char title[1024];
    std::snprintf(title, sizeof title, str_tr("Parameter Objects in %s"),
                  mayquote(name && name->name[0] ? name->name : ""));
    object *patcher = vp::tool_window_patcher(rect, title, "parameterwindow");
    if (patcher)
        jcolor_linkcolor(patcher, gensym("inspector_background"), gensym("locked_bgcolor"));
    return patcher;
}

// Either box can fail to be made; its field then stays null and the window goes on without it.
void make_boxes(t_param_hub_window *x, const std::array<double, 4> &rect)
{
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    if (t_jbox *line = newobject_sprintf(p, "@vorlclass zarn.line @patching_rect 0. 0. %.2f 1.", rect[2])) {
        x->line = jbox_get_object(line);
        jcolor_linkcolor(x->line, gensym("toolbar_disabled_active"), gensym("linecolor"));
        object_attach_byptr_register(&x->ob, x->line, _common_symbols->s_box);
    }
    // The font name passes through mayquote because the text is split into atoms: a name with a
    // space in it would otherwise end at the space.
    t_jbox *table = newobject_sprintf(p,
                                      "@vorlclass param_hub_windata @patching_rect %.6f %.6f %.6f %.6f @fontname %s"
                                      "\t\t\t\t\t\t\t\t\t  @fontsize 12. @rowheight 18.",
                                      0.0, 1.0, rect[2], rect[3] - 1, mayquote(systemfontname()));
    if (!table)
        return;
    x->table = reinterpret_cast<t_param_hub_windata *>(jbox_get_object(table));
    // Attached so that window_notify hears the table's "visibilitychanged" and its freeing.
    object_attach_byptr_register(&x->ob, &x->table->head.box.b_ob, _common_symbols->s_box);
    x->table->head.owner = &x->ob;
    jcolor_linkcolor(&x->table->head.box.b_ob, gensym("inspector_background"), gensym("frgba"));
    jcolor_linkcolor(&x->table->head.box.b_ob, gensym("refbar_stripe2"), gensym("brgba"));
}

void forget(t_param_hub_window *x, object *&field) { vp::tool_window_forget(&x->ob, field); }

// Builds in a fixed order: fields, rectangle, patcher, boxes, view, saved columns, then the owner
// and the hub's parameters. Later steps rely on what the earlier ones left in the fields.
void *window_new(symbol *, long argc, atom *argv)
{
    object *hub = vp::tool_window_hub_argument(argc, argv);
    if (!g_class || !hub)
        return nullptr;
    auto *x = static_cast<t_param_hub_window *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // Cleared before anything can fail, because window_free and window_notify decide by these
    // pointers what there is to release.
    x->patcher = x->view = x->owner = x->line = nullptr;
    x->table = nullptr;
    x->saved = 0;
    x->hub = hub;
    x->owner = static_cast<object *>(object_method(hub, gensym("getowner")));
    window_state &s = state();
    // This dictionary belongs to this method, which frees it on both ways out. It is read for each
    // window, since the columns are restored each time even though the rectangle is taken from it
    // only once.
    _dictionary *saved = vp::read_window_state();
    if (!s.read) {
        s.read = true;
        vp::take_rect(saved, s.rect);
    }
    const std::array<double, 4> rect = s.rect;
    x->patcher = new_window_patcher(x, rect);
    // The window is still returned without a patcher. Its table, view and line are null then, and
    // adding rows or searching does nothing.
    if (!x->patcher) {
        object_free(saved);
        return x;
    }
    object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
    make_boxes(x, rect);
    object_method(x->patcher, _common_symbols->s_vis);
    // Asked for only after the patcher has been shown, because showing it is what opens a view.
    x->view = jpatcher_get_firstview(x->patcher);
    if (x->view) {
        object_attr_setobj(x->view, _common_symbols->s_owner, &x->ob);
        object_attach_byptr_register(&x->ob, x->view, _common_symbols->s_nobox);
    }
    if (x->table && saved)
        vp::restore_columns(x->table, saved);
    if (saved)
        object_free(saved);
    if (x->owner)
        object_attach_byptr_register(&x->ob, x->owner, _common_symbols->s_nobox);
    // The hub is known to be non-null here. Taking its precision lets a reopened window keep the
    // setting that was last toggled.
    if (x->table) {
        vp::windata_listen(x->table, hub);
        x->table->floatprecision = hub_of(x)->floatprecision;
    }
    return x;
}

// The window's place as its view leaves it in the patcher, for the next window.
void remember_rect(t_param_hub_window *x) { vp::tool_window_remember_rect(x->patcher, state().rect); }

// The table stops listening while it still exists. The patcher is forgotten before it is freed, as
// its free message would otherwise reach the branch of window_notify that frees this window again.
void release_patcher(t_param_hub_window *x)
{
    if (x->table)
        vp::windata_listen(x->table, nullptr);
    object *patcher = x->patcher;
    forget(x, x->patcher);
    if (patcher)
        object_free(patcher);
}

void window_free(t_param_hub_window *x)
{
    // Detached first, so the table's going away with its patcher sends nothing to a window being
    // freed. The field itself is kept until the end because release_patcher still needs it.
    object *table = x->table ? &x->table->head.box.b_ob : nullptr;
    if (table)
        object_detach_byptr(&x->ob, table);
    forget(x, x->view);
    forget(x, x->owner);
    forget(x, x->line);
    release_patcher(x);
    x->table = nullptr;
}

// The table and the line cover the view: the table below the line, the line one pixel high.
void fit_boxes(t_param_hub_window *x)
{
    t_rect view{};
    object_attr_get_rect(x->view, gensym("rect"), &view);
    if (x->table) {
        t_rect box{0, 0, view.width, view.height};
        jbox_set_patching_rect(&x->table->head.box, &box);
    }
    if (x->line) {
        t_rect box{0, 0, view.width, 1};
        jbox_set_patching_rect(reinterpret_cast<t_jbox *>(x->line), &box);
    }
}

// The view going away leaves its window's place in the patcher: the next window opens there. The state
// is written now, while the view still holds the table's sort.
void patcherview_invis(t_param_hub_window *x, object *)
{
    // Must come before the save, which writes the shared rectangle.
    remember_rect(x);
    param_hub_window_savestate(x);
    // Keeps the later freeing of the patcher from writing the state a second time.
    x->saved = 1;
}

// Sorts messages by sender. A freed object has its pointer dropped, and a freed patcher also ends
// the window; attribute changes of the view and the owner are passed on to the boxes, the toolbar
// and the table.
long window_notify(t_param_hub_window *x, symbol *, symbol *message, void *sender, void *data)
{
    const auto *cs = _common_symbols;
    auto *from = static_cast<object *>(sender);
    object *table = x->table ? &x->table->head.box.b_ob : nullptr;
    if (message == cs->s_free) {
        if (from == x->patcher) {
            remember_rect(x);
            if (!x->saved)
                param_hub_window_savestate(x);
            if (x->table)
                vp::windata_listen(x->table, nullptr);
            // Leaves the field empty for window_free, which runs from the next line and would
            // otherwise free the patcher again.
            forget(x, x->patcher);
            // The window ends with its patcher. Nothing below may use x after this, and this
            // branch goes straight to the return.
            object_free(&x->ob);
        } else if (from == x->view) {
            remember_rect(x);
            forget(x, x->view);
        } else if (from == x->owner) {
            // From here owner_holds_hub answers no, which turns off the snapshot and default
            // commands.
            forget(x, x->owner);
        } else if (table && from == table) {
            // Done by hand because forget takes an object pointer by reference, and this field has
            // the table's own type.
            object_detach_byptr(&x->ob, table);
            x->table = nullptr;
        } else if (from == x->line) {
            forget(x, x->line);
        }
        return 0;
    }
    // Stays null for any other message or when no data came, so the attribute tests below fail by
    // themselves.
    symbol *attr = message == cs->s_attr_modified && data
                       ? static_cast<symbol *>(object_method(data, cs->s_getname))
                       : nullptr;
    if (attr && from == x->view && attr == gensym("rect")) {
        fit_boxes(x);
    } else if (attr && from == x->owner) {
        if (attr == gensym("autosavesnapshot"))
            object_notify(&x->ob, gensym("updateautosavesnapshotstate"), nullptr);
        else if (attr == gensym("cansave") && x->table)
            vp::windata_setdisabled(x->table, owner_cannot_save(x));
    } else if (table && from == table && message == gensym("visibilitychanged")) {
        // Hiding or showing a column is saved at once, with the rectangle last remembered and not
        // the window's present one.
        param_hub_window_savestate(x);
    }
    return 0;
}

// Gives the table both through out and as the result; out may be null, and so may the table.
void *getviewer(t_param_hub_window *x, object **out)
{
    object *table = x->table ? &x->table->head.box.b_ob : nullptr;
    if (out)
        *out = table;
    return table;
}

void *getpatcherview(t_param_hub_window *x) { return x->view; }

// Keeps the parameters whose long or short name contains the text, in the hub's order. Case
// counts: "cut" finds "Filter cutoff" but not "Cutoff". A null or empty text brings all rows back,
// and a text that matches nothing empties the table.
void performsearch(t_param_hub_window *x, symbol *text)
{
    if (!x->table || !hub_of(x) || !param_hub_has_gathered(hub_of(x)))
        return;
    std::vector<_param_object *> kept;
    const bool all = !text || !text->name[0];
    for (_param_object *r : gathered(x))
        if (all || std::string_view(r->parameter_longname->name).find(text->name) != std::string_view::npos ||
            std::string_view(r->parameter_shortname->name).find(text->name) != std::string_view::npos)
            kept.push_back(r);
    vp::windata_setrows(x->table, static_cast<long>(kept.size()), kept.data());
}

long getautosavesnapshotstate(t_param_hub_window *x)
{
    return owner_holds_hub(x) ? object_attr_getlong(x->owner, gensym("autosavesnapshot")) : 0;
}

// Ignored without a word unless the owner holds its own hub. The toolbar is told by window_notify
// when the owner reports the attribute as changed.
void setautosavesnapshotstate(t_param_hub_window *x, long state_value)
{
    if (owner_holds_hub(x))
        object_attr_setlong(x->owner, gensym("autosavesnapshot"), state_value);
}

// Returns -1 if the owner is not its own hub holder. Otherwise it returns 0 once the message is
// sent, whatever the owner made of it.
long send_owner(t_param_hub_window *x, const char *message)
{
    if (!owner_holds_hub(x))
        return -1;
    object_method_typed(x->owner, gensym(message), 0, nullptr, nullptr);
    return 0;
}

long snapshotpatcher(t_param_hub_window *x, symbol *, long, atom *, atom *) { return send_owner(x, "snapshot"); }
long restoresnapshot(t_param_hub_window *x, symbol *, long, atom *, atom *) { return send_owner(x, "restore"); }
long backtodefault(t_param_hub_window *x, symbol *, long, atom *, atom *) { return send_owner(x, "backtodefault"); }

long holds_hub_enable(t_param_hub_window *x, symbol *) { return owner_holds_hub(x) ? 1 : 0; }

// Asks more than the other two owner commands: the owner must also give a non-zero answer to
// "restoreenabled".
long restore_enable(t_param_hub_window *x, symbol *)
{
    return owner_holds_hub(x) && object_method(x->owner, gensym("restoreenabled")) != nullptr ? 1 : 0;
}

long floatprecision(t_param_hub_window *x, symbol *, long, atom *, atom *)
{
    if (!x->table)
        return -1;
    // Switches between 0 and 1. Only the two columns redrawn below are affected, and the hub gets
    // the new value for its next window.
    x->table->floatprecision = !x->table->floatprecision;
    jdataview_redrawcolumn(x->table->head.dv, gensym("parameter_zarnval"));
    jdataview_redrawcolumn(x->table->head.dv, gensym("parameter_vorlval"));
    if (hub_of(x))
        hub_of(x)->floatprecision = x->table->floatprecision;
    return 0;
}

// Always enabled; the check mark shows the setting.
long floatprecision_enable(t_param_hub_window *x, symbol *command)
{
    jmenu_command_setstate(command, x->table && x->table->floatprecision ? 1 : 0);
    return 1;
}

// These two serve the enabler commands, which are always available and do nothing when chosen.
long always(t_param_hub_window *, symbol *) { return 1; }
long nothing(t_param_hub_window *, symbol *, long, atom *, atom *) { return 0; }

// The hub's "show_window".
long hub_show_window(object *hub)
{
    param_hub_show_window(hub);
    return 0;
}

}  // namespace

// Can be called for every window, as only the first call registers anything.
void param_hub_window_initclass()
{
    if (g_class)
        return;
    // The table and line classes must exist before a window is made, because make_boxes creates
    // both boxes by class name.
    param_hub_windata_initclass();
    // The separator line is the stand-in box of the partner's line.
    outside_boxes_initclass();
    vorlclass *c = class_new("param_hub_window", as_method(window_new), as_method(window_free),
                             sizeof(t_param_hub_window), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(window_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(patcherview_invis), "patcherview_invis", AT_DIRECT, 0);
    class_addmethod(c, as_method(getviewer), "getviewer", AT_DIRECT, 0);
    class_addmethod(c, as_method(getpatcherview), "getpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(vp::tool_window_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_addmethod(c, as_method(performsearch), "performsearch", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(getautosavesnapshotstate), "getautosavesnapshotstate", AT_DIRECT, 0);
    class_addmethod(c, as_method(setautosavesnapshotstate), "setautosavesnapshotstate", AT_LONG, 0);
    class_addcommand(c, as_method(snapshotpatcher), as_method(holds_hub_enable), nullptr, "snapshotpatcher");
    class_addcommand(c, as_method(restoresnapshot), as_method(restore_enable), nullptr, "restorepatchersnapshot");
    class_addcommand(c, as_method(backtodefault), as_method(holds_hub_enable), nullptr, "backtodefault");
    class_addcommand(c, as_method(floatprecision), as_method(floatprecision_enable), nullptr, "floatprecision");
    class_addcommand(c, as_method(nothing), as_method(always), nullptr, "sidebarsearchbarenabler");
    class_addcommand(c, as_method(nothing), as_method(always), nullptr, "autosavesnapshotenabler");
    // The name space must be the one param_hub_show_window passes to object_new_typed, or the
    // class is not found.
    class_register(_common_symbols->s_nobox, c);
    // Set last, since window_new refuses to make a window while this is null.
    g_class = c;
}

void param_hub_register_window(vorlclass *c)
{
    class_addmethod(c, as_method(hub_show_window), "show_window", AT_DIRECT, 0);
}

void param_hub_show_window(object *hub)
{
    auto *h = reinterpret_cast<_param_hub *>(hub);
    if (!h)
        return;
    if (h->window) {
        // Brought to the front at once: a deferred call could outlive a window closed meanwhile.
        if (auto *view = static_cast<object *>(object_method(h->window, gensym("getpatcherview"))))
            object_method(view, _common_symbols->s_vis);
        return;
    }
    param_hub_window_initclass();
    atom a;
    atom_setobj(&a, hub);
    auto *x = reinterpret_cast<t_param_hub_window *>(object_new_typed(_common_symbols->s_nobox, gensym("param_hub_window"),
                                                                 1, &a));
    if (!x)
        return;
    // Stored so that the next request raises this window instead of making a second one.
    h->window = &x->ob;
    // Attaches the hub to the window, so that the window's messages, its freeing among them, reach
    // the hub.
    object_attach_byptr_register(hub, &x->ob, _common_symbols->s_nobox);
    // A hub that has not gathered yet opens an empty table.
    if (param_hub_has_gathered(h)) {
        const std::vector<_param_object *> all = gathered(x);
        param_hub_window_addsomerows(x, static_cast<long>(all.size()), all.data());
    }
}

// Despite the name, this hands over the complete list of rows, by the same call a search uses to
// narrow them. Whether the cells can be edited is settled first, from the owner's present
// "cansave".
void param_hub_window_addsomerows(t_param_hub_window *x, long count, _param_object *const *parameters)
{
    if (!x || !x->table)
        return;
    x->table->disabled = owner_cannot_save(x);
    vp::windata_setrows(x->table, count, parameters);
}

// Without a table nothing is written, so the file keeps its earlier contents. Callers wanting the
// window's present place saved must call remember_rect first.
void param_hub_window_savestate(t_param_hub_window *x)
{
    if (x && x->table)
        vp::write_window_state(state().rect, x->table);
}

namespace vorl::views::parameters {

// Returns a copy, so callers cannot move the next window through it.
std::array<double, 4> param_hub_window_rect() { return state().rect; }

}  // namespace vorl::views::parameters
