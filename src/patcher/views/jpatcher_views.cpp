// jpatcher_views.cpp: the patcher's side of its views: box listeners, the dirty state passed up to the
// file that holds the patcher, the locked state read from the views, choosing, making and addressing
// views, showing the patcher, and tinting a selection in the other views.
#include "patcher/views/jpatcher_views.h"

#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/views/jpatcher_vis.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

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

object *jpatcher_newview(_jpatcher *p, void *second)
{
    static symbol *const patcherview = gensym("patcherview");
    if (!p)
        return nullptr;
    // The view's constructor takes typed atoms: the patcher, then the owner object or the empty symbol
    // that makes a view without window.
    atom args[2];
    atom_setobj(args, p);
    if (second == _common_symbols->s_empty)
        atom_setsym(args + 1, _common_symbols->s_empty);
    else
        atom_setobj(args + 1, second);
    auto *view = object_new_typed(_common_symbols->s_nobox, patcherview, second ? 2 : 1, args);
    // The view links itself as it is made; one that did not is linked here, once.
    if (view && linklist_objptr2index(p->views, view) < 0)
        jpatcher_linkview(p, view);
    return view;
}

object *jpatcher_makeview(_jpatcher *p, object *parent) { return jpatcher_newview(p, parent); }

object *jpatcher_getboxview(_jpatcher *p) { return jpatcher_newview(p, _common_symbols->s_empty); }

object *jpatcher_getnthview(_jpatcher *p, long n)
{
    if (!p || !p->views || n < 0 || n >= linklist_getsize(p->views))
        return nullptr;
    return static_cast<object *>(linklist_getindex(p->views, n));
}

object *jpatcher_getfirstview(_jpatcher *p) { return jpatcher_getnthview(p, 0); }

long jpatcher_candisplayview(_jpatcher *p) { return p && p->box && jbox_get_jboxview(p->box) ? 1 : 0; }

void *jpatcher_view(_jpatcher *p, symbol *, long argc, atom *argv)
{
    const bool indexed = argc > 0 && argv && atom_gettype(argv) == AT_LONG;
    const long n = indexed ? static_cast<long>(atom_getlong(argv)) : 0;
    if (indexed) {
        ++argv;
        --argc;
    }
    const bool has_message = argc > 0 && argv && atom_gettype(argv) == AT_SYMBOL;
    if (!has_message) {
        const long count = p->views ? linklist_getsize(p->views) : 0;
        return reinterpret_cast<void *>(indexed ? n : count);
    }
    symbol *message = atom_getsym(argv);
    if (indexed) {
        object *view = jpatcher_getnthview(p, n);
        return view ? typedmess(view, message, argc - 1, argv + 1) : nullptr;
    }
    // A snapshot: a view may take itself out of the list when it hears the message.
    for (void *view : jpatcher_listitems(p->views))
        typedmess(view, message, argc - 1, argv + 1);
    return nullptr;
}

namespace {

// Shows the patcher inside an event context of kind 0 that names it.
void show(_jpatcher *p, long check)
{
    eventcontext_begin(0, 0, 0, p);
    jpatcher_vis_imp(p, check);
    eventcontext_end();
}

// Queues the showing on the main thread, behind what waits there already.
template <void (*Show)(_jpatcher *)>
void show_later(_jpatcher *p)
{
    if (p)
        defer_low(p, vorl::as_method(+[](_jpatcher *x, symbol *, long, atom *) { Show(x); }), nullptr, 0, nullptr);
}

}  // namespace

void jpatcher_vis(_jpatcher *p)
{
    if (p)
        show(p, 0);
}

void jpatcher_ownervis(_jpatcher *p, object *owner)
{
    static symbol *const owner_attr = gensym("owner");
    if (!p)
        return;
    if (object *first = jpatcher_getfirstview(p))
        object_attr_setobj(first, owner_attr, owner);
    else
        jpatcher_newview(p, owner);
    show(p, 0);
}

void jpatcher_front(_jpatcher *p) { show_later<jpatcher_dofront>(p); }

void jpatcher_frontnocheck(_jpatcher *p) { show_later<jpatcher_dofrontnocheck>(p); }

void jpatcher_dofront(_jpatcher *p)
{
    if (p)
        show(p, 1);
}

void jpatcher_dofrontnocheck(_jpatcher *p)
{
    if (p)
        show(p, 0);
}

