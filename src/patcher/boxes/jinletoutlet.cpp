// jinletoutlet.cpp: the "inlet" and "outlet" boxes of a subpatcher. An "inlet" box makes an inlet on
// its patcher that forwards into the box's outlet; an "outlet" box makes an outlet on its patcher fed by
// the box's inlet. When the patcher is held by a box, that box shows them as its own inlets and
// outlets, ordered left to right by the boxes' x (kept so by the rectangle rule when a box moves).
// Their painting comes from the views.
#include "patcher/boxes/jinletoutlet.h"

#include <cstddef>
#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/inout/inlet.h"
#include "kernel/interface/interface_vorlcore.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

// NOFRAME, DRAWINLAST and GROWY.
constexpr long kIoBoxFlags = 38;
constexpr size_t kAssistLimit = 500;

// One record serves both classes: `iolet` is the inlet an "inlet" box made on its patcher, or the
// outlet an "outlet" box made there.
struct io_box {
    t_jbox box;
    void *iolet;
    _string *comment;
    _jpatcher *patcher;
    int64_t index;
    double tricolor[4];
    char cool;
};

vorlclass *g_inlet_class = nullptr;
vorlclass *g_outlet_class = nullptr;

bool is_outlet_box(const io_box *x) { return object_class(const_cast<io_box *>(x)) == g_outlet_class; }

// The box holding the patcher, unless it asked to keep its iolets to itself.
t_jbox *holding_box(io_box *x)
{
    static symbol *const keep_out = gensym("##noimbedinoutlets##");
    t_jbox *holder = x->patcher ? x->patcher->box : nullptr;
    object *marker = nullptr;
    if (!holder || object_obex_lookup(holder, keep_out, &marker) == 0)
        return nullptr;
    return holder;
}

void place_in(io_box *x, t_jbox *holder)
{
    if (!holder || !x->iolet)
        return;
    if (is_outlet_box(x))
        jbox_outlet(holder, static_cast<outlet *>(x->iolet));
    else
        jbox_inlet(holder, static_cast<inlet *>(x->iolet));
}

// The 1-based place of the box's iolet among the holding box's, 0 without a holder.
long io_getindex(io_box *x)
{
    t_jbox *holder = x->patcher ? x->patcher->box : nullptr;
    if (!holder || !x->iolet)
        return 0;
    return is_outlet_box(x) ? jbox_getoutletindex(holder, x->iolet) : jbox_getinletindex(holder, x->iolet);
}

// The stored index follows the holding box; the peers show numbers that may have changed with it.
void refresh_index(io_box *x)
{
    const long index = io_getindex(x);
    if (index == x->index)
        return;
    x->index = index;
    jbox_redrawpeers(&x->box);
}

