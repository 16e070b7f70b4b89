// param_hub_windata_edits.cpp: the parameters table's edits: each cell edit becomes the atoms of its
// parameter attribute and goes to the controller of the patcher holding the parameter's box, as one
// undoable change; the tool cell, its mark and its three direct actions on the box; and the box of a
// selected row shown in its patcher.
#include <array>
#include <span>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/parameters/param_hub_windata.h"
#include "views/parameters/param_hub_windata_columns.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::parameters::syms;
namespace vp = vorl::views::parameters;

// How a column's edited atoms become the attribute's.
enum class handed { atoms, one_long, one_float, one_symbol, named };

handed how(symbol *colname)
{
    const auto &s = syms();
    if (colname == s.parameter_order || colname == s.parameter_linknames || colname == s.parameter_initial_enable ||
        colname == s.parameter_steps || colname == s.parameter_defer)
        return handed::one_long;
    if (colname == s.parameter_zarnval || colname == s.parameter_exponent || colname == s.parameter_speedlim)
        return handed::one_float;
    if (colname == s.parameter_units)
        return handed::one_symbol;
    if (colname == s.parameter_type || colname == s.parameter_modmode || colname == s.parameter_invisible ||
        colname == s.parameter_unitstyle)
        return handed::named;
    return handed::atoms;
}

// The value of a menu column's chosen name: its place among the names; otherwise 0, and 10 ("Native
// (Type)") for the unit style.
long named_value(symbol *colname, long argc, atom *argv)
{
    const auto &s = syms();
    const std::array<symbol *, 11> unitstyles{s.us_int,     s.us_float,   s.us_time, s.us_frequency,
                                              s.us_loudness, s.us_percent, s.us_pan,  s.us_semitone,
                                              s.us_midinote, s.us_custom,  s.us_native};
    const std::array<symbol *, 5> types{s.type_float, s.type_int, s.type_enum, s.type_blob, s.type_file};
    const std::array<symbol *, 5> modmodes{s.mod_none, s.mod_unipolar, s.mod_bipolar, s.mod_additive,
                                           s.mod_absolute};
    const std::array<symbol *, 3> visibilities{s.vis_automated, s.vis_stored, s.vis_hidden};
    std::span<symbol *const> names = colname == s.parameter_unitstyle ? std::span<symbol *const>(unitstyles)
                                     : colname == s.parameter_type    ? std::span<symbol *const>(types)
                                     : colname == s.parameter_modmode ? std::span<symbol *const>(modmodes)
                                                                      : std::span<symbol *const>(visibilities);
    const long otherwise = colname == s.parameter_unitstyle ? 10 : 0;
    symbol *chosen = argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : nullptr;
    // The unit styles stop at "Custom": "Native (Type)" is the same 10 as any other symbol.
    const size_t searched = colname == s.parameter_unitstyle ? 10 : names.size();
    for (size_t i = 0; chosen && i < searched; ++i)
        if (names[i] == chosen)
            return static_cast<long>(i);
    return otherwise;
}

// The patcher controller that records an edit of the record's box, or null.
object *controller_of(_param_object *r)
{
    object *box = param_hub_box_of(r);
    object *patcher = box ? jbox_get_patcher(reinterpret_cast<t_jbox *>(box)) : nullptr;
    return patcher ? jpatcher_get_controller(patcher) : nullptr;
}

void setvalue(t_param_hub_windata *x, symbol *colname, void *row, long argc, atom *argv)
{
    _param_object *r = vp::windata_resolve(x, row);
    if (!r || x->disabled)
        return;
    object *controller = controller_of(r);
    if (!controller)
        return;
    atom one;
    long count = 1;
    atom *values = &one;
    switch (how(colname)) {
    case handed::atoms:
        count = argc;
        values = argv;
        break;
    case handed::one_long:
        atom_setlong(&one, argc > 0 ? atom_getlong(argv) : 0);
        break;
    case handed::one_float:
        atom_setfloat(&one, argc > 0 ? atom_getfloat(argv) : 0.0);
        break;
    case handed::one_symbol:
        atom_setsym(&one, argc > 0 && atom_gettype(argv) == AT_SYMBOL ? atom_getsym(argv) : gensym(""));
        break;
    case handed::named:
        atom_setlong(&one, named_value(colname, argc, argv));
        break;
    }
    jpatchercontroller_setparameterattr(controller, r->parameter_longname, colname, count, values);
}

