// jpatcher_walk.cpp: the walks over a patcher tree. Iterate visits boxes (or their objects) in
// box-list order and may descend into the subpatchers the boxes' objects hold; traverse visits
// patchers, before or after their contents, once each when asked. Both stop at the first non-zero
// answer, so a search does not visit the rest of the tree. The upward walks climb from a patcher to its
// parent, its top patcher or the nearest patcher of its own file.
#include <atomic>
#include <cstring>
#include <unordered_set>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

bool is_patcher(object *x) { return x && object_classname(x) == _common_symbols->s_jpatcher; }

_jpatcher *as_patcher(object *x) { return is_patcher(x) ? reinterpret_cast<_jpatcher *>(x) : nullptr; }

// Calls f(box) on each box in list order until it answers true; the box it stopped at.
template <class F>
t_jbox *each_box(_jpatcher *p, F f)
{
    if (!p || !p->boxes)
        return nullptr;
    struct Walk {
        F *f;
        t_jbox *stopped;
    } walk{&f, nullptr};
    linklist_funall_break(p->boxes, [](void *item, void *arg) -> long {
        auto *w = static_cast<Walk *>(arg);
        if (!(*w->f)(static_cast<t_jbox *>(item)))
            return 0;
        w->stopped = static_cast<t_jbox *>(item);
        return 1;
    }, &walk);
    return walk.stopped;
}

// Calls f(patcher) on each patcher the object holds, by index from 0, until it answers true.
template <class F>
bool each_subpatcher(object *x, F f)
{
    long index = 0;
    while (object *held = object_subpatcher(x, &index, nullptr))
        if (_jpatcher *sub = as_patcher(held); sub && f(sub))
            return true;
    return false;
}

// Whether no object of the class can hold a subpatcher: the class answers no "subpatcher", and its
// objects cannot have methods of their own that would.
bool holds_no_subpatchers(vorlclass *c)
{
    static symbol *const subpatcher = gensym("subpatcher");
    if (std::atomic_ref(c->flags).load(std::memory_order_relaxed) & CLASS_FLAG_OBJECT_METHODS)
        return false;
    const messlist *m = class_mess(c, subpatcher);
    return !m || !m->fn || m->sym != subpatcher;
}

// Which boxes' objects a walk asks for subpatchers. It keeps the class of the last object that could
// hold none: boxes of a class mostly come in runs, and most classes hold none, so the class is asked
// once per run rather than once per box.
struct HolderFilter {
    vorlclass *holdsNone = nullptr;
    bool may_hold(object *x)
    {
        vorlclass *c = x ? object_class(x) : nullptr;
        if (!c || c == holdsNone)
            return false;
        if (holds_no_subpatchers(c)) {
            holdsNone = c;
            return false;
        }
        return true;
    }
};

struct Iteration {
    jpatcher_walk_fn fn;
    void *data;
    long flags;
    HolderFilter holders;
};

bool embedded_only_refuses(object *x)
{
    static symbol *const filename = gensym("filename");
    if (object_classname(x) != _common_symbols->s_jpatcher)
        return true;
    symbol *name = object_attr_getsym(x, filename);
    return name && name->name[0];
}

bool iterate_box(Iteration &it, t_jbox *box);

bool iterate_boxes(Iteration &it, _jpatcher *p)
{
    return each_box(p, [&](t_jbox *box) { return iterate_box(it, box); }) != nullptr;
}

// One box of the walk: the call on its target, then (with the descend flag) its object's subpatchers.
bool iterate_box(Iteration &it, t_jbox *box)
{
    const bool boxes = it.flags & JPATCHER_ITERATE_BOXES;
    if (!boxes && (it.flags & JPATCHER_ITERATE_SKIPNOOBJECT) && !box->object)
        return false;
    object *target = boxes ? &box->b_ob : jbox_getobject(box);
    if (it.fn(it.data, target))
        return true;
    if (!(it.flags & JPATCHER_ITERATE_DESCEND))
        return false;
    object *holder = boxes ? jbox_getobject(box) : target;
    if ((it.flags & JPATCHER_ITERATE_EMBEDDED) && embedded_only_refuses(holder))
        return false;
    if (!it.holders.may_hold(holder))
        return false;
    return each_subpatcher(holder, [&](_jpatcher *sub) {
        if ((it.flags & JPATCHER_ITERATE_BOXNAMESPACE) && sub->classnamespace != _common_symbols->s_box)
            return false;
        if ((it.flags & JPATCHER_ITERATE_PATCHERS) && it.fn(it.data, &sub->p_ob))
            return false;
        return iterate_boxes(it, sub);
    });
}

