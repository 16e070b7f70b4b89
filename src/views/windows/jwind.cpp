// jwind.cpp: the window object: its toolkit window made with it (when there is a display) and deleted
// with it, shown and hidden, placed by content rectangle and size, titled after its owner, and closed
// through its owner; references ("retain", "release") keep a window that is closed only hidden.
#include "views/windows/jwind.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "graphics/globalmouse.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

std::vector<_jwind *> &all_windows()
{
    static std::vector<_jwind *> made;
    return made;
}

namespace {

using vorl::views::VorlTopLevelWindow;

void *jwind_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("jwind"));
    object *owner = argc > 0 && argv && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    auto *x = c && owner ? static_cast<_jwind *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->owner = owner;
    object_attach_byptr_register(&x->ob, owner, _common_symbols->s_nobox);
    if (vorl::graphics::window_system_present())
        x->component = new VorlTopLevelWindow(x, owner);
    all_windows().push_back(x);
    return x;
}

void delete_window(_jwind *x)
{
    delete x->component;
    x->component = nullptr;
}

void jwind_free(_jwind *x)
{
    std::erase(all_windows(), x);
    if (x->owner)
        object_detach_byptr(&x->ob, x->owner);
    delete_window(x);
}

void jwind_retain(_jwind *x) { ++x->refcount; }

void jwind_release(_jwind *x)
{
    if (x->refcount > 0)
        --x->refcount;
}

// A minimised window comes back; any other is shown.
void jwind_vis(_jwind *x)
{
    if (!x->component)
        return;
    if (x->component->isMinimised())
        x->component->setMinimised(false);
    else
        x->component->makeVisible();
}

void jwind_invis(_jwind *x)
{
    if (x->component)
        x->component->makeInvisible();
}

_jwind *jwind_getwind(_jwind *x) { return x; }

long jwind_focusonvis(_jwind *) { return 1; }

long jwind_setrect(_jwind *x, const t_rect *r)
{
    if (!x->component || !r)
        return 0;
    const juce::Rectangle<int> content = juce::Rectangle<double>(r->x, r->y, r->width, r->height).toNearestInt();
    x->component->setBounds(x->component->getBoundsForContentComponentBounds(content));
    return -1;
}

bool owner_answers(_jwind *x, symbol *name)
{
    return x->owner && zgetfn(x->owner, name) && object_method(x->owner, name) != nullptr;
}

// While references hold the window, a close only hides it, unless the owner overrides them; an owner
// that forbids the close is told that it was cancelled. Saving a changed document before it closes
// waits for the save dialogue.
long jwind_close(_jwind *x)
{
    static symbol *const refcountoverride = gensym("refcountoverride");
    static symbol *const hidewindow = gensym("hidewindow");
    static symbol *const forbidclose = gensym("forbidclose");
    static symbol *const close_canceled = gensym("close_canceled");
    if (!x->owner)
        return -1;
    if (x->refcount > 0 && !owner_answers(x, refcountoverride)) {
        if (zgetfn(x->owner, hidewindow))
            object_method(x->owner, hidewindow);
        else
            jwind_invis(x);
        return 0;
    }
    if (owner_answers(x, forbidclose)) {
        if (zgetfn(x->owner, close_canceled))
            object_method(x->owner, close_canceled);
        return -1;
    }
    object_method(x->owner, _common_symbols->s_close);
    return 0;
}

// The content's size; the window's own when it shows no content.
long jwind_getsize(_jwind *x, void *, long *ac, atom **av)
{
    double size[2] = {};
    if (x->component) {
        const juce::Component *shown = x->component->getContentComponent();
        const juce::Rectangle<int> b = shown ? shown->getBounds() : x->component->getBounds();
        size[0] = b.getWidth();
        size[1] = b.getHeight();
    }
    return vorl::patcher::out_doubles(size, 2, ac, av);
}

