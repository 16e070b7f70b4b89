// mgraphics.cpp: the class "mgraphics", a message-driven face of the drawing interface for a script
// host: its two forms (bound to a box, drawing into the context its client sets, or offscreen, owning
// an image and a context on it), its attributes and the messages about the object itself.
#include "graphics/mgraphics/mgraphics.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "graphics/mgraphics/mgraphics_atoms.h"
#include "graphics/mgraphics/mgraphics_companions.h"
#include "graphics/mgraphics/mgraphics_methods.h"
#include "graphics/mgraphics/mgraphics_table.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics_values.h"
#include "vorl/message.h"

namespace {

using vorl::as_method;

// Gives scripts an object that carries a drawing context, the surface behind it and the client's
// flags. When built with a box it makes no context and waits for the client to set one through the
// attributes; otherwise it creates an image and a context of its own. The presence of that own
// surface decides later what is freed and whether the surface can be cleared, while redrawing,
// parent painting and attribute fills need the box. Class set-up gathers attributes and messages
// from here and from the helper modules, and runs on first use if nobody ran it before.
constexpr long default_side = 64;

vorlclass *s_mgraphics_class = nullptr;

// An object as first argument binds to that box and returns before any surface is made. A null
// object falls through to an offscreen image of the default 64 by 64. Numbers are held to at least
// 1: a lone 200 gives 200 by 200, and 0 with 50 gives 1 by 50.
void *mgraphics_new(symbol *, long argc, atom *argv)
{
    if (!s_mgraphics_class)
        mgraphics_initclass();
    auto *x = static_cast<t_mgraphics *>(object_alloc(s_mgraphics_class));
    if (!x)
        return nullptr;
    x->autosketch = 1;
    long width = default_side, height = default_side;
    if (argc > 0 && atom_gettype(argv) == AT_OBJECT) {
        x->box = static_cast<object *>(atom_getobj(argv));
        if (x->box)
            return x;
    } else if (argc > 0) {
        width = std::max(1L, atom_getlong(argv));
        height = argc > 1 ? std::max(1L, atom_getlong(argv + 1)) : width;
    }
    x->surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, width, height);
    // If the surface cannot be made the context is null too, yet the object is still returned; the
    // messages here test for that.
    x->jgraphics = x->surface ? jgraphics_create(x->surface) : nullptr;
    x->size[0] = width;
    x->size[1] = height;
    return x;
}

// Having a surface marks an offscreen object. A bound one returns early because its context
// belongs to the client. The context goes before the surface it draws on.
void mgraphics_free(t_mgraphics *x)
{
    if (!x->surface)
        return;
    jgraphics_destroy(x->jgraphics);
    jgraphics_surface_destroy(x->surface);
}

// Turns off the autosketch flag that the constructor set and turns autopaint on; nothing is drawn
// here.
long mgraphics_init(t_mgraphics *x, symbol *, long, atom *, atom *)
{
    x->autosketch = 0;
    x->autopaint = 1;
    return VORL_ERR_NONE;
}

// Asks the box to repaint, so an offscreen object, which has no box, answers with an error.
long mgraphics_redraw(t_mgraphics *x, symbol *, long, atom *, atom *)
{
    if (!x->box)
        return VORL_ERR_GENERIC;
    interface_jpatcher_jbox_redraw(x->box);
    return VORL_ERR_NONE;
}

// "textfieldvisible" reads and writes the "visible" of the box's text field, redrawing the box when it
// changes.
object *textfield_of(const t_mgraphics *x) { return x->box ? interface_jpatcher_jbox_get_textfield(x->box) : nullptr; }

// The helper supplies the output array when the caller passed none. Without a box or a text field
// the value reads as 0 rather than failing.
long mgraphics_textfieldvisible_get(t_mgraphics *x, void *, long *ac, atom **av)
{
    char allocated = 0;
    if (atom_alloc_array(1, ac, av, &allocated))
        return VORL_ERR_OUT_OF_MEM;
    object *field = textfield_of(x);
    atom_setlong(*av, field ? object_attr_getchar(field, gensym("visible")) : 0);
    *ac = 1;
    return VORL_ERR_NONE;
}

long mgraphics_textfieldvisible_set(t_mgraphics *x, void *, long ac, atom *av)
{
    object *field = textfield_of(x);
    // A missing field or value is accepted quietly, so setting the attribute on an offscreen
    // object does nothing and reports no error.
    if (!field || ac < 1)
        return VORL_ERR_NONE;
    // Only the low 8 bits are kept: 256 becomes 0 and hides the field.
    const auto visible = static_cast<unsigned char>(atom_getlong(av));
    // Comparing first avoids repainting the box when the value is already set.
    if (object_attr_getchar(field, gensym("visible")) != visible) {
        object_attr_setchar(field, gensym("visible"), visible);
        interface_jpatcher_jbox_redraw(x->box);
    }
    return VORL_ERR_NONE;
}

