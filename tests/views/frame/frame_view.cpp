// frame_view.cpp: the stand-in view's class.
#include "views/frame/frame_view.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

void *canvas_of(frameview *x) { return x->canvas; }
void activate(frameview *x, long on) { x->active = on; }
void commandupdate(frameview *x) { ++x->commandupdates; }
// Only the first box is recorded, however many are passed: a count of 3 raises tinges by one and
// stores the first atom's object. With a count of 0 the atoms are not read and tinged becomes
// null, so an empty request can be told from an old one.
void *tinge(frameview *x, long count, atom *boxes, atom *, long, long, long)
{
    ++x->tinges;
    x->tinged = count > 0 ? static_cast<object *>(atom_getobj(boxes)) : nullptr;
    return nullptr;
}

// Falls back to the canvas while no frame is set, whereas getframecomponent below then answers
// null. The answer goes out through the pointer, not as the return value.
void getcomponent(frameview *x, juce::Component **out) { *out = x->frame ? x->frame : x->canvas; }
void *getframecomponent(frameview *x) { return x->frame; }

long get_windowrect(frameview *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    // The array has to be provided for before the loop writes into it, and the count is set to 4
    // to match. The order is x, y, width, height.
    atom_alloc_array(4, ac, av, &alloc);
    *ac = 4;
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, x->windowrect[i]);
    return 0;
}

long set_windowrect(frameview *x, void *, long ac, atom *av)
{
    // Stops at whichever ends first, the rectangle or the atoms: two atoms change x and y and
    // leave the size as it was, and a fifth atom is ignored.
    for (long i = 0; i < 4 && i < ac; ++i)
        x->windowrect[i] = atom_getfloat(av + i);
    return 0;
}

// The class is built and registered on the first call, and later calls return the same one,
// because a static local is initialised once. The registry and the common symbols must therefore
// be ready before the first view is made.
vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("frametestview", nullptr, nullptr, sizeof(frameview), nullptr, 0);
        class_addmethod(made, as_method(canvas_of), "patchercomponent", AT_DIRECT, 0);
        class_addmethod(made, as_method(activate), "activate", AT_LONG, 0);
        class_addmethod(made, as_method(commandupdate), "commandupdate", 0);
        class_addmethod(made, as_method(tinge), "tinge", AT_DIRECT, 0);
        class_addmethod(made, as_method(getcomponent), "getcomponent", AT_DIRECT, 0);
        class_addmethod(made, as_method(getframecomponent), "getframecomponent_nosearch", AT_DIRECT, 0);
        // The rectangle is an array of four doubles, so it goes through the accessors above; the
        // attributes that follow name a single field by its offset.
        class_addattr(made, static_cast<object *>(attribute_new("windowrect", _common_symbols->s_float64, 0,
                                                                as_method(get_windowrect), as_method(set_windowrect))));
        // The type symbol given with each offset has to agree with the field's type in frameview,
        // since the offset alone says nothing about it. Changing a field's type means changing its
        // symbol here too.
        symbol *const l = _common_symbols->s_long, *const s = _common_symbols->s_symbol,
                      *const o = _common_symbols->s_object;
        class_addattr(made, static_cast<object *>(attr_offset_new("toolbarvisible", l, 0, nullptr, nullptr,
                                                                  offsetof(frameview, toolbarvisible))));
        class_addattr(made, static_cast<object *>(
                                attr_offset_new("toolbarid", s, 0, nullptr, nullptr, offsetof(frameview, toolbarid))));
        class_addattr(made, static_cast<object *>(
                                attr_offset_new("aspectcmd", s, 0, nullptr, nullptr, offsetof(frameview, aspectcmd))));
        class_addattr(made, static_cast<object *>(
                                attr_offset_new("patcher", o, 0, nullptr, nullptr, offsetof(frameview, patcher))));
        class_addattr(made, static_cast<object *>(
                                attr_offset_new("active", l, 0, nullptr, nullptr, offsetof(frameview, active))));
        class_addattr(made, static_cast<object *>(attr_offset_new("drawercontroller", o, 0, nullptr, nullptr,
                                                                  offsetof(frameview, drawercontroller))));
        class_addattr(made, static_cast<object *>(attr_offset_new("drawerwidth", l, 0, nullptr, nullptr,
                                                                  offsetof(frameview, drawerwidth))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

// Fields not set here, such as the counters, patcher, frame and drawercontroller, are expected to
// start at zero, and tests check some of them before any write. A field that needs another
// starting value must be set here.
frameview *frameview_new(juce::Component &canvas, symbol *toolbarid, long toolbarvisible)
{
    auto *x = static_cast<frameview *>(object_alloc(view_class()));
    // The canvas is borrowed: the class has no free function that would delete it, so the caller
    // keeps it alive as long as the view.
    x->canvas = &canvas;
    // Without a toolbar set the attribute holds the empty symbol, not a null pointer.
    x->toolbarid = toolbarid ? toolbarid : gensym("");
    x->aspectcmd = gensym("aspect_none");
    x->toolbarvisible = toolbarvisible;
    // The size is copied once: a 500 by 300 canvas gives a width of 500 and a height of 300, and
    // resizing the canvas later does not change them.
    x->windowrect[2] = canvas.getWidth();
    x->windowrect[3] = canvas.getHeight();
    return x;
}

}  // namespace vorl::test
