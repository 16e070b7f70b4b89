// zarnwind.cpp: the hosted edition's window object: made by its owner, the patcher view, with a device
// component for window or view mode; the host's attributes lay the device out as soon as they change
// (the object hears its own "attr_modified"); its messages answer as every window object's do.
#include "views/hosted/zarnwind.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/hosted/zarn_device_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::ZarnDeviceComponent;

// Built on first use, so it does not depend on the order in which static objects start.
// zarnwind_new adds to it and zarnwind_free removes.
std::vector<_zarnwind *> &list()
{
    static std::vector<_zarnwind *> made;
    return made;
}

// A name has one symbol, so zarnwind_notify can compare these by pointer.
symbol *sym_devicerects() { return gensym("devicerects"); }
symbol *sym_scalefactor() { return gensym("scalefactor"); }

// The first argument must be an object, the owner; without it nothing is made. A second argument
// other than 0 chooses view mode: [view] gives a window over the host's, [view, 1] a child of the
// host's view. The mode is fixed here, since the component's type depends on it.
void *zarnwind_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("zarnwind"));
    object *owner = argc > 0 && argv && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    auto *x = c && owner ? static_cast<_zarnwind *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    x->owner = owner;
    x->viewmode = argc > 1 && atom_getlong(argv + 1) != 0 ? 1 : 0;
    x->scalefactor = 1.0;
    // Two attachments feed zarnwind_notify: the one to the owner reports its going, the one to the
    // object itself reports its own attribute changes. zarnwind_free undoes both.
    object_attach_byptr_register(&x->ob, owner, _common_symbols->s_nobox);
    object_attach_byptr(&x->ob, &x->ob);
    if (x->viewmode)
        x->component = new vorl::views::ZarnDeviceViewComponent(x, owner);
    else
        x->component = new vorl::views::ZarnDeviceWindowComponent(x, owner);
    // Listed last, so zarnwind_iterate only meets objects that already have their component.
    list().push_back(x);
    return x;
}

void zarnwind_free(_zarnwind *x)
{
    // Off the list and detached before the component is deleted, so neither an iteration nor a
    // notification can reach the object while it is being taken apart.
    std::erase(list(), x);
    object_detach_byptr(&x->ob, &x->ob);
    // The owner is null here if it went first; zarnwind_notify has then already detached from it.
    if (x->owner)
        object_detach_byptr(&x->ob, x->owner);
    delete x->component;
    x->component = nullptr;
}

// The device is laid out from all eight values: a shorter list is refused and changes nothing.
long set_devicerects(_zarnwind *x, void *attr, long ac, atom *av)
{
    if (ac < 8 || !av) {
        object_error(&x->ob, "devicerects: 8 values expected, %ld given", ac);
        return VORL_ERR_GENERIC;
    }
    return attr_offset_array_set(x, static_cast<_attr_offset_array *>(attr), ac, av);
}

// The owner is the view that made this window object, for its whole life.
long refuse_owner(_zarnwind *, void *, long, atom *) { return VORL_ERR_GENERIC; }

// The owner is told by name, and may free this window object as it closes.
long zarnwind_close(_zarnwind *x)
{
    static symbol *const close = gensym("close");
    // Nothing of x is read after this call, as x may no longer exist when it returns.
    if (x->owner)
        object_method(x->owner, close);
    return 0;
}

// The native handle is read only here. Setting "nativehandle" on a device already shown moves
// nothing until the next "vis", because zarnwind_notify does not react to that name.
void zarnwind_vis(_zarnwind *x) { x->component->makeVisible(x->nativehandle); }

// A view hiding its window says whether it is being freed; hiding is the same either way.
void zarnwind_invis(_zarnwind *x, long) { x->component->makeInvisible(); }

// Does nothing in view mode, where the component's UnselectDevice is empty.
void zarnwind_unselectdevice(_zarnwind *x) { x->component->UnselectDevice(); }

void zarnwind_scrollto(_zarnwind *x, t_pt *point, long flag)
{
    static symbol *const scrollto = gensym("scrollto");
    if (x->owner)
        object_method(x->owner, scrollto, point, reinterpret_cast<void *>(flag));
}

// Calls the function for each window object that still has an owner and stops at the first answer
// other than 0, which becomes the result. It gives 0 when every call answered 0, and also when
// there is no function.
long zarnwind_iterate(long (*fn)(object *owner, void *arg, object *window), void *arg)
{
    if (!fn)
        return 0;
    // Over a copy: a function may free a window object.
    for (_zarnwind *x : std::vector<_zarnwind *>(list()))
        if (x->owner)
            if (const long answer = fn(x->owner, arg, &x->ob))
                return answer;
    return 0;
}

// The owner's going ends what is asked of it; its other notifications are not this object's business.
// The object's own attribute changes lay the device out again.
vorl_err zarnwind_notify(_zarnwind *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const willfree = gensym("willfree");
    if (sender == x->owner) {
        // Either message may announce the owner's going. The first to come clears the owner, so a
        // later one no longer matches the sender test above.
        if (message == willfree || message == _common_symbols->s_free) {
            // Detaching needs the owner's pointer, so it comes before the pointer is cleared. The
            // component keeps its own copy of that pointer and must forget it too.
            object_detach_byptr(&x->ob, x->owner);
            x->owner = nullptr;
            x->component->forgetOwner();
        }
        return VORL_ERR_NONE;
    }
    // For an attribute change the data is the attribute itself, which is asked for its name. Only
    // the two attributes that the layout is computed from matter here.
    if (sender == x && message == _common_symbols->s_attr_modified && data) {
        auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        if (name == sym_devicerects() || name == sym_scalefactor())
            x->component->updateDeviceRects();
    }
    return VORL_ERR_NONE;
}

