// device_owner.cpp: the hosted edition's stand-in patcher view, a class of its own ("hostedtestowner").
#include "views/support/device_owner.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "views/hosted/zarnwind.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

// Registers a class that stands for a window's owner and wraps one object of it in the C++ type
// tests use. The constructor points the object's content and heard fields at members of the
// wrapper, so a message sent to the object ends as a line in the wrapper's list, and
// "getcomponent" hands out the wrapper's component. The window object is made later, with the
// owner as its first argument, so the owner must exist by then. Either of the two can be freed
// early, and the destructor frees what is left.
struct deviceowner {
    object ob;
    void *obex;
    double windowrect[4];
    double bgcolor[4];
    double zoomfactor;
    char hasbg;
    // Borrowed from the DeviceOwner, like heard below; the object itself frees neither.
    juce::Component *content;
    std::vector<std::string> *heard;
};

// Fails while hasbg is 0, leaving ac and av untouched, so a caller can tell no colour from black.
// Otherwise it answers four floats in the order red, green, blue, alpha.
long get_bgcolor(deviceowner *x, void *, long *ac, atom **av)
{
    if (!x->hasbg)
        return VORL_ERR_GENERIC;
    char alloc = 0;
    atom_alloc_array(4, ac, av, &alloc);
    *ac = 4;
    for (int i = 0; i < 4; ++i)
        atom_setfloat(*av + i, x->bgcolor[i]);
    return VORL_ERR_NONE;
}

void owner_getcomponent(deviceowner *x, juce::Component **out) { *out = x->content; }
void owner_activate(deviceowner *x, long on) { x->heard->push_back("activate " + std::to_string(on)); }
void owner_close(deviceowner *x) { x->heard->push_back("close"); }
void owner_scrollto(deviceowner *x, t_pt *pt, long flag)
{
    // The casts drop fractions toward zero: the point (3.7, 4.2) with flag 1 is written as
    // "scrollto 3 4 1".
    x->heard->push_back("scrollto " + std::to_string(static_cast<long>(pt->x)) + " " +
                        std::to_string(static_cast<long>(pt->y)) + " " + std::to_string(flag));
}

vorlclass *owner_class()
{
    // The static runs the registration once, on the first owner; later owners share the class.
    static vorlclass *const c = [] {
        using vorl::as_method;
        vorlclass *made = class_new("hostedtestowner", nullptr, nullptr, sizeof(deviceowner), nullptr, 0);
        class_obexoffset_set(made, offsetof(deviceowner, obex));
        class_addmethod(made, as_method(owner_getcomponent), "getcomponent", AT_DIRECT, 0);
        class_addmethod(made, as_method(owner_activate), "activate", AT_LONG, 0);
        class_addmethod(made, as_method(owner_close), "close", 0);
        class_addmethod(made, as_method(owner_scrollto), "scrollto", AT_DIRECT, 0);
        symbol *const f = _common_symbols->s_float64;
        class_addattr(made, static_cast<object *>(attr_offset_array_new("windowrect", f, 4, 0, nullptr, nullptr, 0,
                                                                        offsetof(deviceowner, windowrect))));
        // Has a getter of its own because it must be able to answer nothing; the other two
        // attributes are read from their fields by offset.
        class_addattr(made, static_cast<object *>(attribute_new("bgcolor", f, 0, as_method(get_bgcolor), nullptr)));
        class_addattr(made, static_cast<object *>(attr_offset_new("zoomfactor", f, 0, nullptr, nullptr,
                                                                  offsetof(deviceowner, zoomfactor))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The cast holds only while ob stays the first member of deviceowner.
deviceowner *as_owner(object *o) { return reinterpret_cast<deviceowner *>(o); }

}  // namespace

DeviceOwner::DeviceOwner(double left, double top, double width, double height)
    : content_(std::make_unique<juce::Component>()), owner_(static_cast<object *>(object_alloc(owner_class())))
{
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), owner_);
    deviceowner *x = as_owner(owner_);
    x->windowrect[0] = left;
    x->windowrect[1] = top;
    x->windowrect[2] = width;
    x->windowrect[3] = height;
    x->zoomfactor = 1.0;
    x->content = content_.get();
    x->heard = &heard_;
    setBackground(0.2, 0.4, 0.6, 1.0);
}

// The window object goes while its owner still exists. The component and the list are members,
// destroyed after this body, so whatever the owner hears during these frees still has a place to
// land.
DeviceOwner::~DeviceOwner()
{
    freeWindow();
    freeOwnerFirst();
}

_zarnwind *DeviceOwner::makeWindow(bool viewMode)
{
    atom args[2];
    atom_setobj(args, owner_);
    // The second argument picks the mode: 1 for view mode, 0 for window mode.
    atom_setlong(args + 1, viewMode ? 1 : 0);
    window_ = reinterpret_cast<_zarnwind *>(object_new_typed(_common_symbols->s_nobox, gensym("zarnwind"), 2, args));
    return window_;
}

// Writes into the owner object, so it must come before freeOwnerFirst, which leaves owner_ null.
// The same holds for clearBackground and zoomfactor.
void DeviceOwner::setBackground(double r, double g, double b, double a)
{
    deviceowner *x = as_owner(owner_);
    x->hasbg = 1;
    x->bgcolor[0] = r;
    x->bgcolor[1] = g;
    x->bgcolor[2] = b;
    x->bgcolor[3] = a;
}

void DeviceOwner::clearBackground() { as_owner(owner_)->hasbg = 0; }
double DeviceOwner::zoomfactor() const { return as_owner(owner_)->zoomfactor; }

void DeviceOwner::freeWindow()
{
    if (window_)
        object_free(&window_->ob);
    // Cleared so that a later call, such as the destructor's, finds nothing to free.
    window_ = nullptr;
}

void DeviceOwner::freeOwnerFirst()
{
    if (owner_)
        object_free(owner_);
    owner_ = nullptr;
}

long set_device_rects(_zarnwind *window, std::vector<long> values)
{
    // The count sent is the number of longs in values, not the number of rectangles.
    return object_attr_setlong_array(window, gensym("devicerects"), static_cast<long>(values.size()), values.data());
}

}  // namespace vorl::test
