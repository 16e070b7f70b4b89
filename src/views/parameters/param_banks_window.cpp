// param_banks_window.cpp: the banks window: made by the hub's "showbankswindow" (one per hub, later only
// brought to the front), rebuilt from the hub's banks whenever the hub reports a change, handing the
// table's edits to the hub, and adding, removing, undoing and redoing through the hub and its patcher.
#include "views/parameters/param_banks_window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_banks_list.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/editing/jpatcher_makers.h"
#include "views/parameters/tool_window.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
namespace vp = vorl::views::parameters;

vorlclass *g_class = nullptr;

// The rectangle of the next banks window while the application runs.
std::array<double, 4> g_rect{50, 100, 1050, 300};

symbol *named_or_null(object *x)
{
    symbol *name = x ? object_attr_getsym(x, _common_symbols->s_name) : nullptr;
    return name && name->name[0] ? name : nullptr;
}

std::string title_of(object *hub)
{
    auto *h = reinterpret_cast<_param_hub *>(hub);
    symbol *name = named_or_null(h->patcher);
    if (!name)
        name = named_or_null(h->plug_device);
    char title[1024];
    std::snprintf(title, sizeof title, str_tr("Parameter Banks in %s"), mayquote(name ? name->name : "[unknown]"));
    return title;
}

void rebuild_now(t_param_banks_window *x)
{
    if (x->table)
        vp::banks_windata_rebuild(x->table);
}

// Every change the hub reports rebuilds the rows, later: the change may come from inside a cell's own
// edit, whose component the rebuild would take away. Meanwhile the rows find their banks by index and
// are redrawn at once.
void schedule_rebuild(t_param_banks_window *x)
{
    if (x->table)
        jdataview_redrawrow(x->table->head.dv, nullptr);
    qelem_set(x->rebuild);
}

void forget(t_param_banks_window *x, object *&field) { vp::tool_window_forget(&x->ob, field); }

void *window_new(symbol *, long argc, atom *argv)
{
    object *hub = vp::tool_window_hub_argument(argc, argv);
    if (!g_class || !hub)
        return nullptr;
    auto *x = static_cast<t_param_banks_window *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->patcher = x->view = nullptr;
    x->table = nullptr;
    x->hub = hub;
    x->rebuild = qelem_new(x, as_method(rebuild_now));
    x->patcher = vp::tool_window_patcher(g_rect, title_of(hub).c_str(), "parameterbankswindow");
    if (x->patcher) {
        auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
        object_attach_byptr_register(&x->ob, x->patcher, _common_symbols->s_nobox);
        t_jbox *box = newobject_sprintf(p,
                                        "@vorlclass param_banks_windata @patching_rect %.6f %.6f %.6f %.6f "
                                        "@fontname Arial\t\t\t\t\t\t\t\t\t  @fontsize 12. @rowheight 18. "
                                        "@selectcolor 0.57 0.54 0.31 1.",
                                        0.0, 0.0, g_rect[2], g_rect[3]);
        if (box) {
            x->table = reinterpret_cast<t_param_banks_windata *>(jbox_get_object(box));
            x->table->hub = hub;
            x->table->head.owner = &x->ob;
            object_attach_byptr_register(&x->ob, &x->table->head.box.b_ob, _common_symbols->s_box);
        }
        object_method(x->patcher, _common_symbols->s_vis);
        x->view = jpatcher_get_firstview(x->patcher);
        if (x->view) {
            object_attr_setobj(x->view, _common_symbols->s_owner, &x->ob);
            object_attach_byptr_register(&x->ob, x->view, _common_symbols->s_nobox);
        }
    }
    object_attach_byptr_register(&x->ob, hub, _common_symbols->s_nobox);
    return x;
}

void window_free(t_param_banks_window *x)
{
    if (x->table)
        object_detach_byptr(&x->ob, &x->table->head.box.b_ob);
    x->table = nullptr;
    forget(x, x->hub);
    forget(x, x->view);
    object *patcher = x->patcher;
    forget(x, x->patcher);
    if (patcher)
        object_free(patcher);
    qelem_free(x->rebuild);
}

void remember_rect(t_param_banks_window *x) { vp::tool_window_remember_rect(x->patcher, g_rect); }

// The view going away leaves its window's place in the patcher: the next window opens there.
void patcherview_invis(t_param_banks_window *x, object *) { remember_rect(x); }

long window_notify(t_param_banks_window *x, symbol *, symbol *message, void *sender, void *data)
{
    auto *from = static_cast<object *>(sender);
    if (message == vorl::parameters::syms().bankschanged && x->table && from == &x->table->head.box.b_ob) {
        object_notify(&x->ob, message, data);
    } else if (message == _common_symbols->s_free) {
        if (from == x->patcher) {
            remember_rect(x);
            forget(x, x->patcher);
            if (x->table)
                x->table->hub = nullptr;
            x->table = nullptr;
            object_free(&x->ob);
        } else if (from == x->hub) {
            // The window goes with its hub; its rows name banks of that hub.
            forget(x, x->hub);
            if (x->table)
                x->table->hub = nullptr;
            object_free(&x->ob);
        } else if (from == x->view) {
            remember_rect(x);
            forget(x, x->view);
        } else if (x->table && from == &x->table->head.box.b_ob) {
            object_detach_byptr(&x->ob, from);
            x->table = nullptr;
        }
    }
    return 0;
}

