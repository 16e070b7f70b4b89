// tapviewer.cpp: the box "tapviewer": its table and columns, a row per wiretap (every tap alive when it
// is made, then each new one while it is the current viewer), and the table shown in each patcher view,
// filling the window.
#include "views/watchpoints/tapviewer.h"

#include <algorithm>

#include "kernel/base/method_cast.h"
#include "patcher/editing/wiretap.h"
#include "prefs/translation/translation.h"
#include "views/dataview/box_table.h"
#include "views/watchpoints/row_redraws.h"
#include "views/watchpoints/tapdisplay.h"
#include "views/watchpoints/tapviewer_cells.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics.h"
#include "vorl/jgraphics_values.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// Holds the table's rows and keeps three things in agreement: the list of displays, the table's
// rows and the pending redraws. A display's address serves as its row id, so a row has to leave
// all three before its display is freed. Taps come in through tapviewer_addwiretap, both while a
// viewer is being made and later; changes and departures come back from the displays through the
// redraw and forget functions. What a cell shows is answered elsewhere, by methods added to the
// same class.
vorlclass *g_class = nullptr;
// Set as the last step of tapviewer_new and cleared by tapviewer_free when it still names the
// viewer being freed.
t_tapviewer *g_current = nullptr;

// Draws the box's contents over its whole area, grows both ways, and is drawn first and last.
constexpr long tapviewer_box_flags = 71;
// Font attributes and colour.
constexpr long tapviewer_class_flags = BOXF_FONTATTRS | BOXF_COLOR;

// One column's fixed settings. Equal width, minwidth and maxwidth, as in the number column's 22,
// leave no room for resizing.
struct ColumnSpec {
    const char *name;
    const char *label;  // translated; empty for none
    long width, minwidth, maxwidth;
    bool hideable;
};

// Columns are added in this order. The names are also keys: the cell methods compare against them,
// so renaming one here without changing it there leaves its cells empty.
constexpr ColumnSpec columns[] = {
    {"number", "", 22, 22, 22, false},           {"action", "Action", 50, 40, 100, true},
    {"classname", "Sender", 75, 50, 150, true},  {"patchername", "Patcher", 75, 50, 150, true},
    {"value", "Value", 75, 50, 250, false},      {"count", "Count", 60, 30, 100, true},
    {"history", "History", 100, 30, 350, true},
};

void add_columns(t_jdataview *dv)
{
    for (const ColumnSpec &spec : columns) {
        t_jcolumn *c = jdataview_addcolumn(dv, gensym(spec.name), nullptr);
        jcolumn_setlabel(c, gensym(spec.label[0] ? str_tr(spec.label) : ""));
        jcolumn_setwidth(c, spec.width);
        jcolumn_setminwidth(c, spec.minwidth);
        jcolumn_setmaxwidth(c, spec.maxwidth);
        if (spec.hideable)
            jcolumn_sethideable(c, 1);
    }
    // The number and action columns are handled by messages to the viewer. Each name given here
    // must match one that tapviewer_addcellmethods adds to the class.
    t_jcolumn *number = jdataview_getnamedcolumn(dv, gensym("number"));
    jcolumn_setcustompaint(number, gensym("number_paint"));
    jcolumn_setrowcomponentmsg(number, gensym("number_rowcomponent"));
    jcolumn_setvaluemsg(number, gensym("number_setvalue"), nullptr, nullptr);
    t_jcolumn *action = jdataview_getnamedcolumn(dv, gensym("action"));
    jcolumn_setrowcomponentmsg(action, gensym("action_rowcomponent"));
    jcolumn_setvaluemsg(action, gensym("action_setvalue"), nullptr, nullptr);
}

// The table: sized to the box's right and bottom, in the box's font and row height, its colours following
// the theme.
void makedataview(t_tapviewer *x)
{
    t_jdataview *dv = x->dv = vorl::views::dataview::box_table_new(&x->box, x->rowheight);
    if (!dv)
        return;
    jdataview_setcolumnheadercluemsg(dv, gensym("columnclue"));
    add_columns(dv);
}

void *tapviewer_new(symbol *, long argc, atom *argv)
{
    // The box is made from a dictionary; without one, or before the class is registered, no viewer
    // is made.
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!g_class || !d)
        return nullptr;
    auto *x = static_cast<t_tapviewer *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, tapviewer_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // These values stand in for attributes the dictionary does not give, so they are set before it
    // is processed. They repeat the defaults declared in tapviewer_initclass, and the two must be
    // changed together.
    x->brgba = {1.0, 1.0, 1.0, 1.0};
    x->frgba = {0.95, 0.95, 0.95, 1.0};
    x->frgba2 = {0.65, 0.67, 0.75, 1.0};
    x->rowheight = 18;
    attr_dictionary_process(x, d);
    // The table is given the row height as it is made, so the attributes must have been read by
    // now.
    makedataview(x);
    // Both the redraws and the list must exist before the first row is added, since a display can
    // call back into the viewer as soon as it is attached to its tap.
    x->redraws = new vorl::views::RowRedraws(x->dv);
    x->displays = new std::vector<t_tapdisplay *>;
    // The viewer is passed explicitly because g_current still names the previous viewer, or none,
    // until the end of this function.
    for (object *tap : wiretap_list())
        tapviewer_addwiretap(tap, x);
    jbox_ready(&x->box);
    g_current = x;
    return x;
}