struct Traversal {
    jpatcher_traverse_fn fn;
    void *data;
    long flags;
    std::unordered_set<_jpatcher *> *visited;
};

long traverse_boxes(const Traversal &t, _jpatcher *p);

// One subpatcher of the traversal; non-zero stops the whole walk.
long traverse_subpatcher(const Traversal &t, _jpatcher *sub)
{
    if ((t.flags & JPATCHER_TRAVERSE_NOFILES) && sub->vol != 0)
        return 0;
    if (t.visited && !t.visited->insert(sub).second)
        return 0;
    if (!(t.flags & JPATCHER_TRAVERSE_POSTORDER)) {
        if (const long answer = t.fn(sub, t.data))
            return (t.flags & JPATCHER_TRAVERSE_SKIPSUBTREE) ? 0 : answer;
    }
    if (const long answer = traverse_boxes(t, sub))
        return answer;
    return (t.flags & JPATCHER_TRAVERSE_POSTORDER) ? t.fn(sub, t.data) : 0;
}

long traverse_boxes(const Traversal &t, _jpatcher *p)
{
    long answer = 0;
    HolderFilter holders;
    each_box(p, [&](t_jbox *box) {
        object *holder = jbox_getobject(box);
        if (holders.may_hold(holder))
            each_subpatcher(holder, [&](_jpatcher *sub) { return (answer = traverse_subpatcher(t, sub)) != 0; });
        return answer != 0;
    });
    return answer;
}

// The patcher itself first, or with the post-order flag last and only when its contents did not stop.
long traverse_from(_jpatcher *p, const Traversal &t, bool self_last = false)
{
    if (!p || !t.fn)
        return 0;
    if (t.visited && !t.visited->insert(p).second)
        return 0;
    if (!self_last) {
        if (const long answer = t.fn(p, t.data))
            return answer;
    }
    if (const long answer = traverse_boxes(t, p))
        return answer;
    return self_last ? t.fn(p, t.data) : 0;
}

// The box's text holds exactly these atoms, alike in type and in their 8-byte values.
bool same_text(t_jbox *box, long argc, atom *argv)
{
    if (!box->text || box->text->count != argc)
        return false;
    long type_index = 0;
    long value_offset = 0;
    for (long i = 0; i < argc; ++i) {
        atom a;
        if (binbuf_getatom(box->text, &type_index, &value_offset, &a) != 0 || a.type != argv[i].type ||
            std::memcmp(&a.value, &argv[i].value, 8) != 0)
            return false;
    }
    return true;
}

}  // namespace

_jpatcher *jpatcher_getparentpatcher(_jpatcher *p)
{
    if (!p)
        return nullptr;
    if (p->box && p->box->patcher)
        return as_patcher(p->box->patcher);
    if (p->assoc)
        return as_patcher(static_cast<object *>(object_method(p->assoc, _common_symbols->s_parentpatcher)));
    return nullptr;
}

_jpatcher *jpatcher_getparentpatcher_loadsafe(_jpatcher *p)
{
    if (_jpatcher *parent = jpatcher_getparentpatcher(p))
        return parent;
    object *maker = p ? p->savedpatcherbinding : nullptr;
    return maker && maker != &p->p_ob && !object_isnogood(maker) ? as_patcher(maker) : nullptr;
}

_jpatcher *jpatcher_gettoppatcher(_jpatcher *p)
{
    while (_jpatcher *parent = jpatcher_getparentpatcher(p))
        p = parent;
    return p;
}

_jpatcher *jpatcher_gettopfilepatcher(_jpatcher *p)
{
    for (_jpatcher *at = p; at; at = jpatcher_getparentpatcher(at))
        if (at->filename && at->filename->name[0])
            return at;
    return jpatcher_gettoppatcher(p);
}

