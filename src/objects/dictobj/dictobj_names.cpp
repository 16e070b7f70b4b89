// dictobj_names.cpp: which "dict" boxes use which name, so that a change through one reaches every
// box of the name. The table is locked: boxes may be made and freed off the main thread, and a box
// is told of a change under the lock, so that it cannot be freed while it is told (its listeners may
// make and free boxes themselves on the same thread: the lock is recursive).
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "objects/dictobj/dictobj_box.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

struct Boxes {
    std::recursive_mutex lock;
    std::unordered_map<symbol *, std::vector<vorl::dictobj::DictBox *>> by_name;
};

Boxes &boxes()
{
    static auto *b = new Boxes;  // never destroyed: boxes may be freed while the process ends
    return *b;
}

void leave(vorl::dictobj::DictBox *x)
{
    Boxes &b = boxes();
    std::lock_guard hold(b.lock);
    auto found = b.by_name.find(x->name);
    if (found == b.by_name.end())
        return;
    std::erase(found->second, x);
    if (found->second.empty())
        b.by_name.erase(found);
}

// Calls tell(box) for each box of the name, under the table's lock.
template <typename Tell>
void each_box_named(symbol *name, Tell &&tell)
{
    Boxes &b = boxes();
    std::lock_guard hold(b.lock);
    // Read afresh at each step: a listener may make or free a box of the name meanwhile.
    for (std::size_t i = 0;; ++i) {
        auto found = b.by_name.find(name);
        if (found == b.by_name.end() || i >= found->second.size())
            return;
        tell(found->second[i]);
    }
}

}  // namespace

namespace vorl::dictobj {

void set_name(DictBox *x, symbol *name)
{
    if (!name || name == ps_)
        name = symbol_unique();
    if (name == x->name && x->dictionary)
        return;
    _dictionary *next = dictobj_findregistered_retain(name);
    if (!next) {
        symbol *wanted = name;
        next = dictobj_register(dictionary_new(), &wanted);
    }
    if (!next)
        return;
    if (x->name)
        leave(x);
    _dictionary *previous = x->dictionary;
    x->name = name;
    x->dictionary = next;
    {
        Boxes &b = boxes();
        std::lock_guard hold(b.lock);
        b.by_name[name].push_back(x);
    }
    if (previous)
        dictobj_release(previous);
}

void forget_name(DictBox *x)
{
    if (x->name)
        leave(x);
}

void notify_modified(DictBox *x, _dictionary *changed)
{
    static symbol *const modified = gensym("modified");
    if (changed && changed != x->dictionary)
        object_notify(changed, modified, nullptr);
    object_notify(x->dictionary, modified, nullptr);
    if (x->name == ps_)
        return;
    const bool embedded = x->embed;
    each_box_named(x->name, [embedded](DictBox *other) {
        object_notify(&other->ob, modified, nullptr);
        object *patcher = nullptr;
        if (embedded && object_obex_lookup(&other->ob, _common_symbols->s_pound_P, &patcher) == VORL_ERR_NONE && patcher)
            object_attr_setlong(patcher, _common_symbols->s_dirty, 1);
    });
}

}  // namespace vorl::dictobj

void dictobj_modify(object *box, _dictionary *changed)
{
    static symbol *const dict = gensym("dict");
    if (box && object_classname(box) == dict)
        vorl::dictobj::notify_modified(reinterpret_cast<vorl::dictobj::DictBox *>(box), changed);
}