void tapviewer_free(t_tapviewer *x)
{
    // A newer viewer may have taken over as the current one; freeing an older one must not unset
    // it.
    if (g_current == x)
        g_current = nullptr;
    jbox_free(&x->box);
    if (x->displays) {
        for (t_tapdisplay *display : *x->displays) {
            // With its viewer cut off, a display can no longer ask for a redraw or take itself out
            // of the list that is being walked here.
            display->viewer = nullptr;
            object_free(&display->ob);
        }
        delete x->displays;
        x->displays = nullptr;
    }
    // The redraws were made for the table, so they go while it still exists.
    delete x->redraws;
    x->redraws = nullptr;
    // The table goes with its client, so that nothing asks a freed box for cells.
    if (x->dv)
        object_free(x->dv);
    x->dv = nullptr;
}

// The next two are a pair: the table is put into a patcher view when that view appears and taken
// out when it goes, so one viewer can serve several views.
void tapviewer_newpatcherview(t_tapviewer *x, object *view) { jdataview_patchervis(x->dv, view, &x->box.b_ob); }
void tapviewer_freepatcherview(t_tapviewer *x, object *view) { jdataview_patcherinvis(x->dv, view); }

// The box fills its container from its own position on.
long tapviewer_containersizechange(t_tapviewer *x, double *width, double *height, long right, long bottom,
                                   double containerwidth, double containerheight)
{
    jdataview_containersizechange(&x->box.b_ob, width, height, right, bottom, containerwidth, containerheight);
    return 1;
}

long tapviewer_notify(t_tapviewer *x, symbol *s, symbol *message, void *sender, void *data)
{
    return jbox_notify(&x->box, s, message, sender, data);
}

// The row id is already the display's pointer, so it is the row's object without any lookup.
void *tapviewer_getrowobject(t_tapviewer *, void *rowid) { return rowid; }
// Answers both "selected" and "unselected", so choosing a row has no effect on the viewer.
void tapviewer_nothing(t_tapviewer *) {}

// Setter shared by the three colour attributes: it stores the value and then redraws the box,
// which a plain offset attribute would not do by itself.
long set_colour(t_tapviewer *x, void *attr, long argc, atom *argv)
{
    jgraphics_attr_setrgba(&x->box.b_ob, static_cast<object *>(attr), argc, argv);
    jbox_redraw(&x->box);
    return 0;
}

// Declares four doubles at the offset, the layout of a t_jrgba, as one colour attribute. The
// initial text holds the four components separated by spaces, such as "0.95 0.95 0.95 1.".
void add_colour(vorlclass *c, const char *name, long offset, const char *initial)
{
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                   as_method(set_colour), 0, offset)));
    class_attr_addattr_parse(c, name, "paint", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, name, "default", _common_symbols->s_float64, 0, initial);
}

}  // namespace

void tapviewer_initclass()
{
    if (g_class)
        return;
    vorlclass *c = class_new("tapviewer", as_method(tapviewer_new), as_method(tapviewer_free), sizeof(t_tapviewer),
                             nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, tapviewer_class_flags);
    class_addmethod(c, as_method(tapviewer_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapviewer_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapviewer_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapviewer_containersizechange), "containersizechange", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapviewer_getrowobject), "getrowobject", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapviewer_nothing), "selected", AT_DIRECT, 0);
    class_addmethod(c, as_method(tapviewer_nothing), "unselected", AT_DIRECT, 0);
    // Supplies the messages that add_columns and makedataview name for the table.
    vorl::views::tapviewer_addcellmethods(c);
    vorl::views::dataview::box_table_addattribute(c, offsetof(t_tapviewer, dv));
    add_colour(c, "brgba", offsetof(t_tapviewer, brgba), "1. 1. 1. 1.");
    add_colour(c, "frgba", offsetof(t_tapviewer, frgba), "0.95 0.95 0.95 1.");
    add_colour(c, "frgba2", offsetof(t_tapviewer, frgba2), "0.65 0.67 0.75 1.");
    class_addattr(c, static_cast<object *>(attr_offset_new("rowheight", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(t_tapviewer, rowheight))));
    class_attr_addattr_parse(c, "rowheight", "default", _common_symbols->s_float64, 0, "18");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    g_class = c;
    // Rows need their own class: until it is registered, tapdisplay_new returns null and
    // tapviewer_addwiretap adds nothing.
    tapdisplay_initclass();
}

void tapviewer_addwiretap(object *tap, t_tapviewer *viewer)
{
    // A null viewer means the current one; with neither, the tap simply gets no row here, and the
    // next viewer picks it up from wiretap_list.
    t_tapviewer *x = viewer ? viewer : g_current;
    if (!x || !tap)
        return;
    t_tapdisplay *display = tapdisplay_new(tap, x);
    if (!display)
        return;
    x->displays->push_back(display);
    // The display's pointer is the row id, and the cell methods cast it back to a display.
    jdataview_addrow(x->dv, display);
}

t_tapviewer *tapviewer_current() { return g_current; }

void tapviewer_redraw()
{
    // A null row id stands for all rows.
    if (g_current)
        jdataview_redrawrow(g_current->dv, nullptr);
}

namespace vorl::views {

t_tapdisplay *tapviewer_display_of(t_tapviewer *x, object *tap)
{
    // A linear search by tap pointer, not by tap id, since ids can be used again.
    for (t_tapdisplay *display : *x->displays)
        if (display->tap == tap)
            return display;
    return nullptr;
}

void tapviewer_redrawrow(t_tapviewer *x, t_tapdisplay *display) { x->redraws->request(display); }

// Drops the pending redraw first, then the table's row, then the list entry, so that none of them
// keeps the pointer. The display must still be valid during the call; tapdisplay_notify frees it
// afterwards.
void tapviewer_forget(t_tapviewer *x, t_tapdisplay *display)
{
    x->redraws->forget(display);
    jdataview_deleterow(x->dv, display);
    auto &list = *x->displays;
    list.erase(std::remove(list.begin(), list.end(), display), list.end());
}

}  // namespace vorl::views