bool jpatcher_containedwithin(_jpatcher *p, symbol *class_name, long only_own_box)
{
    for (_jpatcher *at = p; at; at = jpatcher_getparentpatcher(at)) {
        if (at->box && object_classname(jbox_getobject(at->box)) == class_name)
            return true;
        if (only_own_box)
            return false;
    }
    return false;
}

long jpatcher_applyfunc(void *cord, void *record)
{
    const auto *r = static_cast<const jpatcher_linefunction *>(record);
    r->fn(static_cast<object *>(cord), r->a, r->b, r->c);
    return 0;
}

void jpatcher_applytolines(_jpatcher *p, jpatcher_line_fn fn, void *a, void *b, void *c)
{
    if (!p || !p->lines || !fn)
        return;
    // A function that frees the cord it is given leaves the list only once the walk is over.
    jpatcher_linefunction record{fn, a, b, c};
    linklist_funall(p->lines, jpatcher_applyfunc, &record);
}

namespace {

object *plugdevice_of(_jpatcher *p)
{
    static symbol *const key = gensym("##plugdevice##");
    object *device = nullptr;
    return object_obex_lookup(p, key, &device) == 0 ? device : nullptr;
}

// Whether the climb towards the hub holder ends at this patcher rather than going on to its parent:
// with the flag at any patcher with an associated object, without it at one whose associated object
// is its own (not its parent's) and filters parameters.
bool hub_climb_stops(_jpatcher *at, _jpatcher *parent, long flag)
{
    static symbol *const filterparams = gensym("filterparams");
    if (flag)
        return at->assoc != nullptr;
    return at->assoc && at->assoc != parent->assoc && object_attr_getlong(at->assoc, filterparams) != 0;
}

}  // namespace

_jpatcher *jpatcher_get_hubholder_ext(_jpatcher *p, long flag)
{
    if (!p)
        return nullptr;
    _jpatcher *at = p;
    while (!plugdevice_of(at)) {
        _jpatcher *parent = jpatcher_getparentpatcher(at);
        if (!parent || hub_climb_stops(at, parent, flag))
            return at;
        at = parent;
    }
    object *device = plugdevice_of(at);
    while (_jpatcher *parent = jpatcher_getparentpatcher(at)) {
        if (plugdevice_of(parent) != device || hub_climb_stops(at, parent, flag))
            break;
        at = parent;
    }
    return at;
}

_jpatcher *jpatcher_get_hubholder(_jpatcher *p) { return jpatcher_get_hubholder_ext(p, 0); }

object *jpatcher_getplugdevice(_jpatcher *p)
{
    _jpatcher *holder = jpatcher_get_hubholder(p);
    return holder ? plugdevice_of(holder) : nullptr;
}

bool jpatcher_is_in_vorltilde(_jpatcher *p)
{
    object *device = p ? jpatcher_getplugdevice(p) : nullptr;
    return device && object_classname(device) == gensym("vorltilde_plugdevice");
}

t_jbox *jpatcher_iterate(_jpatcher *p, jpatcher_walk_fn fn, void *data, long flags)
{
    if (!p || !fn)
        return nullptr;
    if ((flags & JPATCHER_ITERATE_PATCHERS) && fn(data, &p->p_ob))
        return nullptr;
    Iteration it{fn, data, flags};
    return each_box(p, [&](t_jbox *box) { return iterate_box(it, box); });
}

std::vector<void *> jpatcher_listitems(_linklist *list)
{
    std::vector<void *> items(static_cast<size_t>(list ? linklist_getsize(list) : 0));
    const long copied = items.empty() ? 0 : linklist_makearray(list, items.data(), static_cast<long>(items.size()));
    items.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return items;
}

long jpatcher_traverse(_jpatcher *p, jpatcher_traverse_fn fn, void *data, long flags)
{
    return traverse_from(p, {fn, data, flags, nullptr});
}

long jpatcher_traverse_flags(_jpatcher *p, jpatcher_traverse_fn fn, void *data, long flags)
{
    return traverse_from(p, {fn, data, flags, nullptr}, (flags & JPATCHER_TRAVERSE_POSTORDER) != 0);
}

long jpatcher_traverseunique(_jpatcher *p, jpatcher_traverse_fn fn, void *data)
{
    jpatcher_visited visited;
    return jpatcher_traverseunique_shared(p, fn, data, visited);
}