// Answers -1 when the rectangle was filled and 0 when none was given. In window mode the place is
// in the host window's content coordinates, holder or not.
long zarnwind_getrect(_zarnwind *x, t_rect *r)
{
    if (!r)
        return 0;
    const juce::Rectangle<int> b = x->component->getDeviceBounds();
    *r = {static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
          static_cast<double>(b.getHeight())};
    return -1;
}

long zarnwind_setrect(_zarnwind *x, const t_rect *r)
{
    if (!r)
        return 0;
    // Each value is rounded to the nearest whole number: x 10.6 becomes 11, width 99.2 becomes 99.
    // The place lasts until "devicerects" or "scalefactor" next changes, when the layout is
    // computed again from "devicerects".
    x->component->setDeviceBounds(juce::Rectangle<double>(r->x, r->y, r->width, r->height).toNearestInt());
    return -1;
}

// Null once the owner has gone.
object *zarnwind_getassoc(_zarnwind *x) { return x->owner; }
_zarnwind *zarnwind_getwind(_zarnwind *x) { return x; }

void *zarnwind_getsyswind(_zarnwind *x)
{
    // getPeer looks up through the parents, so in window mode the holder's window answers. There
    // is no peer, and the result is null, while the device is not on the desktop.
    juce::ComponentPeer *peer = x->component->getPeer();
    return peer ? peer->getNativeHandle() : nullptr;
}

void *zarnwind_getcomponentpeer(_zarnwind *x, juce::ComponentPeer **out)
{
    juce::ComponentPeer *peer = x->component->getPeer();
    if (out)
        *out = peer;
    return peer;
}

void zarnwind_repaint(_zarnwind *x) { x->component->repaint(); }

// Works in whole pixels, although the results are doubles. Both results are written without a
// check, so the caller must give both pointers.
void zarnwind_screentocanvas(_zarnwind *x, long sx, long sy, double *cx, double *cy)
{
    const juce::Point<int> local =
        x->component->getLocalPoint(nullptr, juce::Point<int>(static_cast<int>(sx), static_cast<int>(sy)));
    *cx = local.x;
    *cy = local.y;
}

void zarnwind_canvastoscreen(_zarnwind *x, double cx, double cy, long *sx, long *sy)
{
    // Rounded before the conversion: canvas x 10.6 is taken as 11.
    const juce::Point<int> screen = x->component->localPointToGlobal(juce::Point<double>(cx, cy).roundToInt());
    *sx = screen.x;
    *sy = screen.y;
}

void add_attributes(vorlclass *c)
{
    using vorl::as_method;
    // The flags bar setting "assoc" from code and by the user; refuse_owner returns an error to a
    // set that gets to it all the same.
    constexpr long kReadOnly = ATTR_NOSET_CODE | ATTR_NOSET_USER;
    symbol *const obj = _common_symbols->s_object;
    class_addattr(c, static_cast<object *>(attr_offset_new("assoc", obj, kReadOnly, nullptr, as_method(refuse_owner),
                                                           offsetof(_zarnwind, owner))));
    class_addattr(c, static_cast<object *>(attr_offset_new("nativehandle", obj, 0, nullptr, nullptr,
                                                           offsetof(_zarnwind, nativehandle))));
    class_addattr(c, static_cast<object *>(attr_offset_array_new("devicerects", _common_symbols->s_long, 8, 0, nullptr,
                                                                 as_method(set_devicerects), 0,
                                                                 offsetof(_zarnwind, devicerects))));
    // Has no setter of its own: a new value gets to the owner through the "attr_modified"
    // notification, which runs updateDeviceRects.
    class_addattr(c, static_cast<object *>(attr_offset_new("scalefactor", _common_symbols->s_float64, 0, nullptr,
                                                           nullptr, offsetof(_zarnwind, scalefactor))));
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("zarnwind", as_method(zarnwind_new), as_method(zarnwind_free), sizeof(_zarnwind),
                             nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(_zarnwind, obex));
    class_addmethod(c, as_method(zarnwind_close), "close", 0);
    for (auto [fn, name] : {std::pair{as_method(zarnwind_vis), "vis"},
                            {as_method(zarnwind_unselectdevice), "unselectdevice"},
                            {as_method(zarnwind_repaint), "repaint"}})
        class_addmethod(c, fn, name, 0);
    // The argument is optional, so a plain "invis" works as well.
    class_addmethod(c, as_method(zarnwind_invis), "invis", AT_LONG_OPT, 0);
    // These pass raw pointers and C values rather than atoms, hence the direct type.
    for (auto [fn, name] : {std::pair{as_method(zarnwind_scrollto), "scrollto"},
                            {as_method(zarnwind_iterate), "iterate"},
                            {as_method(zarnwind_notify), "notify"},
                            {as_method(zarnwind_getrect), "getrect"},
                            {as_method(zarnwind_setrect), "setrect"},
                            {as_method(zarnwind_getassoc), "getassoc"},
                            {as_method(zarnwind_getsyswind), "getsyswind"},
                            {as_method(zarnwind_screentocanvas), "screentocanvas"},
                            {as_method(zarnwind_canvastoscreen), "canvastoscreen"},
                            {as_method(zarnwind_getwind), "getwind"},
                            {as_method(zarnwind_getcomponentpeer), "getcomponentpeer"}})
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    add_attributes(c);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void zarnwind_initclass()
{
    // The static makes the class on the first call; later calls find it made and do nothing.
    static vorlclass *const made = make_class();
    (void)made;
}
