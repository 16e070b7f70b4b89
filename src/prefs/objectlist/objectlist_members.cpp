// objectlist_members.cpp: making object lists from atoms and boxes, handing them out as atoms, and
// the questions about their members: sameness, containment in any order, the common class, removal.
#include <algorithm>
#include <vector>

#include "vorl/atom.h"
#include "vorl/jpatcher_api.h"
#include "vorl/objectlist.h"
#include "vorl/sysmem.h"

namespace {

// Together with end_of this gives a null pair, an empty range, for a null list and for one whose
// array is gone.
object **begin_of(objectlist *x) { return x ? x->objects : nullptr; }
object **end_of(objectlist *x) { return x && x->objects ? x->objects + x->count : nullptr; }

bool holds(objectlist *x, object *o) { return x && x->count > 0 && std::find(begin_of(x), end_of(x), o) != end_of(x); }

// An atom may carry the object as such or its address as an integer; as_pointer selects the second
// reading.
object *atom_object(const atom *a, bool as_pointer)
{
    if (as_pointer)
        return reinterpret_cast<object *>(static_cast<intptr_t>(atom_getlong(a)));
    return static_cast<object *>(atom_getobj(a));
}

}  // namespace

// A nonzero flag means that the atoms hold addresses as integers. The result is null for a
// negative count, missing atoms or a failed allocation.
objectlist *objectlist_new_fromatoms(long count, atom *atoms, long flag)
{
    if (count < 0 || (count > 0 && !atoms))
        return nullptr;
    objectlist *x = objectlist_new(count, nullptr);
    for (long i = 0; x && i < count; ++i)
        x->objects[i] = atom_object(atoms + i, flag != 0);
    return x;
}

// Keeps positions: entry i of the result belongs to box i, and a null box leaves a null entry.
objectlist *objectlist_fromboxobjectlist(objectlist *boxes)
{
    const long count = objectlist_count(boxes);
    objectlist *x = objectlist_new(count, nullptr);
    for (long i = 0; x && i < count; ++i)
        x->objects[i] = boxes->objects[i] ? jbox_get_object(reinterpret_cast<t_jbox *>(boxes->objects[i])) : nullptr;
    return x;
}

// With a positive *count and a non-null *atoms, the caller's array is filled up to its size: five
// objects and a *count of 3 write three atoms, leave *count at 3 and return 0.
long objectlist_toatoms(objectlist *x, long *count, atom **atoms)
{
    if (!x || !count || !atoms)
        return -1;
    long room = x->count;
    atom *out = *atoms;
    if (*count > 0 && out) {
        room = std::min(*count, x->count);
    } else {
        // Otherwise an array is allocated that the caller has to free; an empty list yields a null
        // array, a count of 0 and success.
        out = x->count ? static_cast<atom *>(sysmem_newptr(x->count * static_cast<long>(sizeof(atom)))) : nullptr;
        if (x->count && !out)
            return -1;
        *atoms = out;
    }
    for (long i = 0; i < room; ++i)
        atom_setobj(out + i, x->objects[i]);
    *count = room;
    return 0;
}

// Compares pointers position by position, so order matters. Two null lists are the same, but a
// null list and an empty one are not.
long objectlist_same(objectlist *a, objectlist *b)
{
    if (!a || !b)
        return a == b;
    return a->count == b->count && std::equal(begin_of(a), end_of(a), begin_of(b));
}

// A null list gives 0 even for a count of 0, unlike the two match functions below.
long objectlist_atom_sameobjects(objectlist *x, long count, atom *atoms)
{
    if (!x || x->count != count || (count > 0 && !atoms))
        return 0;
    for (long i = 0; i < count; ++i)
        if (x->objects[i] != atom_getobj(atoms + i))
            return 0;
    return 1;
}

long objectlist_contains(objectlist *x, object *o) { return holds(x, o) ? 1 : 0; }

// Order is ignored: the counts must agree and each given object must be found in the list.
long objectlist_matchlist(objectlist *x, long count, object **objects)
{
    if (!x)
        return count == 0;
    if (x->count != count || (count > 0 && !objects))
        return 0;
    return std::all_of(objects, objects + count, [x](object *o) { return holds(x, o); }) ? 1 : 0;
}

long objectlist_matchatomlist(objectlist *x, long count, atom *atoms)
{
    if (!x)
        return count == 0;
    if (x->count != count || (count > 0 && !atoms))
        return 0;
    for (long i = 0; i < count; ++i)
        if (!holds(x, static_cast<object *>(atom_getobj(atoms + i))))
            return 0;
    return 1;
}

long objectlist_sameclass(objectlist *x) { return objectlist_classname(x) ? 1 : 0; }

// Gives null for an empty list, a null entry or mixed classes, which objectlist_sameclass reports
// as 0.
symbol *objectlist_classname(objectlist *x)
{
    if (!x || x->count < 1 || !x->objects[0])
        return nullptr;
    symbol *name = object_classname(x->objects[0]);
    for (long i = 1; i < x->count; ++i)
        if (!x->objects[i] || object_classname(x->objects[i]) != name)
            return nullptr;
    return name;
}

void objectlist_remove(objectlist *x, object *o)
{
    if (!x || x->count < 1)
        return;
    // Searches backwards, so the last occurrence goes: removing a from {a, b, a} leaves {a, b}.
    std::reverse_iterator<object **> last(end_of(x)), first(begin_of(x));
    auto found = std::find(last, first, o);
    if (found == first)
        return;
    // The base of a reverse iterator lies one element after the one it refers to; stepping on once
    // first makes the base point at the found element itself.
    object **at = std::next(found).base();
    std::move(at + 1, end_of(x), at);
    // The array keeps its size while entries remain. At zero it is freed and nulled, so that
    // begin_of and end_of give an empty range.
    if (--x->count == 0) {
        sysmem_freeptr(x->objects);
        x->objects = nullptr;
    }
}
