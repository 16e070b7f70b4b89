// patcherview.cpp: making and freeing patcher views, and their class. A view copies its starting state
// from its patcher and the preferences, makes its patcher component and, when it is a window's view, its
// frame and its own window object; freeing undoes that in order. The patcher drops its view list
// without freeing the views, so a view that goes takes itself out of it.
#include "views/patcherview/patcherview.h"

#include <atomic>
#include <cmath>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_attributes.h"
#include "views/patcherview/patcherview_boxlayers.h"
#include "views/patcherview/patcherview_mouselisteners.h"
#include "views/patcherview/patcherview_settings.h"
#include "views/windows/jwind.h"
#include "views/windows/patcherframecomponent.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::views::PatcherComponent;
using vorl::views::PatcherFrameComponent;

std::atomic<long> g_view_count{0};

symbol *sym_pound_p()
{
    static symbol *const s = gensym("#P");
    return s;
}

// Halfway values round up, as the saved rectangle's places are taken to whole pixels.
int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

void copy_patcher_state(_patcherview *x)
{
    object *p = x->patcher;
    x->locked = jpatcher_get_locked(p) != 0;
    x->presentation = jpatcher_get_presentation(p) != 0;
    x->enablehscroll = object_attr_getchar(p, gensym("enablehscroll")) != 0;
    x->enablevscroll = object_attr_getchar(p, gensym("enablevscroll")) != 0;
    x->listwindow = 1;
    x->grid = object_attr_getchar(p, gensym("gridonopen")) != 0;
    x->gridsnap = object_attr_getchar(p, gensym("gridsnaponopen")) != 0;
    x->snaptoobjects = object_attr_getchar(p, gensym("objectsnaponopen")) != 0;
    x->toolbarvisible = object_attr_getchar(p, gensym("toolbarvisible")) != 0;
    x->toolbarid = object_attr_getsym(p, gensym("toolbarid"));
}

// An unlocked view of a patcher whose associated object wants it locked starts locked.
void ask_assoc_for_lock(_patcherview *x)
{
    static symbol *const adjustlocked = gensym("adjustlocked");
    if (x->locked)
        return;
    object *assoc = jpatcher_getassoc(reinterpret_cast<_jpatcher *>(x->patcher));
    if (!assoc)
        return;
    if (method m = zgetfn(assoc, adjustlocked))
        x->locked = vorl::as_fn<long (*)(object *, long, long)>(m)(assoc, 0, 0) != 0;
}

void place_patcher_component(_patcherview *x)
{
    t_rect r{};
    jpatcher_get_defrect(x->patcher, &r);
    if (object_attr_getchar(x->patcher, gensym("ishelpfile"))) {
        r.x = std::min(r.x, 100.0);
        r.y = std::min(r.y, 100.0);
    }
    x->patchercomponent->setBounds(nearest(r.x), nearest(r.y), nearest(r.width), nearest(r.height));
}

void make_frame(_patcherview *x)
{
    x->framecomponent = new PatcherFrameComponent(&x->ob);
    const juce::Rectangle<int> inner = x->patchercomponent->getBounds();
    const juce::Rectangle<int> outer = x->framecomponent->getBoundsForPatcherComponentBounds(inner);
    x->framecomponent->setBounds(inner.getPosition().isOrigin() ? outer.withPosition(0, 0) : outer);
}

void make_holder(_patcherview *x, symbol *holderclass)
{
    atom a;
    atom_setobj(&a, &x->ob);
    auto *holder = object_new_typed(_common_symbols->s_nobox, holderclass, 1, &a);
    if (!holder)
        return;
    x->ownsholder = 1;
    if (jpatcher_get_parentpatcher(x->patcher))
        object_method(holder, gensym("retain"));
    object_obex_storeflags(holder, sym_pound_p(), x->patcher, 1);
    x->holder = holder;
}

