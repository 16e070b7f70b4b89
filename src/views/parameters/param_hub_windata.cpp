// param_hub_windata.cpp: the parameters table box: its class and columns, its rows and their enabling,
// the order column's sort, and what it hears from the hub and from its own widget.
#include "views/parameters/param_hub_windata.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "views/dataview/jdataview_record.h"
#include "views/parameters/param_hub_windata_columns.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/localize.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::parameters::syms;
namespace vp = vorl::views::parameters;

// Keeps a dataview's rows in step with the parameter records a hub lists. windata_new builds the
// columns from the column table and attaches to the dataview; windata_listen then attaches to a
// hub, whose messages reach windata_notify and become added, deleted, redrawn or re-enabled rows.
// A row is a bare record pointer, so windata_resolve has to confirm it against the hub's list
// before a field is read through it. Sorting by order goes through shared state: sortdata must
// store the table in g_sorting before sort_byorder is called, because the comparison gets no
// table. The class has to be registered before a box can be made.
vorlclass *g_class = nullptr;

// The table whose order column is being sorted: the widget calls the comparison with the two rows only.
t_param_hub_windata *g_sorting = nullptr;

t_jdataview *dv_of(t_param_hub_windata *x) { return x->head.dv; }

void add_columns(t_jdataview *dv)
{
    // Optional sizes of zero are skipped, which leaves the widget's own width or limit in place.
    // The columns are added in the order of the table windata_columns returns.
    for (const vp::windata_column &spec : vp::windata_columns()) {
        t_jcolumn *c = jdataview_addcolumn(dv, gensym(spec.name), nullptr);
        // An empty label is passed on as it is, without going through the translation lookup.
        jcolumn_setlabel(c, gensym(spec.label[0] ? str_tr(spec.label) : ""));
        if (spec.width)
            jcolumn_setwidth(c, spec.width);
        if (spec.minwidth)
            jcolumn_setminwidth(c, spec.minwidth);
        if (spec.maxwidth)
            jcolumn_setmaxwidth(c, spec.maxwidth);
        jcolumn_setvisible(c, spec.visible);
        jcolumn_setnumeric(c, spec.numeric);
        jcolumn_sethideable(c, spec.hideable);
        jcolumn_setsortable(c, spec.sortable);
        jcolumn_setdraggable(c, spec.draggable);
        jcolumn_setautosize(c, spec.autosize);
        jcolumn_setcellcluemsg(c, gensym("cellclue"));
        if (spec.textcolor)
            jcolumn_setcelltextcolormsg(c, gensym("getcelltextcolor"));
        const std::string brief = spec.brief;
        // Message names are built from the column's brief: "tool" gives "tool_rowcomponent" and
        // "tool_setvalue". windata_add_cell_methods registers the first kind from the same brief,
        // so both places must build the name alike or the message finds no method.
        jcolumn_setrowcomponentmsg(c, gensym((brief + "_rowcomponent").c_str()));
        jcolumn_setvaluemsg(c, gensym((brief + "_setvalue").c_str()), nullptr, nullptr);
    }
    // These two columns are looked up by name, so this has to come after the loop that adds them.
    // "order_sort" is registered in param_hub_windata_initclass and must keep the same spelling
    // there.
    jcolumn_setcustompaint(jdataview_getnamedcolumn(dv, gensym("tool")), gensym("tool_paint"));
    jcolumn_setcustomsort(jdataview_getnamedcolumn(dv, gensym("parameter_order")), gensym("order_sort"));
}

