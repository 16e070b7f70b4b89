// jpatcher_views.cpp: the patcher's side of its views: box listeners, the dirty state passed up to the
// file that holds the patcher, the locked state read from the views, and choosing a view to show.
#include "patcher/jpatcher_views.h"

#include "patcher/jpatcher_lookup.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

template <typename Test>
object *first_view(_jpatcher *p, Test test)
{
    if (p->views)
        for (long i = 0, n = linklist_getsize(p->views); i < n; ++i)
            if (auto *view = static_cast<object *>(linklist_getindex(p->views, i)); test(view))
                return view;
    return nullptr;
}

bool has_window_frame(object *view)
{
    static symbol *const getframecomponent = gensym("getframecomponent_nosearch");
    return zgetfn(view, getframecomponent) && object_method(view, getframecomponent) != nullptr;
}

// The patcher an edit here also makes dirty: the holder's patcher, the assoc's "parentpatcher", else
// the patcher this one was made in while that still exists.
_jpatcher *enclosing(_jpatcher *p)
{
    if (_jpatcher *parent = jpatcher_getparentpatcher(p))
        return parent;
    object *made_in = p->savedpatcherbinding;
    if (made_in && made_in != &p->p_ob && !object_isnogood(made_in) && jpatcher_is_patcher(made_in))
        return reinterpret_cast<_jpatcher *>(made_in);
    return nullptr;
}

}  // namespace

void jpatcher_addboxlistener(_jpatcher *p, object *listener)
{
    if (!p || !listener)
        return;
    if (!p->boxlisteners) {
        p->boxlisteners = linklist_new();
        linklist_flags(p->boxlisteners, 1);
    }
    linklist_append(p->boxlisteners, listener);
}

void jpatcher_removeboxlistener(_jpatcher *p, object *listener)
{
    // A listener removed while the list is being walked is taken out, but the list stays until the
    // next removal: freeing it would pull it from under the walk.
    if (!p || !p->boxlisteners || linklist_chuckobject(p->boxlisteners, listener) != 0)
        return;
    if (linklist_getsize(p->boxlisteners) == 0) {
        object_free(p->boxlisteners);
        p->boxlisteners = nullptr;
    }
}

void jpatcher_updatedirty(_jpatcher *p)
{
    // A chain of makers that loops back on itself is cut off rather than walked for ever.
    for (long hops = 0; p && hops < 4096; ++hops) {
        if (p->views)
            for (long i = 0, n = linklist_getsize(p->views); i < n; ++i)
                object_notify(linklist_getindex(p->views, i), _common_symbols->s_dirty, nullptr);
        if (p->vol != 0)
            return;
        p = enclosing(p);
    }
}

void jpatcher_viewnotify(_jpatcher *p, object *, symbol *message)
{
    static symbol *const locked = gensym("locked");
    if (!p || message != locked || (vorl_target_flags_get() & VORL_TARGET_RUNTIME))
        return;
    const bool any_unlocked = first_view(p, [](object *view) { return !patcherview_get_locked(view); }) != nullptr;
    // The stored state, not the attribute's setter: that would lock or unlock every view in turn.
    p->locked = p->views && linklist_getsize(p->views) > 0 && !any_unlocked ? 1 : 0;
    object_attr_touch(p, locked);
}

object *jpatcher_getview(_jpatcher *p, long flags)
{
    for (; p; p = jpatcher_getparentpatcher(p)) {
        object *view = first_view(p, [flags](object *v) {
            return (!(flags & JPATCHER_GETVIEW_VISIBLE) || patcherview_get_visible(v)) &&
                   (!(flags & JPATCHER_GETVIEW_WINDOW) || has_window_frame(v));
        });
        if (view || !(flags & JPATCHER_GETVIEW_PARENTS))
            return view;
    }
    return nullptr;
}

long jpatcher_canbevisible(_jpatcher *p)
{
    static symbol *const rootpatcherview = gensym("rootpatcherview");
    if (!p)
        return 0;
    object *first = p->views ? static_cast<object *>(linklist_getindex(p->views, 0)) : nullptr;
    if (!first || p->showrootpatcherontab)
        return first || jpatcher_getparentpatcher(p) ? 1 : 0;
    return object_attr_getobj(first, rootpatcherview) != first ? 1 : 0;
}