// The patcher, then an owner object or the empty symbol, which makes a view with neither frame nor
// holder (a view shown inside another component).
void *patcherview_new(object *patcher, void *second)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("patcherview"));
    if (!c || !patcher)
        return nullptr;
    symbol *holderclass = gensym("jwind");
    object *owner = nullptr;
    if (second == _common_symbols->s_empty)
        holderclass = _common_symbols->s_empty;
    else
        owner = static_cast<object *>(second);
    auto *x = static_cast<_patcherview *>(object_alloc(c));
    if (!x)
        return nullptr;
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    object_attach_byptr(patcher, &x->ob);
    object_attach_byptr(&x->ob, &x->ob);
    // The view hears its patcher's "free" and goes with it.
    object_attach_byptr_register(&x->ob, patcher, _common_symbols->s_nobox);
    x->patcher = patcher;
    object_obex_storeflags(&x->ob, sym_pound_p(), patcher, 1);
    x->owner = owner;

    copy_patcher_state(x);
    x->patchercomponent = new PatcherComponent(patcher, &x->ob);
    x->findindex = -1;
    x->aspectcmd = gensym("aspect_none");
    ask_assoc_for_lock(x);
    vorl::views::read_view_preferences(x);
    vorl::views::apply_default_toolbarmods(x);
    place_patcher_component(x);

    if (holderclass == gensym("jwind"))
        make_frame(x);
    if (holderclass != _common_symbols->s_empty)
        make_holder(x, holderclass);
    jpatcher_linkview(reinterpret_cast<_jpatcher *>(patcher), &x->ob);
    x->patchercomponent->updateVisibilityOfContent(false, true);
    jboxgroup_attach_patcherview(&x->ob);
    g_view_count.fetch_add(1, std::memory_order_relaxed);
    return x;
}

void patcherview_free(_patcherview *x)
{
    x->freeing = 1;
    x->visible = 0;
    sysmem_freeptr(x->findresults);
    sysmem_freeptr(x->subfindresults);
    x->findresults = x->subfindresults = nullptr;
    x->findresultcount = x->subfindresultcount = 0;
    vorl::views::patcherview_freemouselisteners(x);
    delete x->patchercomponent;
    x->patchercomponent = nullptr;
    delete x->framecomponent;
    x->framecomponent = nullptr;
    if (x->patcher && !object_isnogood(x->patcher))
        jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(x->patcher), &x->ob);
    if (x->holder && x->ownsholder)
        object_free(x->holder);
    x->holder = nullptr;
    g_view_count.fetch_sub(1, std::memory_order_relaxed);
}

vorl_err patcherview_notify(_patcherview *x, symbol *, symbol *message, void *sender, void *)
{
    if (sender == x->patcher && message == _common_symbols->s_free)
        object_free(x);
    return VORL_ERR_NONE;
}

// The patcher's notices to its views; nothing is drawn yet, so there is nothing to bring up to date.
void patcherview_ignore(_patcherview *, symbol *, long, atom *) {}

object *patcherview_getholder(_patcherview *x) { return x->holder; }

void *patcherview_patchercomponent(_patcherview *x) { return x->patchercomponent; }

void *patcherview_getframecomponent_nosearch(_patcherview *x) { return x->framecomponent; }

vorlclass *make_class()
{
    vorlclass *c = class_new("patcherview", vorl::as_method(patcherview_new), vorl::as_method(patcherview_free),
                             sizeof(_patcherview), nullptr, AT_OBJECT, AT_OBJECT, 0);
    class_obexoffset_set(c, offsetof(_patcherview, obex));
    vorl::views::declare_patcherview_attributes(c);
    vorl::views::declare_patcherview_boxlayer_messages(c);
    class_addmethod(c, vorl::as_method(patcherview_notify), "notify", AT_DIRECT, 0);
    for (const char *notice : {"boxnotify", "patchernotify", "linenotify"})
        class_addmethod(c, vorl::as_method(patcherview_ignore), notice, AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(patcherview_getholder), "getholder", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_addmouselistener), "addmouselistener", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(vorl::views::patcherview_removemouselistener), "removemouselistener",
                    AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_patchercomponent), "patchercomponent", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_getframecomponent_nosearch), "getframecomponent_nosearch",
                    AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void patcherview_initclass()
{
    static vorlclass *const made = [] {
        jwind_initclass();
        return make_class();
    }();
    (void)made;
}

t_jgraphics *patcherview_get_jgraphics(object *view)
{
    return view ? static_cast<t_jgraphics *>(reinterpret_cast<_patcherview *>(view)->jgraphics) : nullptr;
}

long patcherview_set_jgraphics(object *view, t_jgraphics *g)
{
    if (!view)
        return -1;
    reinterpret_cast<_patcherview *>(view)->jgraphics = g;
    return 0;
}

namespace vorl::views {

long patcherview_instances() { return g_view_count.load(std::memory_order_relaxed); }

}  // namespace vorl::views