void jpatcher_wclose(_jpatcher *p)
{
    // A snapshot: each view closing takes itself out of the list.
    if (p)
        for (void *view : jpatcher_listitems(p->views))
            object_method(view, _common_symbols->s_wclose);
}

void jpatcher_updatealltitles(_jpatcher *p)
{
    static symbol *const updatetitle = gensym("updatetitle");
    jpatcher_traverse(
        p,
        [](_jpatcher *x, void *) -> long {
            for (void *view : jpatcher_listitems(x->views))
                object_method(view, updatetitle);
            return 0;
        },
        nullptr, 0);
}

void jpatcher_dosetviewzoomfactor(object *view, double zoom)
{
    if (view)
        patcherview_set_zoomfactor(view, zoom);
}

long jpatcher_countfgboxes(t_jbox *box, long *count)
{
    if (box && count && !box->background)
        ++*count;
    return 0;
}

long jpatcher_countbgboxes(t_jbox *box, long *count)
{
    if (box && count && box->background)
        ++*count;
    return 0;
}

long jpatcher_checkviewclass_cb(object *view, long *count)
{
    static symbol *const owns = gensym("viewownswindow");
    if (view && count && object_attr_getlong(view, owns) != 0)
        ++*count;
    return 0;
}

long jpatcher_clearifunlocked(object *view, long *flag)
{
    if (view && flag && !patcherview_get_locked(view))
        *flag = 0;
    return 0;
}

namespace {

// One tint kept for fading: the view and the token its "tinge" answered.
struct tinge {
    object *view;
    void *token;
};

}  // namespace

_linklist *jpatcher_checktinge(_jpatcher *p, object *view, long count, long skip, long keep)
{
    static symbol *const selectedboxes = gensym("selectedboxes");
    static symbol *const tinge_message = gensym("tinge");
    if (!p || !view)
        return nullptr;
    const char presentation = patcherview_get_presentation(view);
    std::vector<object *> others;
    for (long i = 0; i < count; ++i) {
        object *other = jpatcher_getnthview(p, i);
        if (i != skip && other && other != view && !patcherview_get_locked(other) &&
            patcherview_get_presentation(other) != presentation)
            others.push_back(other);
    }
    if (others.empty())
        return nullptr;
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(view, selectedboxes, &ac, &av);
    _linklist *kept = nullptr;
    if (ac > 0 && av) {
        // The selection, then the keep flag.
        std::vector<atom> message(av, av + ac);
        message.emplace_back();
        atom_setlong(&message.back(), keep);
        if (keep) {
            kept = linklist_new();
            linklist_flags(kept, 4);
        }
        for (object *other : others) {
            void *token = typedmess(other, tinge_message, static_cast<long>(message.size()), message.data());
            if (kept) {
                auto *pair = static_cast<tinge *>(sysmem_newptr(sizeof(tinge)));
                pair->view = other;
                pair->token = token;
                linklist_append(kept, pair);
            }
        }
    }
    sysmem_freeptr(av);
    return kept;
}

void jpatcher_fadetinges(_linklist *tinges)
{
    static symbol *const fadetinge = gensym("fadetinge");
    if (!tinges)
        return;
    for (void *item : jpatcher_listitems(tinges)) {
        auto *pair = static_cast<tinge *>(item);
        object_method(pair->view, fadetinge, pair->token);
    }
    object_free(tinges);
}

namespace {

void *getnthview_method(_jpatcher *p, long n) { return jpatcher_getnthview(p, n); }
long candisplayview_method(_jpatcher *p) { return jpatcher_candisplayview(p); }

}  // namespace

void jpatcher_views_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jpatcher_wclose), "wclose", 0);
    class_addmethod(c, as_method(jpatcher_vis), "vis", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_ownervis), "ownervis", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_front), "front", 0);
    class_addmethod(c, as_method(jpatcher_frontnocheck), "frontnocheck", 0);
    class_addmethod(c, as_method(jpatcher_view), "view", AT_VARARGS, 0);
    class_addmethod(c, as_method(jpatcher_makeview), "makeview", AT_DIRECT, 0);
    class_addmethod(c, as_method(getnthview_method), "getnthview", AT_DIRECT, 0);
    class_addmethod(c, as_method(candisplayview_method), "candisplayview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_getboxview), "getboxview", AT_DIRECT, 0);
}