io_box *io_new(vorlclass *c, long argc, atom *argv)
{
    if (!object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<io_box *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->iolet = nullptr;
    x->comment = nullptr;
    if (jbox_new(&x->box, kIoBoxFlags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->patcher = reinterpret_cast<_jpatcher *>(x->box.patcher);
    if (c == g_outlet_class) {
        outlet *made = outlet_append(x->patcher, nullptr, nullptr);
        inlet *feed = inlet_append(&x->box.b_ob, made, nullptr, nullptr);
        inlet_chain(feed);
        x->iolet = made;
    } else {
        outlet *out = outlet_new(&x->box.b_ob, nullptr);
        inlet *made = inlet_append(x->patcher, out, nullptr, nullptr);
        inlet_chain(made);
        x->iolet = made;
    }
    x->comment = string_new("");
    x->index = 0;
    place_in(x, holding_box(x));
    attr_dictionary_process(x, reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv)));
    jbox_ready(&x->box);
    return x;
}

io_box *inlet_box_new(symbol *, long argc, atom *argv) { return io_new(g_inlet_class, argc, argv); }
io_box *outlet_box_new(symbol *, long argc, atom *argv) { return io_new(g_outlet_class, argc, argv); }

// The holding patcher removes the cords at the iolet and frees it, renumbering the rest; a patcher
// on its own (or one being torn down with its holder) leaves the freeing to the box.
void release_iolet(io_box *x)
{
    if (!x->iolet)
        return;
    t_jbox *holder = x->patcher ? x->patcher->box : nullptr;
    auto *outer = holder ? reinterpret_cast<_jpatcher *>(holder->patcher) : nullptr;
    if (outer && !outer->teardown) {
        static symbol *const freelines = gensym("freelinesconnectedto");
        object_method(outer, freelines, holder, reinterpret_cast<void *>(1), x->iolet);
    } else {
        object_free(x->iolet);
        if (holder)
            jbox_io(holder);
    }
    x->iolet = nullptr;
}

void io_free(io_box *x)
{
    release_iolet(x);
    jbox_redrawpeers(&x->box);
    jbox_free(&x->box);
    if (x->comment)
        object_free(x->comment);
    x->comment = nullptr;
}

void io_imbed(io_box *x, t_jbox *holder)
{
    if (holder && holder == holding_box(x))
        place_in(x, holder);
}

void io_assist(io_box *x, void *, long, long, char *text)
{
    if (!text)
        return;
    const char *comment = x->comment ? string_getptr(x->comment) : nullptr;
    if (comment && comment[0])
        std::snprintf(text, kAssistLimit, "\"%s\"", comment);
    else
        std::snprintf(text, kAssistLimit, "%s",
                      is_outlet_box(x) ? "Sends Messages Out Patcher's Outlet" : "Outputs Incoming Messages to Patcher");
}

void io_jsave(io_box *x, _dictionary *d)
{
    static symbol *const index = gensym("index");
    if (!d)
        return;
    refresh_index(x);
    if (x->comment)
        dictionary_appendstring(d, _common_symbols->s_comment, string_getptr(x->comment) ? string_getptr(x->comment) : "");
    dictionary_appendlong(d, index, static_cast<long>(x->index));
}

void io_ignore(io_box *) {}

// A double click opens the patcher holding this one, showing its box.
void io_dblclick(io_box *x)
{
    if (t_jbox *holder = x->patcher ? x->patcher->box : nullptr)
        vorlcore_object_reveal(&holder->b_ob, 1);
}

void io_mousedoubleclick(io_box *x, object *, t_pt, long) { io_dblclick(x); }

// The older text form gives x, y and the size of the square box; the comment, when the reader met one
// for this box, waits in the buffer the reader left bound to its private name.
long io_stdargs(_dictionary *d, symbol *, long argc, atom *argv)
{
    static symbol *const binlet = gensym("##g_inout_binlet##");
    if (!d)
        return -1;
    if (argc >= 3 && argv) {
        const double size = atom_getfloat(argv + 2);
        atom rect[4];
        atom_setfloat(rect, atom_getfloat(argv));
        atom_setfloat(rect + 1, atom_getfloat(argv + 1));
        atom_setfloat(rect + 2, size);
        atom_setfloat(rect + 3, size);
        dictionary_appendatoms(d, _common_symbols->s_patching_rect, 4, rect);
    }
    auto **waiting = static_cast<binbuf **>(binlet->thing);
    if (!waiting || !*waiting)
        return 0;
    char **text = nullptr;
    long size = 0;
    if (binbuf_totext(*waiting, &text, &size) == 0 && text)
        dictionary_appendstring(d, _common_symbols->s_comment, std::string(*text, static_cast<size_t>(size)).c_str());
    sysmem_freehandle(text);
    object_free(*waiting);
    *waiting = nullptr;
    return 0;
}

long get_comment(io_box *x, void *, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    if (!x->comment) {
        *ac = 0;
        return 0;
    }
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    const char *text = string_getptr(x->comment);
    atom_setsym(*av, gensym(text ? text : ""));
    return 0;
}

long set_comment(io_box *x, void *, long ac, atom *av)
{
    const char *text = ac > 0 && av ? atom_getsym(av)->name : "";
    if (!x->comment)
        x->comment = string_new(text);
    else
        string_replace(x->comment, text);
    return 0;
}

void add_attributes(vorlclass *c, bool outlet_class)
{
    const char *iolet = outlet_class ? "outlet" : "inlet";
    class_addattr(c, static_cast<object *>(attr_offset_new(iolet, _common_symbols->s_object,
                                                           ATTR_NOSET_USER | ATTR_NOSET_CODE, nullptr, nullptr,
                                                           offsetof(io_box, iolet))));
    class_attr_addattr_parse(c, iolet, "invisible", _common_symbols->s_long, 0, "1");
    class_addattr(c, static_cast<object *>(attr_offset_new("comment", _common_symbols->s_symbol, 0,
                                                           as_method(get_comment), as_method(set_comment), 0)));
    class_attr_addattr_parse(c, "comment", "style", _common_symbols->s_symbol, 0, "text_onesymbol");
    class_attr_addattr_parse(c, "comment", "label", _common_symbols->s_symbol, 0, "\"Assistance Comment\"");
    class_attr_addattr_parse(c, "comment", "category", _common_symbols->s_symbol, 0, "Description");
    class_attr_addattr_parse(c, "comment", "selfsave", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "comment", "basic", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "comment", "order", _common_symbols->s_long, 0, "3");
    class_attr_addattr_parse(c, "comment", "introduced", _common_symbols->s_symbol, 0, "7.0.0");
    class_addattr(c, static_cast<object *>(attr_offset_array_new("tricolor", _common_symbols->s_float64, 4, 0, nullptr,
                                                                 as_method(jgraphics_attr_setrgba), 0,
                                                                 offsetof(io_box, tricolor))));
    class_attr_addattr_parse(c, "tricolor", "style", _common_symbols->s_symbol, 0, "rgba");
    class_attr_addattr_parse(c, "tricolor", "label", _common_symbols->s_symbol, 0, "\"Triangle Color\"");
    class_attr_addattr_parse(c, "tricolor", "save", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "tricolor", "paint", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "tricolor", "preview", _common_symbols->s_symbol, 0, "triangle_fill_270");
    class_attr_addattr_parse(c, "tricolor", "introduced", _common_symbols->s_symbol, 0, "7.0.0");
    // Unless the box holds its own, the triangle takes the colour its style gives objects.
    vorlcore_make_style_attr(c, "tricolor");
    vorlcore_map_style_attr(c, "tricolor", "color");
    if (class_attr_get(c, _common_symbols->s_style))
        class_attr_addattr_parse(c, "style", "introduced", _common_symbols->s_symbol, 0, "7.0.0");
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, "0. 0. 30. 30.");
    if (outlet_class)
        return;
    class_addattr(c, static_cast<object *>(attr_offset_new("cool", _common_symbols->s_char, 0, nullptr, nullptr,
                                                           offsetof(io_box, cool))));
    class_attr_addattr_parse(c, "cool", "style", _common_symbols->s_symbol, 0, "onoff");
    class_attr_addattr_parse(c, "cool", "label", _common_symbols->s_symbol, 0, "\"Show as Cold\"");
    class_attr_addattr_parse(c, "cool", "save", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "cool", "paint", _common_symbols->s_long, 0, "1");
    class_attr_addattr_parse(c, "cool", "default", _common_symbols->s_char, 0, "0");
    class_attr_addattr_parse(c, "cool", "introduced", _common_symbols->s_symbol, 0, "8.0.2");
}