void *windata_new(symbol *, long argc, atom *argv)
{
    if (!g_class)
        return nullptr;
    auto *x = static_cast<t_param_hub_windata *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // The fields are set before table_box_new because its failure leads to object_free, and
    // windata_free reads hub and toolmark; unset, they would be taken for real objects.
    x->hub = nullptr;
    x->disabled = 0;
    x->floatprecision = 0;
    x->sort_forward = 1;
    x->sorting = 0;
    x->toolmark = nullptr;
    // While this is 1, windata_notify swallows the dataview's "visibilitychanged", so setting up
    // the columns is not reported as if a user had shown or hidden one. It is cleared once the
    // columns are set and the dataview is attached.
    x->restoring = 1;
    if (vp::table_box_new(&x->head, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    vp::table_box_make_dataview(&x->head);
    t_jdataview *dv = dv_of(x);
    jdataview_setcolumnheadercluemsg(dv, gensym("columnclue"));
    jdataview_setshowcolumnheadercaptions(dv, 1);
    add_columns(dv);
    jdataview_setautosizerightcolumn(dv, 1);
    // Attaching to the dataview is what lets windata_notify hear its "visibilitychanged";
    // windata_free undoes it.
    object_attach_byptr_register(&x->head.box.b_ob, reinterpret_cast<object *>(dv), _common_symbols->s_nobox);
    x->restoring = 0;
    jbox_ready(&x->head.box);
    return x;
}

void windata_free(t_param_hub_windata *x)
{
    // A table freed in the middle of its sort must not stay reachable from sort_byorder, which
    // reads its table from this global.
    if (g_sorting == x)
        g_sorting = nullptr;
    // Listening to null detaches from the hub and clears the pointer. This and the dataview's
    // detach come before table_box_free, while the box and its dataview can still be used.
    vp::windata_listen(x, nullptr);
    if (dv_of(x))
        object_detach_byptr(&x->head.box.b_ob, reinterpret_cast<object *>(dv_of(x)));
    if (x->toolmark)
        jtextlayout_destroy(x->toolmark);
    vp::table_box_free(&x->head);
}

// Drops the rows whose records the hub no longer lists (replaced placeholders, records of a former
// gather): from then on nothing holds them.
void drop_stale_rows(t_param_hub_windata *x)
{
    void **rows = jdataview_getallrows(dv_of(x));
    if (!rows)
        return;
    std::vector<void *> stale;
    // The array ends with a null pointer. Stale rows are gathered first and deleted in one call,
    // so the walk never runs over rows that are being removed.
    for (void **row = rows; *row; ++row)
        if (!vp::windata_resolve(x, *row))
            stale.push_back(*row);
    sysmem_freeptr(rows);
    if (!stale.empty())
        jdataview_deleterows(dv_of(x), static_cast<long>(stale.size()), stale.data());
}

bool sorted_by(t_param_hub_windata *x, symbol *name)
{
    // Symbols are compared by pointer. Without a sort column, or with a null name, the answer is
    // false and the caller leaves the order alone.
    t_jcolumn *sort = jdataview_getsortcolumn(dv_of(x));
    return sort && name && jcolumn_getname(sort) == name;
}

// What the hub passes with "param_modify".
struct windata_change {
    object *parameter;
    symbol *name;
    object *attr;
};

void hub_modified(t_param_hub_windata *x, const windata_change *change)
{
    // The changed parameter is treated like a row: a change to a record the hub does not list is
    // ignored, since the table has nothing to show for it.
    _param_object *r = vp::windata_resolve(x, change->parameter);
    if (!r)
        return;
    const auto &s = syms();
    symbol *name = change->name;
    t_jdataview *dv = dv_of(x);
    if (name == s.parameter_bogus) {
        // A row is on when the table is not disabled and parameter_bogus is 0. The whole row is
        // redrawn because this state affects more than one cell.
        jdataview_enablerow(dv, r, !x->disabled && r->parameter_bogus == 0);
        jdataview_redrawrow(dv, r);
    } else if (name == s.parameter_linknames) {
        // A change of the link names is shown by redrawing the long name cell.
        jdataview_redrawcell(dv, s.parameter_longname, r);
    } else if (name == s.parameter_type || name == s.parameter_modmode || name == s.parameter_initial_enable ||
               name == s.parameter_unitstyle || name == s.parameter_invisible) {
        // These attributes bear on which cells may be edited, so the row's cells are all asked
        // again instead of one cell being redrawn.
        vp::param_hub_windata_enable_cells(x, r);
    } else {
        jdataview_redrawcell(dv, name, r);
    }
    // Changing parameter_order while the table is sorted by parameter_longname moves nothing;
    // changing it while sorted by parameter_order re-sorts.
    if (sorted_by(x, name))
        jdataview_resort(dv);
}

long windata_notify(t_param_hub_windata *x, symbol *s, symbol *message, void *sender, void *data)
{
    const auto &ps = syms();
    // Messages from the hub are consumed here and answered with 0. Those that come neither from
    // the hub nor as the dataview's visibility change go on to jbox_notify.
    if (x->hub && sender == x->hub) {
        if (message == ps.param_add) {
            // Stale rows go first, so a record that replaces another does not stand beside the row
            // of the one it replaced. The new record gets a row if the hub already lists it when
            // it sends the message.
            drop_stale_rows(x);
            if (_param_object *r = vp::windata_resolve(x, data)) {
                jdataview_addrow(dv_of(x), r);
                vp::param_hub_windata_enable_cells(x, r);
                jdataview_resort(dv_of(x));
            }
        } else if (message == ps.param_remove) {
            // The record may be on its way out: its row goes without the record being read.
            jdataview_deleterow(dv_of(x), data);
            drop_stale_rows(x);
        } else if (message == ps.param_modify && data) {
            hub_modified(x, static_cast<const windata_change *>(data));
        } else if (message == ps.param_valuechanged) {
            // The two value columns are redrawn for the whole table; the message's data is not
            // consulted.
            jdataview_redrawcolumn(dv_of(x), ps.parameter_zarnval);
            jdataview_redrawcolumn(dv_of(x), ps.parameter_vorlval);
        } else if (message == _common_symbols->s_free) {
            // The hub is going away: the pointer is cleared before the rows are, so a row asked
            // about during the clearing resolves to null instead of reaching into the hub.
            object_detach_byptr(&x->head.box.b_ob, x->hub);
            x->hub = nullptr;
            jdataview_clear(dv_of(x));
        }
        return 0;
    }
    static symbol *const visibilitychanged = gensym("visibilitychanged");
    if (sender == dv_of(x) && message == visibilitychanged) {
        if (!x->restoring) {
            // Cells are enabled anew when the visible columns change, then the message is sent on
            // with the table as its sender, so that objects listening to the table hear it without
            // knowing the dataview.
            vp::param_hub_windata_enable_rows(x);
            object_notify(x, visibilitychanged, data);
        }
        return 0;
    }
    return jbox_notify(&x->head.box, s, message, sender, data);
}

// The rows a, b in the order column: by order, then by long name; reversed when descending. A row
// whose record has gone sorts last.
long sort_byorder(void *a, void *b)
{
    t_param_hub_windata *x = g_sorting;
    _param_object *ra = x ? vp::windata_resolve(x, a) : nullptr;
    _param_object *rb = x ? vp::windata_resolve(x, b) : nullptr;
    // With one record gone, the answer is 1 when a is the one still listed, whatever the
    // direction. Two gone rows compare as 0 both ways, and so does every pair when no sort is in
    // progress.
    if (!ra || !rb)
        return ra != nullptr;
    // Orders 2 and 5 give before 1 and after 0. Equal orders fall back on the long name: "cutoff"
    // against "gain" also gives before 1.
    const bool before = ra->parameter_order != rb->parameter_order
                            ? ra->parameter_order < rb->parameter_order
                            : std::strcmp(ra->parameter_longname->name, rb->parameter_longname->name) < 0;
    // Computed separately and not as the opposite of before: for equal order and equal name both
    // must be false, or a descending sort would claim that each of two equal rows precedes the
    // other.
    const bool after = ra->parameter_order != rb->parameter_order
                           ? ra->parameter_order > rb->parameter_order
                           : std::strcmp(ra->parameter_longname->name, rb->parameter_longname->name) > 0;
    return x->sort_forward ? before : after;
}

void sortdata(t_param_hub_windata *x, symbol *, t_jdv_sortrecord *record)
{
    // A record marks the start of a sort and null its end. The direction is taken from the record
    // at the start; g_sorting holds one table, so two sorts cannot overlap.
    x->sorting = record ? 1 : 0;
    if (record)
        x->sort_forward = record->forward;
    g_sorting = record ? x : nullptr;
}

void *getrowobject(t_param_hub_windata *x, void *row) { return vp::windata_resolve(x, row); }

long disabled_set(t_param_hub_windata *x, void *, long argc, atom *argv)
{
    // A missing argument counts as 0 and any nonzero number as 1. Going through
    // windata_setdisabled adds the redraw that a plain write of the field would lack.
    vp::windata_setdisabled(x, argc > 0 && atom_getlong(argv) != 0 ? 1 : 0);
    return 0;
}

}  // namespace

namespace vorl::views::parameters {

_param_object *windata_resolve(t_param_hub_windata *x, void *row)
{
    auto *hub = reinterpret_cast<_param_hub *>(x->hub);
    if (!hub || !row || !hub->listed)
        return nullptr;
    auto *r = static_cast<_param_object *>(row);
    // The pointer serves merely as a lookup key here, so a row whose record was freed can be
    // tested without its memory being read.
    return hub->listed->count(r) ? r : nullptr;
}

void param_hub_windata_enable_cells(t_param_hub_windata *x, _param_object *r)
{
    // Null is accepted because param_hub_windata_enable_rows passes on whatever windata_resolve
    // answers, which is null for a stale row.
    if (!r)
        return;
    t_jdataview *dv = dv_of(x);
    const bool row_on = !x->disabled && r->parameter_bogus == 0;
    // This batch runs inside the one opened by param_hub_windata_enable_rows or windata_setrows
    // when they are the callers, so begin and end must stay paired on every path.
    vorl::views::dataview::enable_batch_begin(dv);
    jdataview_enablerow(dv, r, row_on);
    for (symbol *name : windata_enabled_columns())
        jdataview_enablecell(dv, name, r, !x->disabled && param_object_display_enabled(r, name));
    vorl::views::dataview::enable_batch_end(dv);
}

// Every row's cells enabled in one batch: each enabling would otherwise have every view update its shown
// rows, 19 times a row.
void param_hub_windata_enable_rows(t_param_hub_windata *x)
{
    void **rows = jdataview_getallrows(dv_of(x));
    if (!rows)
        return;
    vorl::views::dataview::enable_batch_begin(dv_of(x));
    for (void **row = rows; *row; ++row)
        param_hub_windata_enable_cells(x, windata_resolve(x, *row));
    vorl::views::dataview::enable_batch_end(dv_of(x));
    sysmem_freeptr(rows);
}

void windata_setrows(t_param_hub_windata *x, long count, _param_object *const *records)
{
    t_jdataview *dv = dv_of(x);
    jdataview_clear(dv);
    // A count below zero is treated as zero, which leaves the table empty. The copy turns the
    // record pointers into the untyped rows the dataview takes.
    std::vector<void *> rows(records, records + std::max(0L, count));
    if (!rows.empty())
        jdataview_addrows(dv, static_cast<long>(rows.size()), rows.data());
    // Enabling follows the adding, as it addresses rows the dataview must already hold. The
    // records are used directly, without windata_resolve, so the caller must pass live ones.
    vorl::views::dataview::enable_batch_begin(dv);
    for (void *row : rows)
        param_hub_windata_enable_cells(x, static_cast<_param_object *>(row));
    vorl::views::dataview::enable_batch_end(dv);
}

void windata_listen(t_param_hub_windata *x, object *hub)
{
    // Asking for the same hub again changes nothing, which avoids attaching twice. The rows are
    // not touched here: after a change of hub, those the new hub does not list resolve to null
    // until they are replaced or dropped.
    if (x->hub == hub)
        return;
    if (x->hub)
        object_detach_byptr(&x->head.box.b_ob, x->hub);
    x->hub = hub;
    if (hub)
        object_attach_byptr_register(&x->head.box.b_ob, hub, _common_symbols->s_nobox);
}

void windata_setdisabled(t_param_hub_windata *x, char disabled)
{
    x->disabled = disabled;
    // A null row stands for all rows. Without a dataview the flag is just stored.
    if (dv_of(x))
        jdataview_redrawrow(dv_of(x), nullptr);
}

}  // namespace vorl::views::parameters

void param_hub_windata_initclass()
{
    // A second call returns at once, so the class is not built or registered twice.
    if (g_class)
        return;
    vorlclass *c = vp::table_box_class("param_hub_windata", as_method(windata_new), as_method(windata_free),
                                       sizeof(t_param_hub_windata));
    class_addmethod(c, as_method(windata_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(sort_byorder), "order_sort", AT_DIRECT, 0);
    class_addmethod(c, as_method(sortdata), "sortdata", AT_DIRECT, 0);
    class_addmethod(c, as_method(getrowobject), "getrowobject", AT_DIRECT, 0);
    // "disabled" has a setter because a change must redraw the rows; "floatprecision" has none and
    // is written straight at its offset.
    class_addattr(c, static_cast<object *>(attr_offset_new("disabled", _common_symbols->s_char, 0, nullptr,
                                                           as_method(disabled_set),
                                                           offsetof(t_param_hub_windata, disabled))));
    class_addattr(c, static_cast<object *>(attr_offset_new("floatprecision", _common_symbols->s_char, 0, nullptr,
                                                           nullptr, offsetof(t_param_hub_windata, floatprecision))));
    vp::windata_add_cell_methods(c);
    vp::windata_add_edit_methods(c);
    class_register(_common_symbols->s_box, c);
    // windata_new refuses to make a box while this is null, so it is set last, when the methods
    // and attributes are in place.
    g_class = c;
}
