// objectlist_attributes.cpp: which attributes the objects of a list share, which objects have one,
// and whether they take part in styles. An attribute counts on an object only when a user may inspect
// it there.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "prefs/objectlist/objectlist_members.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/objectlist.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

using vorl::prefs::members;

namespace {

// A null object counts as not having the attribute, so callers can pass list members unchecked.
bool present(object *o, symbol *name) { return o && object_attr_inspectable(o, name); }

// The object's attribute names in its own order.
std::vector<symbol *> names_of(object *o)
{
    long count = 0;
    symbol **names = nullptr;
    std::vector<symbol *> out;
    // A null object or a failed call leaves the result empty, which callers treat like an object
    // without attributes.
    if (o && object_attr_getnames(o, &count, &names) == 0 && names)
        out.assign(names, names + count);
    sysmem_freeptr(names);
    return out;
}

// Hands the names out in a new block, or none and count 0.
long answer(const std::vector<symbol *> &found, long *count, symbol ***names)
{
    if (!count || !names)
        return -1;
    *count = 0;
    *names = nullptr;
    // Finding nothing is a success, so callers must look at the count and not only at the return
    // value.
    if (found.empty())
        return 0;
    // The block belongs to the caller, who releases it with sysmem_freeptr. If it can't be
    // allocated, the count and pointer have already been cleared.
    auto *block = static_cast<symbol **>(sysmem_newptr(static_cast<long>(found.size() * sizeof(symbol *))));
    if (!block)
        return -1;
    std::copy(found.begin(), found.end(), block);
    *count = static_cast<long>(found.size());
    *names = block;
    return 0;
}

// Makes no list when nothing was found: the answer is then null, and so is the result when one is
// asked for. Otherwise the return value and the result are the same list, not two, so it must be
// freed only once.
objectlist *list_of(const std::vector<object *> &found, objectlist **result)
{
    objectlist *made = found.empty() ? nullptr : objectlist_new(static_cast<long>(found.size()),
                                                                 const_cast<object **>(found.data()));
    if (result)
        *result = made;
    return made;
}

}  // namespace

// The first object supplies the candidate names, and their order, and the others decide which
// stay. If the first offers a, b and c, the second lacks b and c is unique on the third, only a is
// kept.
long objectlist_getcommonboxattributes(objectlist *x, long *count, symbol ***names)
{
    const auto all = members(x);
    std::vector<symbol *> kept;
    if (!all.empty()) {
        const bool several = all.size() > 1;
        // A lone object is tested against itself, because all_of over an empty range is true and
        // would let every name through.
        const auto tested = several ? std::vector<object *>(all.begin() + 1, all.end()) : all;
        for (symbol *name : names_of(all.front())) {
            const bool everywhere = std::all_of(tested.begin(), tested.end(), [name, several](object *o) {
                // Unique attributes are dropped only when several objects are listed; a single
                // object keeps them.
                return present(o, name) && !(several && object_attr_unique(o, name));
            });
            if (everywhere)
                kept.push_back(name);
        }
    }
    return answer(kept, count, names);
}

// The first object stands for the whole list, so no other member is examined. Without a class
// name, or for patchers, the answer is an empty success.
long objectlist_getcommonobjattributes(objectlist *x, long *count, symbol ***names)
{
    std::vector<symbol *> kept;
    symbol *classname = objectlist_classname(x);
    if (classname && classname != _common_symbols->s_jpatcher) {
        // Relies on the class name test above: a list that has a class name is taken to have a
        // first object.
        object *first = x->objects[0];
        for (symbol *name : names_of(first))
            if (present(first, name))
                kept.push_back(name);
    }
    return answer(kept, count, names);
}

long objectlist_getallboxattributes(objectlist *x, long *count, symbol ***names)
{
    std::unordered_set<symbol *> classes, seen;
    std::vector<symbol *> all;
    for (object *o : members(x)) {
        // Only the first object met of each class is examined. For A1, A2, B1, the second A is
        // passed over and B1 adds just the names A1 did not give, so an attribute inspectable on
        // A2 alone is not reported.
        if (!o || !classes.insert(object_classname(o)).second)
            continue;
        for (symbol *name : names_of(o))
            if (present(o, name) && seen.insert(name).second)
                all.push_back(name);
    }
    return answer(all, count, names);
}

object *objectlist_firstwithattr(objectlist *x, symbol *name)
{
    for (object *o : members(x))
        if (present(o, name))
            return o;
    return nullptr;
}

object *objectlist_firstwithstyleattr(objectlist *x, symbol *name)
{
    // Asks only whether this is a style attribute of the object; being inspectable is not required
    // here.
    for (object *o : members(x))
        if (o && object_attr_isstyleattr(o, name))
            return o;
    return nullptr;
}

// Each object may map the asked name to a different attribute of its own, and it is that attribute
// which must be a style attribute. The mapped name is written only on a match, so after a null
// answer it still holds what the caller put there.
object *objectlist_firstwithmappedstyleattr(objectlist *x, symbol *name, symbol **mapped)
{
    for (object *o : members(x)) {
        symbol *own = o ? object_attr_attrname_forstylemap(o, name) : nullptr;
        if (own && object_attr_isstyleattr(o, own)) {
            if (mapped)
                *mapped = own;
            return o;
        }
    }
    return nullptr;
}

objectlist *objectlist_allwithattr(objectlist *x, symbol *name, objectlist **result)
{
    std::vector<object *> found;
    for (object *o : members(x))
        if (present(o, name))
            found.push_back(o);
    return list_of(found, result);
}

objectlist *objectlist_allwithmappedattr(objectlist *x, symbol *name, objectlist **result)
{
    std::vector<object *> found;
    // Every object is tested under its own mapped name, so the objects found may have the
    // attribute under different names.
    for (object *o : members(x))
        if (o && present(o, object_attr_attrname_forstylemap(o, name)))
            found.push_back(o);
    return list_of(found, result);
}

long objectlist_anyhasattr(objectlist *x, symbol *name) { return objectlist_firstwithattr(x, name) ? 1 : 0; }

long objectlist_allhavestyle(objectlist *x)
{
    const auto all = members(x);
    // A list without members gives 1 here, since no object fails the test, while
    // objectlist_anyhasstyle gives 0 for it. A null member makes this answer 0.
    return std::all_of(all.begin(), all.end(), [](object *o) { return o && object_hasstyle(o); }) ? 1 : 0;
}

long objectlist_anyhasstyle(objectlist *x)
{
    const auto all = members(x);
    // Null members are passed over, and one object with a style is enough.
    return std::any_of(all.begin(), all.end(), [](object *o) { return o && object_hasstyle(o); }) ? 1 : 0;
}