vorlclass *make_class(const char *name, method maker, bool outlet_class)
{
    vorlclass *c = class_new(name, maker, as_method(io_free), sizeof(io_box), nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY | CLASS_FLAG_BY_REFERENCE;
    // Cords reach an "outlet" box through the inlet it made, never the box itself.
    class_setnoinlet(c);
    if (outlet_class)
        class_addmethod(c, as_method(io_ignore), "plq_geometry", AT_DIRECT, 0);
    jbox_initclass(c, BOXF_FIXWIDTH);
    class_addmethod(c, as_method(io_jsave), "jsave", AT_DIRECT, 0);
    class_addmethod(c, as_method(io_imbed), "imbed", AT_DIRECT, 0);
    class_addmethod(c, as_method(io_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(io_getindex), "getindex", AT_DIRECT, 0);
    class_addmethod(c, as_method(io_stdargs), "stdargs", AT_DIRECT, 0);
    class_addmethod(c, as_method(io_mousedoubleclick), "mousedoubleclick", AT_DIRECT, 0);
    class_addmethod(c, as_method(io_dblclick), "dblclick", AT_DIRECT, 0);
    if (object *dblclick = class_getmethod_object(c, gensym("dblclick")))
        if (void *label = attribute_new_parse("label", _common_symbols->s_symbol, 0, "\"Open Parent\""))
            object_addattr(dblclick, static_cast<object *>(label));
    add_attributes(c, outlet_class);
    // The views give the boxes their painting.
    run_class_registration(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

long jinletoutlet_updateindex(t_jbox *box)
{
    auto *x = reinterpret_cast<io_box *>(box);
    refresh_index(x);
    return static_cast<long>(x->index);
}

void jinlet_initclass()
{
    if (!g_inlet_class)
        g_inlet_class = make_class("inlet", as_method(inlet_box_new), false);
}

void joutlet_initclass()
{
    if (!g_outlet_class)
        g_outlet_class = make_class("outlet", as_method(outlet_box_new), true);
}
