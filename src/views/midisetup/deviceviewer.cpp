// deviceviewer.cpp: the box "deviceviewer": its table with the columns On, Map, Name, Abbrev and Offset
// and the sections "Inputs" and "Outputs", a row per port of the manager not marked deleted, and the
// table shown in each patcher view, filling the window.
#include "views/midisetup/deviceviewer.h"

#include <algorithm>

#include "audiomidi/sysmidi/sysmidi.h"
#include "kernel/base/method_cast.h"
#include "prefs/translation/translation.h"
#include "views/dataview/box_table.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

using vorl::as_method;

// Shows MIDI ports as the rows of a table inside a patcher box. The constructor makes the table
// with its columns and two sections, then deviceviewer_fill asks the manager for its port lists
// and adds a row object for each port to be shown. Later refills run deviceviewer_clear and then
// deviceviewer_fill. The two vectors own the row objects and the table is only handed their
// pointers, so a row leaves the table, or the table itself goes, before the row is freed.
// deviceviewer_initclass must have run before a box can be made.
vorlclass *g_viewer_class = nullptr;
vorlclass *g_row_class = nullptr;
// Does not fall back to an older viewer: with A made before B, freeing B leaves this null even
// while A still exists.
t_deviceviewer *g_last = nullptr;

// Draws the box's contents over its whole area, grows both ways, and is drawn first and last.
constexpr long deviceviewer_box_flags = 71;
constexpr long deviceviewer_class_flags = BOXF_FONTATTRS | BOXF_COLOR;

// One column as add_columns builds it. The two message names are those deviceviewer_addcellmethods
// registers on the box class, so a name changed here must change there too.
struct ColumnSpec {
    const char *name;
    const char *label;
    long width, minwidth, maxwidth;
    const char *valuemsg;      // null: not edited
    const char *componentmsg;  // null: a plain text cell
    bool hideable, styled;     // styled: its text style asked with "textstyle", indented by 5
};

// Columns are added in this order. The first string is also the key that getcelltext, getcellvalue
// and getcellmenu compare with, so a name unknown to them yields no text, value or menu.
constexpr ColumnSpec columns[] = {
    {"enable", "On", 40, 21, 50, "enable_setvalue", "enable_rowcomponent", false, false},
    {"mappingenable", "Map", 40, 21, 50, "mapping_setvalue", "mapping_rowcomponent", false, false},
    {"name", "Name", 180, 50, 280, nullptr, nullptr, true, true},
    {"abbrev", "Abbrev", 60, 30, 140, "abbrev_setvalue", "abbrev_rowcomponent", true, true},
    {"offset", "Offset", 60, 30, 100, "offset_setvalue", "offset_rowcomponent", false, true},
};

void add_columns(t_jdataview *dv)
{
    for (const ColumnSpec &spec : columns) {
        t_jcolumn *c = jdataview_addcolumn(dv, gensym(spec.name), nullptr);
        jcolumn_setlabel(c, gensym(str_tr(spec.label)));
        jcolumn_setwidth(c, spec.width);
        jcolumn_setminwidth(c, spec.minwidth);
        jcolumn_setmaxwidth(c, spec.maxwidth);
        // Only "name" has neither message, which makes it the one column of plain text that cannot
        // be edited.
        if (spec.valuemsg)
            jcolumn_setvaluemsg(c, gensym(spec.valuemsg), nullptr, nullptr);
        if (spec.componentmsg)
            jcolumn_setrowcomponentmsg(c, gensym(spec.componentmsg));
        if (spec.hideable)
            jcolumn_sethideable(c, 1);
        if (spec.styled) {
            jcolumn_setcelltextstylemsg(c, gensym("textstyle"));
            jcolumn_setindentspacing(c, 5);
        }
    }
}

// On failure x->dv stays null, which deviceviewer_new tests. Both sections have to exist before
// add_rows runs, since it hands its rows to them.
void makedataview(t_deviceviewer *x)
{
    t_jdataview *dv = x->dv = vorl::views::dataview::box_table_new(&x->box, x->rowheight);
    if (!dv)
        return;
    jdataview_setheadersolidcolor(dv, 1);
    add_columns(dv);
    x->insection = jdataview_newsection(dv, str_tr("Inputs"), nullptr, nullptr, 1, 1);
    x->outsection = jdataview_newsection(dv, str_tr("Outputs"), nullptr, nullptr, 1, 1);
}