// The content keeps its place on the screen and takes the size.
long jwind_setsize(_jwind *x, void *, long ac, atom *av)
{
    if (ac < 2 || !av)
        return -1;
    if (!x->component)
        return 0;
    const juce::Rectangle<int> content = x->component->getContentBoundsForWindowBounds(x->component->getBounds());
    x->component->setBounds(x->component->getBoundsForContentComponentBounds(
        content.withSize(static_cast<int>(std::lround(atom_getfloat(av))),
                         static_cast<int>(std::lround(atom_getfloat(av + 1))))));
    return 0;
}

// The native window alerts are shown over: the toolkit window, null without a display.
void *jwind_getsyswind(_jwind *x) { return x->component ? static_cast<juce::Component *>(x->component) : nullptr; }

// The patcher the window shows: its owner's (a patcher view's), or the owner itself.
vorl_err jwind_getpatcher(_jwind *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    object *patcher = nullptr;
    if (x->owner)
        patcher = object_classname(x->owner) == _common_symbols->s_jpatcher
                      ? x->owner
                      : object_attr_getobj(x->owner, _common_symbols->s_patcher);
    atom_setobj(*av, patcher);
    return VORL_ERR_NONE;
}

// What the quit asks of all windows at once. Each window closes as it would when closed by hand; the
// first that refuses ends the round with a non-zero answer, the rest staying open.
long jwind_closeall()
{
    const std::vector<_jwind *> windows = all_windows();
    for (_jwind *x : windows)
        if (std::ranges::find(all_windows(), x) != all_windows().end() && jwind_close(x) != 0)
            return 1;
    return 0;
}

// Calls fn for every window object.
void *jwind_iterate(void (*fn)(object *))
{
    const std::vector<_jwind *> windows = all_windows();
    for (_jwind *x : windows)
        fn(&x->ob);
    return nullptr;
}

vorl_err jwind_notify(_jwind *x, symbol *, symbol *message, void *sender, void *data)
{
    if (sender != x->owner)
        return VORL_ERR_NONE;
    if (message == _common_symbols->s_free) {
        object_detach_byptr(&x->ob, x->owner);
        x->owner = nullptr;
    } else if (message == _common_symbols->s_attr_modified && data && x->component &&
               object_method(data, _common_symbols->s_getname) == _common_symbols->s_title) {
        x->component->updateTitle();
    }
    return VORL_ERR_NONE;
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("jwind", as_method(jwind_new), as_method(jwind_free), sizeof(_jwind), nullptr,
                             AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(_jwind, obex));
    class_addmethod(c, as_method(jwind_retain), "retain", 0);
    class_addmethod(c, as_method(jwind_release), "release", 0);
    class_addmethod(c, as_method(jwind_vis), "vis", 0);
    class_addmethod(c, as_method(jwind_invis), "invis", 0);
    class_addmethod(c, as_method(jwind_getwind), "getwind", 0);
    class_addmethod(c, as_method(jwind_focusonvis), "focusonvis", 0);
    class_addmethod(c, as_method(jwind_setrect), "setrect", AT_DIRECT, 0);
    class_addmethod(c, as_method(jwind_close), "close", 0);
    class_addmethod(c, as_method(jwind_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jwind_getsyswind), "getsyswind", AT_DIRECT, 0);
    class_addmethod(c, as_method(jwind_closeall), "closeall", AT_DIRECT, 0);
    class_addmethod(c, as_method(jwind_iterate), "iterate", AT_DIRECT, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("refcount", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(_jwind, refcount))));
    class_addattr(c, static_cast<object *>(attribute_new("size", _common_symbols->s_float64, 0,
                                                         as_method(jwind_getsize), as_method(jwind_setsize))));
    class_addattr(c, static_cast<object *>(attr_offset_new("assoc", _common_symbols->s_object,
                                                           ATTR_NOSET_USER | ATTR_NOSET_CODE, nullptr, nullptr,
                                                           offsetof(_jwind, owner))));
    class_addattr(c, static_cast<object *>(attribute_new("patcher", _common_symbols->s_object,
                                                         ATTR_NOSET_USER | ATTR_NOSET_CODE,
                                                         as_method(jwind_getpatcher), nullptr)));
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void jwind_initclass()
{
    static vorlclass *const made = make_class();
    (void)made;
}

void jwind_deletewindows()
{
    for (_jwind *x : all_windows())
        delete_window(x);
}