// "Reveal in Patcher": the box shown highlighted in its patcher.
void reveal(_param_object *r)
{
    object *box = param_hub_box_of(r);
    object *patcher = box ? jbox_get_patcher(reinterpret_cast<t_jbox *>(box)) : nullptr;
    object *view = patcher ? jpatcher_get_firstview(patcher) : nullptr;
    if (!view)
        return;
    atom a;
    atom_setobj(&a, box);
    object_method(view, gensym("tinge"), reinterpret_cast<void *>(1L), &a);
}

// A row the user selects shows its box highlighted in its patcher, if a view of that patcher is open,
// without bringing that window forward.
void selectedrow(t_param_hub_windata *x, void *row)
{
    _param_object *r = vp::windata_resolve(x, row);
    if (object *box = r ? param_hub_box_of(r) : nullptr)
        vorlcore_object_show_ifvisible(1, &box, nullptr);
}

void tool_setvalue(t_param_hub_windata *x, symbol *, void *row, long argc, atom *argv)
{
    _param_object *r = vp::windata_resolve(x, row);
    if (!r || argc < 1)
        return;
    switch (atom_getlong(argv)) {
    case 0:
        reveal(r);
        break;
    case 2:
        if (r->parameter_initial_enable && r->initial_value && r->owner) {
            long ac = 0;
            atom *av = nullptr;
            atomarray_getatoms(r->initial_value, &ac, &av);
            if (ac > 0)
                object_attr_setvalueof(r->owner, syms().valueof, ac, av);
        }
        break;
    case 3:
        if (r->parameter_initial_enable)
            object_parameter_current_to_initial(r->owner);
        else
            object_attr_setchar(&r->ob, syms().parameter_initial_enable, 1);
        break;
    default:
        break;
    }
}

// A filled circle, grey for a placeholder and blue otherwise, with a white bold italic "p" on it.
void tool_paint(t_param_hub_windata *x, object *view, symbol *, void *row, long, long, double size, double)
{
    t_jgraphics *g = view ? patcherview_get_jgraphics(view) : nullptr;
    _param_object *r = vp::windata_resolve(x, row);
    if (!g || !r)
        return;
    const double half = size / 2;
    if (r->parameter_bogus)
        jgraphics_set_source_rgba(g, 0.5, 0.5, 0.5, 1);
    else
        jgraphics_set_source_rgba(g, 0.23921568627450981, 0.6431372549019608, 0.7098039215686275, 1);
    jgraphics_ellipse(g, half - 8, half - 8, 13, 13);
    jgraphics_fill(g);
    if (!x->toolmark) {
        x->toolmark = jtextlayout_create();
        t_jfont *font = jfont_create("Arial", JGRAPHICS_FONT_SLANT_ITALIC, JGRAPHICS_FONT_WEIGHT_BOLD, 10);
        jtextlayout_set(x->toolmark, "p", font, half - 5, half - 10, 20, 20, JGRAPHICS_TEXT_JUSTIFICATION_LEFT,
                        JGRAPHICS_TEXTLAYOUT_NOWRAP);
        const t_jrgba white{1, 1, 1, 1};
        jtextlayout_settextcolor(x->toolmark, &white);
        jfont_destroy(font);
    }
    jtextlayout_draw(x->toolmark, g);
}

}  // namespace

namespace vorl::views::parameters {

void windata_add_edit_methods(vorlclass *c)
{
    for (const windata_column &column : windata_columns()) {
        const std::string name = std::string(column.brief) + "_setvalue";
        class_addmethod(c, column.brief == std::string_view("tool") ? as_method(tool_setvalue) : as_method(setvalue),
                        name.c_str(), AT_DIRECT, 0);
    }
    class_addmethod(c, as_method(tool_paint), "tool_paint", AT_DIRECT, 0);
    class_addmethod(c, as_method(selectedrow), "selectedrow", AT_DIRECT, 0);
}

}  // namespace vorl::views::parameters