// Works only on the object's own surface; a bound object gets an error. The cleared area comes
// from the size attribute.
long mgraphics_clear_surface(t_mgraphics *x, symbol *, long, atom *, atom *)
{
    if (!x->surface)
        return VORL_ERR_GENERIC;
    jgraphics_image_surface_clear(x->surface, 0, 0, static_cast<int>(x->size[0]), static_cast<int>(x->size[1]));
    return VORL_ERR_NONE;
}

// The box class's own painting, under a saved state, unless the box makes views of its own.
long mgraphics_parentpaint(t_mgraphics *x, symbol *, long, atom *, atom *)
{
    // Needs a box, a context and a current view together, since the box's paint method receives
    // the view.
    if (!x->box || !x->jgraphics || !x->view || zgetfn(x->box, gensym("newpatcherview")))
        return VORL_ERR_GENERIC;
    // The save and restore pair keeps whatever the box's painting does to the context from leaking
    // into the script's drawing.
    jgraphics_save(x->jgraphics);
    if (method paint = zgetfn(x->box, gensym("paint")))
        paint(x->box, x->view);
    jgraphics_restore(x->jgraphics);
    return VORL_ERR_NONE;
}

// Takes an attribute name, then optionally x, y, width and height. The rectangle counts only when
// all four follow; with 2 to 4 arguments in total it stays the full size from the origin.
long mgraphics_attr_setfill(t_mgraphics *x, symbol *, long argc, atom *argv, atom *)
{
    if (!x->jgraphics || !x->box || argc < 1 || atom_getsym(argv) == _common_symbols->s_empty)
        return VORL_ERR_GENERIC;
    t_rect r{0, 0, static_cast<double>(x->size[0]), static_cast<double>(x->size[1])};
    if (argc >= 5)
        r = {atom_getfloat(argv + 1), atom_getfloat(argv + 2), atom_getfloat(argv + 3), atom_getfloat(argv + 4)};
    jgraphics_attr_setfill(x->box, x->jgraphics, atom_getsym(argv), &r);
    return VORL_ERR_NONE;
}

// Asks the context for its target rather than returning the stored surface, so it also answers for
// a bound object once its client has set a context.
t_jsurface *mgraphics_get_surface_private(t_mgraphics *x)
{
    return x->jgraphics ? jgraphics_get_target(x->jgraphics) : nullptr;
}

// The attribute reads and writes the field at this byte offset directly, so the offset must name a
// 64-bit integer in t_mgraphics.
void add_long_attr(vorlclass *c, const char *name, long offset, long flags = 0)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_long, flags, nullptr, nullptr, offset)));
}

}  // namespace

void mgraphics_initclass()
{
    if (s_mgraphics_class)
        return;
    using namespace vorl::graphics::mgraphics;
    vorlclass *c = class_new("mgraphics", as_method(mgraphics_new), as_method(mgraphics_free), sizeof(t_mgraphics),
                             nullptr, AT_VARARGS, 0);
    // Tells the class where each object keeps its obex pointer, which the attribute system relies
    // on.
    class_obexoffset_set(c, offsetof(t_mgraphics, obex));
    add_long_attr(c, "autosketch", offsetof(t_mgraphics, autosketch));
    add_long_attr(c, "autopaint", offsetof(t_mgraphics, autopaint));
    add_long_attr(c, "autofill", offsetof(t_mgraphics, autofill));
    add_long_attr(c, "relative_coords", offsetof(t_mgraphics, relative_coords));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("size", _common_symbols->s_long, 2, 0, nullptr,
                                                                 nullptr, 0, offsetof(t_mgraphics, size))));
    // Set by the client's code, never by users.
    constexpr long code_only = ATTR_NOGET_USER | ATTR_NOSET_USER;
    for (const auto &[name, offset] : {std::pair{"jgraphics", offsetof(t_mgraphics, jgraphics)},
                                       std::pair{"view", offsetof(t_mgraphics, view)}})
        class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_object, code_only, nullptr,
                                                               nullptr, static_cast<long>(offset))));
    class_addattr(c, static_cast<object *>(attribute_new("textfieldvisible", _common_symbols->s_long, 0,
                                                         as_method(mgraphics_textfieldvisible_get),
                                                         as_method(mgraphics_textfieldvisible_set))));
    // These helpers add their messages to the class while it is still being built, ahead of its
    // registration below.
    add_table_methods(c);
    add_query_methods(c);
    add_source_methods(c);
    vorl::graphics::script::add_script_methods(c, {{"init", as_method(mgraphics_init)},
                                                   {"clear_surface", as_method(mgraphics_clear_surface)},
                                                   {"redraw", as_method(mgraphics_redraw)},
                                                   {"parentpaint", as_method(mgraphics_parentpaint)},
                                                   {"attr_setfill", as_method(mgraphics_attr_setfill)}});
    class_addmethod(c, as_method(mgraphics_get_surface_private), "get_surface_private", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    companions_initclass();
    // Set last, so the guard at the top sees a class only once its set-up is complete.
    s_mgraphics_class = c;
}