// What the hub tells the window: each rebuilds the rows from the hub's banks. The whole list comes
// outside any edit (at opening, and from the hub's queued broadcast) and is taken at once; a single
// bank's change may come from inside the edit of a cell.
void addsomerows(t_param_banks_window *x) { rebuild_now(x); }
void hub_told(t_param_banks_window *x) { schedule_rebuild(x); }
void clear(t_param_banks_window *x)
{
    if (x->table)
        jdataview_clear(x->table->head.dv);
    qelem_set(x->rebuild);
}

void *getviewer(t_param_banks_window *x, object **out)
{
    object *table = x->table ? &x->table->head.box.b_ob : nullptr;
    if (out)
        *out = table;
    return table;
}

void *getpatcherview(t_param_banks_window *x) { return x->view; }

// The selected banks' indices.
std::vector<long> selected_indices(t_param_banks_window *x)
{
    std::vector<long> out;
    if (!x->table)
        return out;
    void **rows = jdataview_getselectedrows(x->table->head.dv);
    for (void **row = rows; row && *row; ++row)
        if (vp::banks_windata_resolve(x->table, *row))
            out.push_back(vp::banks_row_index(*row));
    sysmem_freeptr(rows);
    return out;
}

long addrow(t_param_banks_window *x, symbol *, long, atom *, atom *)
{
    if (!x->hub)
        return -1;
    const std::vector<long> selected = selected_indices(x);
    const long index = selected.empty() ? -1 : *std::min_element(selected.begin(), selected.end()) + 1;
    return reinterpret_cast<long>(object_method(x->hub, gensym("newbank"), nullptr, reinterpret_cast<void *>(index),
                                                _common_symbols->s_empty, nullptr, nullptr));
}

// The selected banks, highest index first: each deletion then leaves the indices of the others as they
// were, so exactly the selected banks go whatever the order of the selection.
long removerow(t_param_banks_window *x, symbol *, long, atom *, atom *)
{
    if (!x->hub)
        return -1;
    std::vector<long> selected = selected_indices(x);
    std::sort(selected.begin(), selected.end(), std::greater<>());
    for (long index : selected)
        object_method(x->hub, gensym("deletebank"), nullptr, reinterpret_cast<void *>(index));
    return 0;
}

long always(t_param_banks_window *, symbol *) { return 1; }

long removerow_enable(t_param_banks_window *x, symbol *)
{
    return x->table && jdataview_has_selection(x->table->head.dv) ? 1 : 0;
}

// The view of the patcher that holds the hub, which undoes and redoes; null when that is no patcher.
object *undo_view(t_param_banks_window *x)
{
    object *patcher = x->hub ? reinterpret_cast<_param_hub *>(x->hub)->patcher : nullptr;
    if (!patcher || object_classname(patcher) != _common_symbols->s_jpatcher)
        return nullptr;
    return jpatcher_get_firstview(patcher);
}

long undo(t_param_banks_window *x, symbol *command, long argc, atom *argv, atom *result)
{
    object *view = undo_view(x);
    return view ? object_handlecommand(view, command, argc, argv, result) : -1;
}

long undo_enable(t_param_banks_window *x, symbol *command)
{
    object *view = undo_view(x);
    return view ? object_commandenabled(view, command) : 0;
}

}  // namespace

void param_banks_window_initclass()
{
    if (g_class)
        return;
    param_banks_windata_initclass();
    vorlclass *c = class_new("param_banks_window", as_method(window_new), as_method(window_free),
                             sizeof(t_param_banks_window), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(window_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(patcherview_invis), "patcherview_invis", AT_DIRECT, 0);
    class_addmethod(c, as_method(addsomerows), "addsomerows", AT_DIRECT, 0);
    class_addmethod(c, as_method(clear), "clear", AT_DIRECT, 0);
    for (const char *told : {"newbank", "editbank", "deletebank"})
        class_addmethod(c, as_method(hub_told), told, AT_DIRECT, 0);
    class_addmethod(c, as_method(getviewer), "getviewer", AT_DIRECT, 0);
    class_addmethod(c, as_method(getpatcherview), "getpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(vp::tool_window_updatecommand), "updatecommand", AT_DIRECT, 0);
    class_addcommand(c, as_method(addrow), as_method(always), nullptr, "addbank");
    class_addcommand(c, as_method(removerow), as_method(removerow_enable), nullptr, "removebank");
    class_addcommand(c, as_method(undo), as_method(undo_enable), nullptr, "undo");
    class_addcommand(c, as_method(undo), as_method(undo_enable), nullptr, "redo");
    class_register(_common_symbols->s_nobox, c);
    g_class = c;
}