long jpatcher_traverseunique_shared(_jpatcher *p, jpatcher_traverse_fn fn, void *data, jpatcher_visited &visited)
{
    return traverse_from(p, {fn, data, 0, &visited});
}

void jpatcher_traverseclear(_jpatcher *p)
{
    jpatcher_traverse(p, [](_jpatcher *x, void *) -> long {
        x->visited = 0;
        return 0;
    }, nullptr, 0);
}

t_jbox *jpatcher_nthintobox(_jpatcher *p, symbol *class_name, long n)
{
    if (n < 1)
        return nullptr;
    long seen = 0;
    return each_box(p, [&](t_jbox *box) { return object_classname(jbox_getobject(box)) == class_name && ++seen == n; });
}

t_jbox *jpatcher_classintobox(_jpatcher *p, symbol *class_name, long argc, atom *argv)
{
    return each_box(p, [&](t_jbox *box) {
        object *x = jbox_getobject(box);
        long index = 0;
        const bool candidate = object_classname(x) == class_name || object_subpatcher(x, &index, nullptr);
        return candidate && same_text(box, argc, argv);
    });
}

namespace {

// The walks as messages, each writing its result to the out pointer and answering 0.
long iterate_message(_jpatcher *p, jpatcher_walk_fn fn, void *data, long flags, t_jbox **out)
{
    t_jbox *stopped = jpatcher_iterate(p, fn, data, flags);
    if (out)
        *out = stopped;
    return 0;
}

long traverse_message(_jpatcher *p, jpatcher_traverse_fn fn, void *data, void **out)
{
    const long answer = jpatcher_traverse(p, fn, data, 0);
    if (out)
        *out = reinterpret_cast<void *>(answer);
    return 0;
}

_jpatcher *gethubholder_message(_jpatcher *p) { return jpatcher_get_hubholder(p); }

// "getplugdevice" (out object): the plug-in device hosting the patcher's tree, kept by its hub holder.
long getplugdevice_message(_jpatcher *p, object **out)
{
    if (out)
        *out = jpatcher_getplugdevice(p);
    return 0;
}

// "traverseunique" (function, data, visited set, out answer): the walk shares the set with its caller.
long traverseunique_message(_jpatcher *p, jpatcher_traverse_fn fn, void *data, jpatcher_visited *visited, long *out)
{
    const long answer = visited ? jpatcher_traverseunique_shared(p, fn, data, *visited) : jpatcher_traverseunique(p, fn, data);
    if (out)
        *out = answer;
    return 0;
}

// A patcher holds itself as its only subpatcher, so walks that ask boxes' objects for their patchers
// reach a patcher held in a box.
object *subpatcher_message(_jpatcher *p, long index, void *) { return index == 0 ? &p->p_ob : nullptr; }

// The enclosing box and the parent patcher, written through out pointers.
long getvnewobj_message(_jpatcher *p, object **out)
{
    if (out)
        *out = p->box ? &p->box->b_ob : nullptr;
    return 0;
}

long getparent_message(_jpatcher *p, object **out)
{
    _jpatcher *parent = jpatcher_getparentpatcher(p);
    if (out)
        *out = parent ? &parent->p_ob : nullptr;
    return 0;
}

}  // namespace

void jpatcher_walks_addmethods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(iterate_message), "iterate", AT_DIRECT, 0);
    class_addmethod(c, as_method(traverse_message), "traverse", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_traverseclear), "traverseclear", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpatcher_applytolines), "applytolines", AT_DIRECT, 0);
    class_addmethod(c, as_method(gethubholder_message), "gethubholder", AT_DIRECT, 0);
    class_addmethod(c, as_method(getplugdevice_message), "getplugdevice", AT_DIRECT, 0);
    class_addmethod(c, as_method(traverseunique_message), "traverseunique", AT_DIRECT, 0);
    class_addmethod(c, as_method(subpatcher_message), "subpatcher", AT_DIRECT, 0);
    class_addmethod(c, as_method(getvnewobj_message), "getvnewobj", AT_DIRECT, 0);
    class_addmethod(c, as_method(getparent_message), "getparent", AT_DIRECT, 0);
}
