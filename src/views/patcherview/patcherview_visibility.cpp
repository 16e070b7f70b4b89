// patcherview_visibility.cpp: a view that hides keeps its window's place in its patcher when it is the
// patcher's one window, and tells everyone who follows it, in a fixed order: its owner, its patcher,
// the objects of its patcher before and after its holder hides the window, and its own clients; then
// it stops following the console and leaves its toolbars' pins with the patcher.
#include "views/patcherview/patcherview_visibility.h"

#include <atomic>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_show.h"
#include "views/patcherview/patcherview_tempwindows.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

std::atomic_ref<int32_t> visible_views(_patcherview *x)
{
    return std::atomic_ref<int32_t>(reinterpret_cast<_jpatcher *>(x->patcher)->visviews);
}

void tell_objects(_patcherview *x, symbol *name)
{
    // Over a copy of the list: asking a box for the next one searches the list.
    for (void *box : jpatcher_listitems(reinterpret_cast<_jpatcher *>(x->patcher)->boxes)) {
        object *o = jbox_get_object(static_cast<t_jbox *>(box));
        if (o && zgetfn(o, name))
            object_method(o, name, x);
    }
}

namespace {

bool holder_is(_patcherview *x, const char *classname)
{
    return x->holder && object_classname(x->holder) == gensym(classname);
}

// The holder hides the window; the window's component keeps its place on the screen for the next show.
void hide_holder(_patcherview *x)
{
    atom freeing;
    atom_setlong(&freeing, x->freeing);
    juce::Component *top = x->patchercomponent ? x->patchercomponent->getTopLevelComponent() : nullptr;
    if (holder_is(x, "zarnwind") || !top) {
        patcherview_tellholder(x, "invis", 1, &freeing);
        return;
    }
    const juce::Rectangle<int> bounds = top->getScreenBounds();
    patcherview_tellholder(x, "invis", 1, &freeing);
    top->setBounds(bounds);
}

}  // namespace

object *patcherview_console()
{
    static symbol *const console = gensym("__vorlwindow__");
    return static_cast<object *>(console->thing);
}

void patcherview_invis(_patcherview *x)
{
    static symbol *const patcherview_invis = gensym("patcherview_invis");
    static symbol *const patcherview_will_invis = gensym("patcherview_will_invis");
    static symbol *const closebang = gensym("closebang");
    static symbol *const notifyvorlworkspacechange = gensym("notifyvorlworkspacechange");
    if (!x->visible)
        return;
    if (object_attr_getlong(x->patcher, gensym("numwindowviews")) == 1) {
        t_rect saved{};
        patcherview_getsaverect(x, &saved);
        jpatcher_set_defrect(x->patcher, &saved);
    }
    if (x->owner && zgetfn(x->owner, patcherview_invis))
        object_method(x->owner, patcherview_invis, x);
    if (!x->suppressclosebang && !holder_is(x, "zarnwind"))
        object_method(x->patcher, closebang);
    x->visible = 0;
    visible_views(x).fetch_sub(1, std::memory_order_relaxed);
    tell_objects(x, patcherview_will_invis);
    if (x->ownsholder)
        hide_holder(x);
    tell_objects(x, patcherview_invis);
    object_attr_touch(x, gensym("visible"));
    patcherview_freetempwindows(x);
    if (object *console = patcherview_console())
        object_detach_byptr(&x->ob, console);
    // The patcher remembers which of the window's toolbars were unpinned, for the next time it opens.
    if (x->framecomponent)
        patcherview_update_toolbars_unpinned_last_save(x);
    object_method(x->patcher, notifyvorlworkspacechange);
}

long patcherview_setvisible(_patcherview *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    if (atom_getlong(av))
        patcherview_dovisible(x, 1);
    else
        patcherview_invis(x);
    return 0;
}

}  // namespace vorl::views
