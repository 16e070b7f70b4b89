// table_box.cpp: the box head of the parameters and banks tables: a box that hosts a table widget,
// shows it in every patcher view of its patcher, follows its container's size and repaints when one of
// its colours changes.
#include "views/parameters/table_box.h"

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views::parameters {

namespace {

using vorl::as_method;

// Draws first and last, grows both ways.
constexpr long kInstanceFlags = 71;
constexpr long kReadOnly = 0x202;

// The box has a single widget, which is shown in each view that opens and taken out of each that
// closes; two views of the patcher show the same table.
void newpatcherview(t_param_table_box *x, object *view) { jdataview_patchervis(x->dv, view, &x->box.b_ob); }
void freepatcherview(t_param_table_box *x, object *view) { jdataview_patcherinvis(x->dv, view); }

// width and height are pointers, so the widget's code can change the size in place for the caller;
// the result is 1 in every case.
long containersizechange(t_param_table_box *x, double *width, double *height, long right, long bottom,
                         double containerwidth, double containerheight)
{
    jdataview_containersizechange(&x->box.b_ob, width, height, right, bottom, containerwidth, containerheight);
    return 1;
}

// As the attribute's setter this replaces the plain store, so it has to write the four components
// itself before it asks for the repaint.
long set_colour(t_param_table_box *x, void *attr, long argc, atom *argv)
{
    jgraphics_attr_setrgba(&x->box.b_ob, static_cast<object *>(attr), argc, argv);
    jbox_redraw(&x->box);
    return 0;
}

// The selection colour goes to the widget as well.
long set_selectcolor(t_param_table_box *x, void *attr, long argc, atom *argv)
{
    // Stores the colour first, because the widget is given x->selectcolor and not the atoms.
    set_colour(x, attr, argc, argv);
    // While table_box_new processes the dictionary there is no widget yet; the colour then waits
    // in the record until table_box_make_dataview hands it over.
    if (x->dv)
        jdataview_setselectcolor(x->dv, &x->selectcolor);
    return 0;
}

// Adds a colour as four doubles starting at offset, the layout of a t_jrgba. A null initial leaves
// the attribute without a default.
void add_colour(vorlclass *c, const char *name, long offset, method setter, const char *initial)
{
    class_addattr(c, static_cast<object *>(attr_offset_array_new(name, _common_symbols->s_float64, 4, 0, nullptr,
                                                                   setter, 0, offset)));
    class_attr_addattr_parse(c, name, "paint", _common_symbols->s_long, 0, "1");
    if (initial)
        class_attr_addattr_parse(c, name, "default", _common_symbols->s_float64, 0, initial);
}

long get_dv(t_param_table_box *x, void *, long *argc, atom **argv)
{
    // atom_alloc provides the atom when the caller brought none. The object in it is null as long
    // as the widget has not been made.
    char alloc = 0;
    if (atom_alloc(argc, argv, &alloc) != 0)
        return -4;
    atom_setobj(*argv, x->dv);
    *argc = 1;
    return 0;
}

}  // namespace

// size is that of the caller's whole record, which must begin with t_param_table_box: the
// attribute offsets below are counted from that head.
vorlclass *table_box_class(const char *name, method make, method free, long size)
{
    // The widget's class is set up first, since the boxes of this class create widgets of it.
    jdataview_initclass();
    vorlclass *c = class_new(name, make, free, size, nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    // The font attributes too: the windows give the tables their font in the box text.
    jbox_initclass(c, BOXF_COLOR | BOXF_FONTATTRS);
    class_addmethod(c, as_method(newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(containersizechange), "containersizechange", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_param_table_box, owner))));
    class_attr_addattr_parse(c, "owner", "invisible", _common_symbols->s_long, 0, "1");
    class_addattr(c, static_cast<object *>(attribute_new("dv", _common_symbols->s_object, kReadOnly,
                                                         as_method(get_dv), nullptr)));
    class_attr_addattr_parse(c, "dv", "invisible", _common_symbols->s_long, 0, "1");
    // No default here: table_box_new's alpha of 0 stands for "no colour given", which
    // table_box_make_dataview tests.
    add_colour(c, "selectcolor", offsetof(t_param_table_box, selectcolor), as_method(set_selectcolor), nullptr);
    add_colour(c, "brgba", offsetof(t_param_table_box, brgba), as_method(set_colour), "1. 1. 1. 1.");
    add_colour(c, "frgba", offsetof(t_param_table_box, frgba), as_method(set_colour), "0.95 0.95 0.95 1.");
    class_addattr(c, static_cast<object *>(attr_offset_new("rowheight", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(t_param_table_box, rowheight))));
    // This default and those of brgba and frgba repeat the values table_box_new sets; change them
    // together.
    class_attr_addattr_parse(c, "rowheight", "default", _common_symbols->s_float64, 0, "18");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 200. 200.");
    return c;
}

long table_box_new(t_param_table_box *x, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    // Without a dictionary jbox_new is not reached, and after either failure none of the fields
    // below are set.
    if (!d || jbox_new(&x->box, kInstanceFlags, argc, argv) != 0)
        return -1;
    x->box.object = &x->box.b_ob;
    // The fields get their defaults before attr_dictionary_process, which overwrites those the
    // dictionary names; set afterwards, they would wipe out the saved values. dv must be null by
    // then because set_selectcolor tests it.
    x->dv = nullptr;
    x->owner = nullptr;
    x->rowheight = 18;
    x->brgba = {1, 1, 1, 1};
    x->frgba = {0.95, 0.95, 0.95, 1};
    x->selectcolor = {0, 0, 0, 0};
    attr_dictionary_process(x, d);
    return 0;
}

// Call this after table_box_new has succeeded: it reads the row height, font and selection colour
// that the dictionary may have set.
void table_box_make_dataview(t_param_table_box *x)
{
    t_jdataview *dv = x->dv = jdataview_new();
    jdataview_setclient(dv, &x->box.b_ob);
    jdataview_setautosizeright(dv, 1);
    jdataview_setautosizebottom(dv, 1);
    // The cast drops the fraction, so a row height of 18.6 gives rows of 18.
    jdataview_setheight(dv, static_cast<long>(x->rowheight));
    if (symbol *font = jbox_get_fontname(&x->box))
        jdataview_setfontname(dv, font);
    if (const double size = jbox_get_fontsize(&x->box); size > 0)
        jdataview_setfontsize(dv, size);
    // Each pair is the widget's attribute, then the theme colour it follows; jcolor_linkcolor
    // below takes them the other way round.
    static const char *const links[][2] = {
        {"selectcolor", "inspector_selectedrow"},         {"rowcolor1", "inspector_background"},
        {"rowcolor2", "refbar_stripe2"},                  {"headertextcolor", "vorlwindow_posttext"},
        {"headerbgcolor", "inspector_header_background"}, {"headerlinecolor", "inspector_headerline"}};
    for (const auto &[attribute, theme] : links)
        jcolor_linkcolor(reinterpret_cast<object *>(dv), gensym(theme), gensym(attribute));
    // A selection colour the box was given wins over the theme's.
    if (x->selectcolor.alpha > 0)
        jdataview_setselectcolor(dv, &x->selectcolor);
}

void table_box_free(t_param_table_box *x)
{
    if (x->dv)
        object_free(x->dv);
    // Cleared before jbox_free, so that a colour setter called from then on finds no widget
    // instead of a freed one.
    x->dv = nullptr;
    jbox_free(&x->box);
}

}  // namespace vorl::views::parameters
