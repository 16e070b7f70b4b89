// jinspector.cpp: the "inspector" box class: its attributes, making it from a box dictionary (which
// names the inspected objects), setting up its table and columns, showing the table in patcher views,
// and freeing it.
#include "views/inspector/jinspector.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "views/dataview/box_table.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/jcolor.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics_values.h"
#include "vorl/localize.h"
#include "vorl/preferences.h"
#include "vorl/symbol.h"

namespace ins = vorl::views::inspector;
using vorl::as_method;

namespace {

// Null until jinspector_initclass has run to its end. It doubles as the "already set up" test
// there and is the class jinspector_new allocates from.
vorlclass *g_class = nullptr;

// The flags the class is set up with and the box is made with.
constexpr long kClassFlags = 0x142000;
// Handed to jbox_new for each box, separately from kClassFlags, which jbox_initclass receives once
// for the class.
constexpr long kBoxFlags = 327;
// Attribute flags: settable only, without a getter; and neither settable nor gettable by users.
constexpr long kSetOnly = 512;
constexpr long kTableFlags = 514;

// Finds a column by the name it was added under in makedataview. The result can be null, and show
// tests it before use.
t_jcolumn *column_of(t_jinspector *x, const char *name) { return jdataview_getnamedcolumn(x->dv, gensym(name)); }

// The inspectees from atoms: a new list replaces the old one (rows are made later, from the table).
long set_inspectees(t_jinspector *x, void *, long argc, atom *argv)
{
    // The state owns its list, so the old one is freed before the pointer is overwritten.
    if (x->state->inspectees)
        object_free(x->state->inspectees);
    // Empty input leaves the pointer null. jinspector_new relies on this: a dictionary whose
    // "inspectees" entry holds nothing ends in a null list, and the box is given up.
    x->state->inspectees = argc > 0 ? objectlist_new_fromatoms(argc, argv, 0) : nullptr;
    return 0;
}

// One setter serves both insets and tells them apart by the name of the attribute it is called
// for. A value of 6 for "top_inset" changes the top alone, then the table is given both numbers,
// since its call takes them as a pair.
long set_inset(t_jinspector *x, void *attr, long argc, atom *argv)
{
    // A call without atoms leaves the stored inset as it was.
    if (argc < 1)
        return 0;
    const long value = atom_getlong(argv);
    if (attr_getname(static_cast<_attr *>(attr)) == gensym("top_inset"))
        x->top_inset = value;
    else
        x->bottom_inset = value;
    // The attributes are first processed before the table exists. The value is then just stored,
    // and makedataview passes it on when it builds the table.
    if (x->dv)
        jdataview_setrowinset(x->dv, x->top_inset, x->bottom_inset);
    return 0;
}

// Setter of both "brgba" and "frgba": the attribute object passed in says which of the two is
// written. The cells pick the colours up in getcellcolor, so a table that exists has to be redrawn
// for a change to show.
long set_colour(t_jinspector *x, void *attr, long argc, atom *argv)
{
    jgraphics_attr_setrgba(&x->box.b_ob, static_cast<object *>(attr), argc, argv);
    if (x->dv)
        jdataview_redrawcell(x->dv, nullptr, nullptr);
    return 0;
}

// Adds an attribute that lives in the t_jinspector struct at the given offset. The type symbol
// must fit the member's C type (s_char for char, s_long for long, s_float64 for double), as the
// value is read and written in place. Without a setter a change is stored and nothing else
// happens, so the table does not learn of it.
void add_offset(vorlclass *c, const char *name, symbol *type, size_t offset, long flags = 0, method setter = nullptr)
{
    class_addattr(c, static_cast<object *>(
                         attr_offset_new(name, type, flags, nullptr, setter, static_cast<long>(offset))));
}

// The default is given as text and parsed as the stated type, so "160." becomes the float 160.
void add_default(vorlclass *c, const char *name, symbol *type, const char *value)
{
    class_attr_addattr_parse(c, name, "default", type, 0, value);
}

void add_attributes(vorlclass *c)
{
    const auto *cs = _common_symbols;
    vorl::views::dataview::box_table_addattribute(c, offsetof(t_jinspector, dv));
    class_attr_addattr_parse(c, "dv", "invisible", cs->s_long, 0, "1");
    // The table's attribute is neither read nor set by users.
    if (auto *dv = static_cast<_attr *>(class_attr_get(c, gensym("dv"))))
        dv->flags = kTableFlags;
    const struct {
        const char *name;
        size_t offset;
    } chars[] = {{"autosize", offsetof(t_jinspector, autosize)},
                 {"boxtarget", offsetof(t_jinspector, boxtarget)},
                 {"attrvisible", offsetof(t_jinspector, attrvisible)},
                 {"sectionheaders", offsetof(t_jinspector, sectionheaders)}};
    // These have no setter, so a new value has no effect until code reads the member again, as
    // show and getcellindentlevel do with attrvisible.
    for (const auto &a : chars)
        add_offset(c, a.name, cs->s_char, a.offset);
    // The list is kept in the separately allocated state and not in the struct, so there is no
    // offset to give and the setter does the storing.
    class_addattr(c, static_cast<object *>(attribute_new("inspectees", cs->s_atom, kSetOnly, nullptr,
                                                         as_method(set_inspectees))));
    // A colour is stored as four consecutive doubles, hence the array attribute of four float64
    // elements over a t_jrgba member.
    for (const auto &[name, offset] : {std::pair{"brgba", offsetof(t_jinspector, brgba)},
                                       std::pair{"frgba", offsetof(t_jinspector, frgba)}}) {
        class_addattr(c, static_cast<object *>(attr_offset_array_new(name, cs->s_float64, 4, 0, nullptr,
                                                                       as_method(set_colour), 0,
                                                                       static_cast<long>(offset))));
        class_attr_addattr_parse(c, name, "style", cs->s_symbol, 0, "rgba");
        class_attr_addattr_parse(c, name, "paint", cs->s_long, 0, "1");
    }
    // These texts repeat the numbers jinspector_new assigns to the same members. Change a width or
    // the row height in both places, or the class default and a new box's starting value will
    // differ.
    const struct {
        const char *name;
        size_t offset;
        const char *value;
    } widths[] = {{"name_minwidth", offsetof(t_jinspector, name_minwidth), "100."},
                  {"name_maxwidth", offsetof(t_jinspector, name_maxwidth), "550."},
                  {"name_width", offsetof(t_jinspector, name_width), "160."},
                  {"attrname_minwidth", offsetof(t_jinspector, attrname_minwidth), "60."},
                  {"attrname_maxwidth", offsetof(t_jinspector, attrname_maxwidth), "450."},
                  {"attrname_width", offsetof(t_jinspector, attrname_width), "120."},
                  {"value_minwidth", offsetof(t_jinspector, value_minwidth), "100."},
                  {"value_maxwidth", offsetof(t_jinspector, value_maxwidth), "450."},
                  {"value_width", offsetof(t_jinspector, value_width), "180."},
                  {"rowheight", offsetof(t_jinspector, rowheight), "24."}};
    for (const auto &w : widths) {
        add_offset(c, w.name, cs->s_float64, w.offset);
        add_default(c, w.name, cs->s_float64, w.value);
    }
    add_offset(c, "clueclass", cs->s_symbol, offsetof(t_jinspector, clueclass));
    add_default(c, "clueclass", cs->s_symbol, "inspector");
    for (const auto &[name, offset] : {std::pair{"cluelookupattr", offsetof(t_jinspector, cluelookupattr)},
                                       std::pair{"showsaveable", offsetof(t_jinspector, showsaveable)},
                                       std::pair{"objtype", offsetof(t_jinspector, objtype)}})
        add_offset(c, name, cs->s_char, offset);
    add_offset(c, "top_inset", cs->s_long, offsetof(t_jinspector, top_inset), 0, as_method(set_inset));
    add_offset(c, "bottom_inset", cs->s_long, offsetof(t_jinspector, bottom_inset), 0, as_method(set_inset));
    add_offset(c, "savelasttab", cs->s_char, offsetof(t_jinspector, savelasttab));
    add_offset(c, "controller", cs->s_object, offsetof(t_jinspector, controller));
    add_offset(c, "modal", cs->s_char, offsetof(t_jinspector, modal));
    add_offset(c, "justify", cs->s_char, offsetof(t_jinspector, justify));
    // "patching_rect", "fontsize" and "fontname" are not added here; they just get new defaults.
    // They must already be in the class, which is why jbox_initclass runs before add_attributes.
    class_attr_addattr_parse(c, "patching_rect", "default", cs->s_float64, 0, "0. 0. 200. 200.");
    class_attr_addattr_parse(c, "fontsize", "default", cs->s_float64, 0, "10.");
    // Without a system font name the "fontname" default is left as it is.
    if (const char *font = systemfontname()) {
        atom a;
        atom_setsym(&a, gensym(font));
        class_attr_addattr_atoms(c, "fontname", "default", cs->s_symbol, 0, 1, &a);
    }
}

// Settings common to the three columns. The attributes hold widths as doubles and the table takes
// whole numbers, so fractions are cut: 160.7 becomes 160. Dragging is turned off, so the columns
// stay in the order makedataview adds them.
void column(t_jcolumn *c, symbol *label, double width, double minwidth, double maxwidth)
{
    jcolumn_setlabel(c, label);
    jcolumn_setwidth(c, static_cast<long>(width));
    jcolumn_setminwidth(c, static_cast<long>(minwidth));
    jcolumn_setmaxwidth(c, static_cast<long>(maxwidth));
    jcolumn_setdraggable(c, 0);
}

// The five messages the "attrname" and "name" columns share.
void name_messages(t_jcolumn *c)
{
    jcolumn_setrowcomponentmsg(c, gensym("name_rowcomponent"));
    jcolumn_setvaluemsg(c, gensym("name_setvalue"), nullptr, nullptr);
    jcolumn_setcellcluemsg(c, gensym("cell_clue"));
    jcolumn_setcelltextcolormsg(c, gensym("name_textcolor"));
    jcolumn_setcelltextstylemsg(c, gensym("name_textstyle"));
    jcolumn_setindentspacing(c, 20);
    jcolumn_setcustomsort(c, gensym("name_sort"));
}

// Builds the table from the attribute values stored so far, so it has to run after the dictionary
// has been processed. The columns are added hidden, and show makes them visible once the rows have
// been set up. The message names given here must be the ones the class registers, since the table
// asks for cell contents through them.
void makedataview(t_jinspector *x)
{
    t_jdataview *dv = x->dv = vorl::views::dataview::box_table_new(&x->box, x->rowheight);
    if (!dv)
        return;
    jdataview_setautosizebottom(dv, 0);
    jdataview_setdragenabled(dv, 1);
    jdataview_setcolumnheadercluemsg(dv, gensym("columnheaderclue"));
    // A height of 0 leaves no room for the column header. The preference is read here, when the
    // table is made.
    jdataview_setcolumnheaderheight(dv, preferences_getlong("inspector_showcolumnheader") ? 24 : 0);
    jdataview_setrowinset(dv, x->top_inset, x->bottom_inset);
    jdataview_setpaintcellseparator(dv, 0);
    jdataview_setdrawheadertopline(dv, 1);
    jdataview_setdrawheaderbottomline(dv, 0);
    t_jrgba selected{};
    // The colours are looked up by name and copied into the table here, unlike the cell text
    // colours, which are looked up each time name_textcolor is asked.
    jcolor_getcolor(gensym("inspector_selectedrow"), &selected, nullptr);
    jdataview_setselectcolor(dv, &selected);
    t_jrgba header{};
    jcolor_getcolor(gensym("vorlwindow_posttext"), &header, nullptr);
    jdataview_setheadertextcolor(dv, &header);
    jdataview_setheadersolidcolor(dv, 1);
    jdataview_setdrawgrid(dv, 0);

    t_jcolumn *attrname = jdataview_addcolumn_hidden(dv, gensym("attrname"), nullptr);
    column(attrname, gensym_tr("Attribute"), x->attrname_width, x->attrname_minwidth, x->attrname_maxwidth);
    jcolumn_sethideable(attrname, 1);
    name_messages(attrname);

    t_jcolumn *name = jdataview_addcolumn_hidden(dv, gensym("name"), nullptr);
    column(name, gensym_tr("Setting"), x->name_width, x->name_minwidth, x->name_maxwidth);
    name_messages(name);
    jdataview_setsearchcolumn(dv, name);
    jcolumn_setshowinfobutton(name, 1);
    jcolumn_setjustification(name, x->justify ? JGRAPHICS_TEXT_JUSTIFICATION_RIGHT : JGRAPHICS_TEXT_JUSTIFICATION_LEFT);

    t_jcolumn *value = jdataview_addcolumn_hidden(dv, gensym("value"), nullptr);
    column(value, gensym_tr("Value"), x->value_width, x->value_minwidth, x->value_maxwidth);
    jcolumn_setrowcomponentmsg(value, gensym("value_rowcomponent"));
    // Besides the value message this column has begin and end messages, so that the many values of
    // one drag can be joined into a single undoable step. The name columns pass null for both.
    jcolumn_setvaluemsg(value, gensym("value_setvalue"), gensym("value_beginchange"), gensym("value_endchange"));
    jcolumn_setcellcluemsg(value, gensym("cell_clue"));
    jdataview_setreturnkeycolumn(dv, value);
    // The value cells share the name cells' colour message, so a disabled or frozen row has the
    // same text colour across its columns.
    jcolumn_setcelltextcolormsg(value, gensym("name_textcolor"));

    jdataview_setautosizerightcolumn(dv, 1);
    // The inspectee list must not be null here; jinspector_new returns before this call when it
    // is.
    jdataview_setcontext(dv, objectlist_getfirst(&x->state->inspectees->ob));
}

// Makes the columns visible and sets their widths again from the attributes. "attrname" follows
// attrvisible, and its width is left alone while it is hidden; "name" and "value" are shown in
// either case.
void show(t_jinspector *x)
{
    if (t_jcolumn *attrname = column_of(x, "attrname")) {
        jcolumn_setvisible(attrname, x->attrvisible ? 1 : 0);
        if (x->attrvisible)
            jcolumn_setwidth(attrname, static_cast<long>(x->attrname_width));
    }
    for (const auto &[name, width] : {std::pair{"name", x->name_width}, std::pair{"value", x->value_width}})
        if (t_jcolumn *c = column_of(x, name)) {
            jcolumn_setvisible(c, 1);
            jcolumn_setwidth(c, static_cast<long>(width));
        }
}

// Makes the box in a fixed order: state, starting values, box, attributes from the dictionary,
// table, rows, visible columns, sorting. Each step reads what earlier ones stored, so they can't
// be swapped freely. Null is returned when there is nothing to inspect.
void *jinspector_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d || !dictionary_hasentry(d, _common_symbols->s_inspectees))
        return nullptr;
    auto *x = static_cast<t_jinspector *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // The state must exist before the attributes are processed, because set_inspectees writes
    // through x->state.
    x->state = new InspectorState;
    x->state->search = _common_symbols->s_empty;
    // Starting values come before attr_dictionary_process, so that entries in the dictionary can
    // replace them. Set later, they would overwrite what the dictionary asked for.
    x->rowheight = 24;
    x->name_minwidth = 100, x->name_maxwidth = 550, x->name_width = 160;
    x->attrname_minwidth = 60, x->attrname_maxwidth = 450, x->attrname_width = 120;
    x->value_minwidth = 100, x->value_maxwidth = 450, x->value_width = 180;
    x->clueclass = gensym("inspector");
    if (jbox_new(&x->box, kBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    attr_dictionary_process(x, d);
    // The entry was present, but set_inspectees got no atoms from it.
    if (!x->state->inspectees) {
        object_free(x);
        return nullptr;
    }
    // The first object may adjust the inspector through this message. It is sent before the table
    // is built, so that changed widths, insets or row height are still taken up by makedataview.
    // Objects without the method are left alone.
    if (object *first = objectlist_getfirst(&x->state->inspectees->ob))
        if (zgetfn(first, gensym("inspector_customize")))
            object_method(first, gensym("inspector_customize"), x);
    makedataview(x);
    jinspector_initialize(x);
    show(x);
    if (x->dv)
        jdataview_sortcolumn(x->dv, gensym("name"), 1);
    jbox_ready(&x->box);
    // The box becomes a client of itself; jinspector_free ends this with object_detach_byptr.
    object_attach_byptr_register(&x->box.b_ob, &x->box.b_ob, _common_symbols->s_box);
    return x;
}

// Takes the inspector down in the reverse direction of its making: the open edit first, while rows
// and objects are still there, then the attachments, the table, the box, and last the rows and
// lists. The state must outlive the first steps, since they work through it.
void jinspector_free(t_jinspector *x)
{
    // An edit still in progress is closed here, so that a begun change does not stay without its
    // end.
    if (x->state && x->state->changing)
        ins::value_endchange(x);
    object_detach_byptr(&x->box.b_ob, &x->box.b_ob);
    if (x->state)
        ins::detach_all(x);
    // The table goes before the rows, so that nothing asks for a freed row's cells.
    if (x->dv)
        object_free(x->dv);
    // Cleared at once, so that code reached from jbox_free, which tests dv as the setters do, does
    // not use the freed table.
    x->dv = nullptr;
    jbox_free(&x->box);
    if (InspectorState *s = x->state) {
        // Rows go before the lists, because a row points to its list without owning it.
        for (auto &[name, row] : s->rows)
            ins::attreditor_free(row);
        s->rows.clear();
        for (objectlist *list : {s->inspectees, s->inner})
            if (list)
                object_free(list);
        if (s->disclosure)
            object_free(s->disclosure);
        // The category map goes with the state. Clearing the pointer keeps a later look at
        // x->state from reaching freed memory.
        delete s;
        x->state = nullptr;
    }
}

// One inspector box can appear in several patcher views. The table is told of each view that comes
// and goes, and needs the box as well when one appears.
void newpatcherview(t_jinspector *x, object *view) { jdataview_patchervis(x->dv, view, &x->box.b_ob); }
void freepatcherview(t_jinspector *x, object *view) { jdataview_patcherinvis(x->dv, view); }

long containersizechange(t_jinspector *x, double *width, double *height, long right, long bottom,
                         double containerwidth, double containerheight)
{
    jdataview_containersizechange(&x->box.b_ob, width, height, right, bottom, containerwidth, containerheight);
    return 1;
}

}  // namespace

// Sets the class up once; later calls return at the first test. The table and row classes come
// first, then the box parts, then the inspector's own attributes and messages, and g_class is
// filled in at the end.
void jinspector_initclass()
{
    if (g_class)
        return;
    jdataview_initclass();
    ins::attreditor_class();
    vorlclass *c = class_new("inspector", as_method(jinspector_new), as_method(jinspector_free),
                             sizeof(t_jinspector), nullptr, AT_VARARGS, 0);
    // The constructor finds its arguments in a dictionary, through object_dictionaryarg, so the
    // class must be marked as made from one. The flag is or-ed in to keep those class_new has set.
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, kClassFlags);
    class_addmethod(c, as_method(newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(containersizechange), "containersizechange", AT_DIRECT, 0);
    class_addmethod(c, as_method(ins::jinspector_notify), "notify", AT_DIRECT, 0);
    add_attributes(c);
    ins::add_cell_methods(c);
    ins::add_edit_methods(c);
    ins::add_view_methods(c);
    class_register(_common_symbols->s_box, c);
    g_class = c;
    preferences_addclient(jinspector_preferences);
}
