// patcherview_rects.cpp: the view's rectangle messages, the owner's first, then the view's attributes
// of the same rectangles.
#include "views/patcherview/patcherview_rects.h"

#include "views/patcherview/patcherview_owner.h"
#include "vorl/attribute.h"

namespace vorl::views {

namespace {

// The owner is handed the same rect and may fill it itself; an answer of 0, or no method of that
// name, falls through to the view's attribute, read into that rect.
void get(_patcherview *x, const char *message, const char *attribute, t_rect *rect)
{
    // The null tests come first because asking the owner reads x->owner.
    if (!x || !rect || patcherview_owner_overrides(x, message, rect))
        return;
    // The four values go in as one run of doubles starting at rect->x, so t_rect must keep x, y,
    // width and height adjacent and in the attribute's order.
    object_attr_getdouble_array(&x->ob, gensym(attribute), 4, &rect->x);
}

void set(_patcherview *x, const char *message, const char *attribute, t_rect *rect)
{
    // Once the owner answers non-zero, the view's own attribute is not set.
    if (!x || !rect || patcherview_owner_overrides(x, message, rect))
        return;
    object_attr_setdouble_array(&x->ob, gensym(attribute), 4, &rect->x);
}

}  // namespace

void patcherview_getrect(_patcherview *x, t_rect *rect) { get(x, "getrect", "rect", rect); }
void patcherview_setrect(_patcherview *x, t_rect *rect) { set(x, "setrect", "rect", rect); }
void patcherview_getwindowrect(_patcherview *x, t_rect *rect) { get(x, "getwindowrect", "windowrect", rect); }
void patcherview_setwindowrect(_patcherview *x, t_rect *rect) { set(x, "setwindowrect", "windowrect", rect); }

void declare_patcherview_rect_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_getrect), "getrect", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_setrect), "setrect", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getwindowrect), "getwindowrect", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_setwindowrect), "setwindowrect", AT_DIRECT, 0);
}

}  // namespace vorl::views