// The row borrows the port pointer and takes no ownership, so it must be released once the port is
// gone.
t_devdisplay *devdisplay_new(midiportinfo *port, t_deviceviewer *viewer, bool input)
{
    auto *row = static_cast<t_devdisplay *>(object_alloc(g_row_class));
    if (!row)
        return nullptr;
    row->port = port;
    row->viewer = viewer;
    row->isinput = input ? 1 : 0;
    // Tests bit 2 alone: flags of 0x6 give 1, flags of 0x3 give 0. The result is stored when the
    // row is made, so a later change of the flags shows only after a refill.
    row->styled = (port->portflags & 0x4) ? 1 : 0;
    // Each row is registered under its own unique name; devdisplay_release undoes this before
    // freeing it.
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &row->ob);
    return row;
}

// Deletes the row objects and the vector as well, so the caller's pointer is dead afterwards and
// has to be reset or replaced. Null is accepted.
void free_rows(std::vector<t_devdisplay *> *rows)
{
    if (!rows)
        return;
    for (t_devdisplay *row : *rows)
        vorl::views::midisetup::devdisplay_release(row);
    delete rows;
}

void add_rows(t_deviceviewer *x, long input)
{
    auto *list = static_cast<vorl::audiomidi::PortList *>(input ? x->inports : x->outports);
    if (!list)
        return;
    std::vector<t_devdisplay *> &rows = input ? *x->inrows : *x->outrows;
    // Marks where the new rows start. With 2 rows already in the vector and 3 added, the section
    // is given 3 pointers from index 2 on. The address is taken after the loop because push_back
    // may move the storage.
    const size_t first = rows.size();
    for (const auto &port : *list)
        if (!port->deleted)
            if (t_devdisplay *row = devdisplay_new(port.get(), x, input))
                rows.push_back(row);
    // The section takes its rows at once: the table lays itself out again once, not for each.
    if (rows.size() > first)
        jdataview_addrowstosection(x->dv, input ? x->insection : x->outsection, static_cast<long>(rows.size() - first),
                                   reinterpret_cast<void **>(rows.data() + first));
}

void *deviceviewer_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!g_viewer_class || !d)
        return nullptr;
    auto *x = static_cast<t_deviceviewer *>(object_alloc(g_viewer_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, deviceviewer_box_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->rowheight = 18;
    // Set to null before the table is made, because a failure there frees the box at once and
    // deviceviewer_free skips null rows and a null table.
    x->inrows = x->outrows = nullptr;
    x->inports = x->outports = nullptr;
    x->dv = nullptr;
    x->insection = x->outsection = nullptr;
    // Runs after the default of 18 and before makedataview: a "rowheight" of 21 in the dictionary
    // replaces the 18, and the table is then made with 21.
    attr_dictionary_process(x, d);
    x->manager = sysmidi_getinstance();
    makedataview(x);
    if (!x->dv) {
        object_free(x);
        return nullptr;
    }
    vorl::views::midisetup::deviceviewer_fill(x);
    jbox_ready(&x->box);
    // Reached only by a complete viewer; the early returns leave the previous one in place.
    g_last = x;
    return x;
}

void deviceviewer_free(t_deviceviewer *x)
{
    // The test keeps the freeing of an older viewer from clearing a newer one.
    if (g_last == x)
        g_last = nullptr;
    jbox_free(&x->box);
    // The table goes before the rows it names and with its client, so that nothing asks a freed box
    // or row for cells.
    if (x->dv)
        object_free(x->dv);
    x->dv = nullptr;
    free_rows(x->inrows);
    free_rows(x->outrows);
    x->inrows = x->outrows = nullptr;
}

// One table serves all the box's views, so each view shown here has to be taken off again by
// deviceviewer_freepatcherview.
void deviceviewer_newpatcherview(t_deviceviewer *x, object *view) { jdataview_patchervis(x->dv, view, &x->box.b_ob); }
void deviceviewer_freepatcherview(t_deviceviewer *x, object *view) { jdataview_patcherinvis(x->dv, view); }

// The box fills its container from its own top-left corner on.
long deviceviewer_containersizechange(t_deviceviewer *x, double *width, double *height, long right, long bottom,
                                      double containerwidth, double containerheight)
{
    return jdataview_containersizechange(&x->box.b_ob, width, height, right, bottom, containerwidth,
                                         containerheight);
}

long deviceviewer_notify(t_deviceviewer *x, symbol *s, symbol *message, void *sender, void *data)
{
    return jbox_notify(&x->box, s, message, sender, data);
}

// Gives the rows a "notify" method that ignores whatever it is sent.
void devdisplay_nothing(t_devdisplay *) {}

}  // namespace

