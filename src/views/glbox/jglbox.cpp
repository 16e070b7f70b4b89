// jglbox.cpp: the "jglbox" class. Every method is private, reached with object_method only. Without a
// display no native window can be made: the box then has no component and the messages that need one
// do nothing.
#include "views/glbox/jglbox.h"

#include <cmath>
#include <new>

#include "kernel/base/method_cast.h"
#include "views/glbox/glbox_component.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

vorlclass *s_class = nullptr;

void *jglbox_new(object *owner)
{
    if (!owner)
        return nullptr;
    auto *x = static_cast<t_jglbox *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    new (&x->component) juce::Component::SafePointer<GLBoxComponent>();
    x->owner = owner;
    object_attach_byptr(&x->ob, owner);
    return x;
}

void jglbox_free(t_jglbox *x)
{
    object_detach_byptr(&x->ob, x->owner);
    x->component.~SafePointer();
}

void jglbox_nothing(t_jglbox *) {}

// A native window in the owner's box view, hidden until the owner shows and places it.
void jglbox_newpatcherview(t_jglbox *x, object *view)
{
    static symbol *const getcomponent = gensym("getcomponent"), *const boxcomponent = gensym("boxcomponent"),
                         *const setcontainedcomponentnotransform = gensym("setcontainedcomponentnotransform");
    juce::Component *viewComponent = nullptr, *boxView = nullptr;
    object_method(view, getcomponent, &viewComponent);
    object_method(view, boxcomponent, x->owner, &boxView);
    if (x->component)
        error("ERROR GLBoxComponent should be NULL");
    if (!glbox_can_make_native_windows()) {
        x->component = nullptr;
        return;
    }
    auto *made = new GLBoxComponent(x, view, viewComponent, boxView);
    x->component = made;
    object_method(view, setcontainedcomponentnotransform, x->owner, static_cast<juce::Component *>(made));
    // Only a box view can own it: a view without one for the owner leaves the box without a window.
    if (!made->getParentComponent()) {
        delete made;
        return;
    }
    made->setVisible(false);
}

// The box view that holds the component deletes it.
void jglbox_freepatcherview(t_jglbox *x, object *) { x->component = nullptr; }

void jglbox_nativewindow(t_jglbox *x, void **out)
{
    if (GLBoxComponent *c = x->component.getComponent(); c && out)
        *out = reinterpret_cast<void *>(c->nativeWindow());
}

void jglbox_setvisible(t_jglbox *x, long visible)
{
    if (GLBoxComponent *c = x->component.getComponent())
        c->setVisible(visible != 0);
}

void jglbox_setrect(t_jglbox *x, t_rect *r)
{
    GLBoxComponent *c = x->component.getComponent();
    if (!c || !r)
        return;
    c->setBounds(static_cast<int>(std::trunc(r->x)), static_cast<int>(std::trunc(r->y)),
                 static_cast<int>(std::trunc(r->width)), static_cast<int>(std::trunc(r->height)));
}

}  // namespace

void jglbox_initclass()
{
    if (s_class)
        return;
    vorlclass *c = class_new("jglbox", as_method(jglbox_new), as_method(jglbox_free), sizeof(t_jglbox), nullptr,
                             AT_OBJECT, 0);
    class_obexoffset_set(c, offsetof(t_jglbox, obex));
    class_addmethod(c, as_method(jglbox_nothing), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jglbox_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jglbox_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jglbox_nothing), "patcherview_notify_locked", AT_DIRECT, 0);
    class_addmethod(c, as_method(jglbox_nativewindow), "nativewindow", AT_DIRECT, 0);
    class_addmethod(c, as_method(jglbox_setvisible), "setvisible", AT_DIRECT, 0);
    class_addmethod(c, as_method(jglbox_setrect), "setrect", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    s_class = c;
}

}  // namespace vorl::views
