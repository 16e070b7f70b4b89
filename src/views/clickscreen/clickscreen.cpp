// clickscreen.cpp: the transparent box that passes the mouse to a listener.
#include "views/clickscreen/clickscreen.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

using vorl::as_fn;
using vorl::as_method;

using ListenerMethod = void (*)(object *, t_clickscreen *, object *, t_pt, long);

// Presses and releases on the box become messages to its listener, with the box passed along so
// that one listener can serve several boxes. clickscreen_initclass builds the class and keeps it
// in s_class, which clickscreen_new allocates from, so registration has to come before the first
// box. The two mouse methods differ only in the message name they give to tell.
vorlclass *s_class = nullptr;

void tell(t_clickscreen *x, const char *message, object *view, t_pt pt, long modifiers)
{
    if (!x->listener)
        return;
    // The method is looked up at each event, and a listener without one for this name is passed
    // over, so it may handle presses alone.
    if (method m = zgetfn(x->listener, gensym(message)))
        as_fn<ListenerMethod>(m)(x->listener, x, view, pt, modifiers);
}

void *clickscreen_new(symbol *, long argc, atom *argv)
{
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(argc, argv));
    if (!d)
        return nullptr;
    auto *x = static_cast<t_clickscreen *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, 0, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    // Applies the dictionary's attributes once jbox_new has set up the box and before jbox_ready
    // completes it.
    attr_dictionary_process(x, d);
    jbox_ready(&x->box);
    return x;
}

void clickscreen_free(t_clickscreen *x) { jbox_free(&x->box); }

}  // namespace

void clickscreen_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("clickscreen", as_method(clickscreen_new), as_method(clickscreen_free),
                             sizeof(t_clickscreen), nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    // The attribute is tied to the field by its offset, so tell reads whatever listener is set at
    // the time of the event.
    class_addattr(c, static_cast<object *>(attr_offset_new("listener", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(t_clickscreen, listener))));
    class_addmethod(c, as_method(clickscreen_mousedown), "mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(clickscreen_mouseup), "mouseup", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    s_class = c;
}

void clickscreen_mousedown(t_clickscreen *x, object *view, t_pt pt, long modifiers)
{
    tell(x, "clickscreen_mousedown", view, pt, modifiers);
}

void clickscreen_mouseup(t_clickscreen *x, object *view, t_pt pt, long modifiers)
{
    tell(x, "clickscreen_mouseup", view, pt, modifiers);
}
