// jsonreader_stack.cpp: the JSON reader's stack of open containers: opening a dictionary (sized
// from a quick count of its keys in large texts), an array, a key or a member's value, and closing
// each into the container below it.
#include <cstring>

#include "files/json/jsonreader_internal.h"
#include "kernel/dictionary/dictionary_build.h"
#include "vorl/atomarray.h"
#include "vorl/post.h"

namespace vorl::json {

const char *const kind_names[10] = {"unknown", "done",  "dictionary", "key",    "string",
                                    "dictvalue", "value", "number",     "string", "array"};

void Stack::push(int32_t kind)
{
    if (depth_ == entries_.size())
        entries_.push_back(StackEntry{kind, {}});
    else
        entries_[depth_].kind = kind;
    entries_[depth_].atoms.reserve(8);
    ++depth_;
}

void Stack::free_objects()
{
    for (std::size_t i = 0; i < depth_; ++i)
        for (const atom &a : entries_[i].atoms)
            if (a.type == AT_OBJECT && a.value.obj)
                freeobject(a.value.obj);
    while (depth_)
        drop();
}

namespace {

constexpr int64_t scan_threshold = 250000;

// The key table size of the dictionary that opens at or after the position, from the number of
// colons at its own level; a nesting deeper than 10 levels stops all further scans.
long scanned_slot_count(_jsonreader *x)
{
    if (x->size < scan_threshold || x->deep)
        return 0;
    const auto *begin = x->text + x->position;
    const auto *end = x->text + x->size;
    const auto *open = static_cast<const unsigned char *>(std::memchr(begin, '{', static_cast<size_t>(end - begin)));
    if (!open)
        return 0;
    long depth = 1;
    long colons = 0;
    for (const unsigned char *p = open + 1; p < end && depth > 0; ++p) {
        if (*p == '{') {
            if (++depth >= 11)
                x->deep = 1;
        } else if (*p == '}') {
            --depth;
        } else if (*p == ':' && depth == 1) {
            ++colons;
        }
    }
    return colons < 500 ? 0 : colons < 10000 ? 113 : colons < 50000 ? 557 : 1997;
}

atom object_atom(void *o)
{
    atom a;
    atom_setobj(&a, o);
    return a;
}

// Hands the closed container's value to the entry below it.
void give_below(_jsonreader *x, const atom &value)
{
    if (StackEntry *below = x->stack->below_top())
        below->atoms.push_back(value);
}

void close_member(_jsonreader *x, StackEntry &member)
{
    StackEntry *below = x->stack->below_top();
    if (!below || below->kind != K_DICTIONARY || below->atoms.size() != 1) {
        object_post(nullptr, "jsonreader_pop: MODE_OBJECT: e1 is not an obj!");
        return;
    }
    atom value{};
    if (member.atoms.size() >= 2)
        value = member.atoms[1];
    auto *d = reinterpret_cast<_dictionary *>(below->atoms[0].value.obj);
    dictionary_appendatom(d, member.atoms[0].value.sym, &value);
}

}  // namespace

long push(_jsonreader *x, int32_t kind)
{
    if (kind == K_DICTIONARY) {
        _dictionary *d = dictionary_new_hashsize(scanned_slot_count(x));
        if (!d)
            return -1;
        dictionary_readonly(d, 1);
        x->stack->push(kind);
        x->stack->top().atoms.push_back(object_atom(d));
        return 0;
    }
    x->stack->push(kind);
    if (kind == K_DICTVALUE) {
        atom key;
        atom_setsym(&key, x->key);
        x->stack->top().atoms.push_back(key);
    }
    return 0;
}

long pop(_jsonreader *x, int32_t kind)
{
    if (x->stack->empty() || x->stack->top_kind() != kind)
        return -1;
    StackEntry &e = x->stack->top();
    switch (kind) {
    case K_KEY:
        // Keys are read as symbols at once: the key entry holds its one symbol atom.
        if (!e.atoms.empty() && e.atoms.back().type == AT_SYMBOL)
            x->key = e.atoms.back().value.sym;
        break;
    case K_DICTVALUE: close_member(x, e); break;
    case K_DICTIONARY:
        if (e.atoms.size() != 1)
            object_post(nullptr, "jsonreader_pop: MODE_DICTIONARY: argc not 1!");
        for (const atom &a : e.atoms)
            give_below(x, a);
        break;
    case K_ARRAY: {
        _atomarray *array = atomarray_new(static_cast<long>(e.atoms.size()), e.atoms.data());
        if (array && array->count != static_cast<int64_t>(e.atoms.size())) {
            freeobject(&array->ob);  // no storage: the elements stay with the entry, freed with the parse
            array = nullptr;
        }
        if (!array)
            return -1;
        atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
        give_below(x, object_atom(array));
        break;
    }
    default: break;
    }
    x->stack->drop();
    return 0;
}

}  // namespace vorl::json