void deviceviewer_initclass()
{
    if (g_viewer_class)
        return;
    // Has no constructor: rows come from object_alloc in devdisplay_new, which needs g_row_class
    // to be set before the first fill.
    vorlclass *rows = class_new("devdisplay", nullptr, nullptr, sizeof(t_devdisplay), nullptr, 0);
    class_addmethod(rows, as_method(devdisplay_nothing), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, rows);
    g_row_class = rows;
    vorlclass *c = class_new("deviceviewer", as_method(deviceviewer_new), as_method(deviceviewer_free),
                             sizeof(t_deviceviewer), nullptr, AT_VARARGS, 0);
    // deviceviewer_new relies on this flag, as it returns null when its arguments hold no
    // dictionary.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, deviceviewer_class_flags);
    class_addmethod(c, as_method(deviceviewer_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(deviceviewer_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(deviceviewer_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(deviceviewer_containersizechange), "containersizechange", AT_DIRECT, 0);
    vorl::views::midisetup::deviceviewer_addcellmethods(c);
    vorl::views::dataview::box_table_addattribute(c, offsetof(t_deviceviewer, dv));
    // The attribute writes straight into the field at this offset as a float64, so rowheight has
    // to remain a double.
    class_addattr(c, static_cast<object *>(attr_offset_new("rowheight", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(t_deviceviewer, rowheight))));
    class_attr_addattr_parse(c, "rowheight", "default", _common_symbols->s_float64, 0, "18");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    class_register(_common_symbols->s_box, c);
    g_viewer_class = c;
}

namespace vorl::views::midisetup {

t_deviceviewer *last_viewer() { return g_last; }

void devdisplay_release(t_devdisplay *row)
{
    object_unregister(&row->ob);
    object_free(&row->ob);
}

void deviceviewer_clear(t_deviceviewer *x)
{
    for (auto [rows, section] : {std::pair{x->inrows, x->insection}, std::pair{x->outrows, x->outsection}}) {
        if (!rows)
            continue;
        // The table gives up the rows while the pointer array is still valid; free_rows then
        // destroys both the rows and the array.
        if (!rows->empty())
            jdataview_deleterowsfromsection(x->dv, section, static_cast<long>(rows->size()),
                                            reinterpret_cast<void **>(rows->data()));
        free_rows(rows);
    }
    // The old pointers are null or already deleted here, so both are replaced without a further
    // delete.
    x->inrows = new std::vector<t_devdisplay *>;
    x->outrows = new std::vector<t_devdisplay *>;
}

void deviceviewer_fill(t_deviceviewer *x)
{
    // The vectors are null only on the first fill, from the constructor; after deviceviewer_clear
    // they exist and are empty.
    if (!x->inrows)
        x->inrows = new std::vector<t_devdisplay *>;
    if (!x->outrows)
        x->outrows = new std::vector<t_devdisplay *>;
    x->manager = sysmidi_getinstance();
    // The lists are asked for anew on every fill. Without a manager they are null, and add_rows
    // then leaves the sections empty.
    x->inports = x->manager ? object_method(x->manager, gensym("getinports")) : nullptr;
    x->outports = x->manager ? object_method(x->manager, gensym("getoutports")) : nullptr;
    add_rows(x, 1);
    add_rows(x, 0);
}

// Compares addresses only and never reads through the given port. Input rows are searched first.
t_devdisplay *deviceviewer_row_of(t_deviceviewer *x, const midiportinfo *port)
{
    for (auto *rows : {x->inrows, x->outrows})
        if (rows)
            for (t_devdisplay *row : *rows)
                if (row->port == port)
                    return row;
    return nullptr;
}

}  // namespace vorl::views::midisetup
