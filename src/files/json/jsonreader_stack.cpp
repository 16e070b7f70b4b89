// jsonreader_stack.cpp: the JSON reader's stack of open containers: opening a dictionary (sized
// from a quick count of its keys in large texts), an array, a key or a member's value, and closing
// each into the container below it.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/json/jsonreader_internal.h"
#include "kernel/atoms/atom_values.h"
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

using vorl::obj_atom;

constexpr int64_t scan_threshold = 250000;

// Counts set bits: the colons of a few bytes, seldom more than one or two.
int64_t bits_in(unsigned mask)
{
    int64_t n = 0;
    for (; mask; mask &= mask - 1)
        ++n;
    return n;
}

// Calls f(position, byte, colons) for every '{' and '}' of the text, in order, with the number of
// colons before it, and answers the number of colons in the whole text. Most bytes are none of them,
// so sixteen are compared at once where the processor allows, and colons are only counted.
template <typename F>
int64_t for_each_brace(const unsigned char *text, int64_t size, F &&f)
{
    int64_t i = 0;
    int64_t colons = 0;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i colon = _mm_set1_epi8(':');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        auto braces = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close))));
        auto colon_bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, colon)));
        for (; braces; braces &= braces - 1) {
            const int at = std::countr_zero(braces);
            const unsigned before = (1u << at) - 1;
            colons += bits_in(colon_bits & before);
            colon_bits &= ~before;
            f(i + at, text[i + at], colons);
        }
        colons += bits_in(colon_bits);
    }
#endif
    for (; i < size; ++i) {
        if (text[i] == ':')
            ++colons;
        else if (text[i] == '{' || text[i] == '}')
            f(i, text[i], colons);
    }
    return colons;
}

}  // namespace

// One pass over the bytes, braces and colons alone (as the sizes have always been counted, without
// regard to strings): a stack of the open braces, each knowing the colons passed when it opened, the
// colons inside the braces it holds and the deepest level met inside it; the colons at its own level
// are those inside it less those inside the braces it holds.
void scan_sizes(_jsonreader *x)
{
    if (x->size < scan_threshold)
        return;
    auto *sizes = new BraceSizes;
    struct Open {
        std::size_t index;
        int64_t depth;
        int64_t deepest;
        int64_t colons_before;
        int64_t nested_colons;
    };
    std::vector<Open> open;
    const auto finish = [&](int64_t colons) {
        Open &closed = open.back();
        BraceSize &size = (*sizes)[closed.index];
        const int64_t inside = colons - closed.colons_before;
        size.colons = inside - closed.nested_colons;
        size.deep = closed.deepest - closed.depth >= 10;
        const int64_t deepest = closed.deepest;
        open.pop_back();
        if (!open.empty()) {
            open.back().deepest = std::max(open.back().deepest, deepest);
            open.back().nested_colons += inside;
        }
    };
    open.reserve(64);
    sizes->reserve(static_cast<std::size_t>(x->size / 256));
    const int64_t colons = for_each_brace(x->text, x->size, [&](int64_t i, unsigned char c, int64_t colons_before) {
        if (c == '{') {
            const int64_t depth = static_cast<int64_t>(open.size()) + 1;
            open.push_back({sizes->size(), depth, depth, colons_before, 0});
            sizes->push_back({i, 0, false});
        } else if (!open.empty()) {
            finish(colons_before);
        }
    });
    while (!open.empty())
        finish(colons);
    x->sizes = sizes;
    x->next_size = 0;
}

namespace {

// The key table size of a dictionary with that many colons at its own level.
long slot_count_for(int64_t colons) { return colons < 500 ? 0 : colons < 10000 ? 113 : colons < 50000 ? 557 : 1997; }

// The key table size of the dictionary that opens at the position, from the sizes found by the one
// pass over a large text; once a dictionary nested more than 10 levels inside the one being opened
// has been met, the later ones keep the default size.
long scanned_slot_count(_jsonreader *x)
{
    if (!x->sizes || x->deep)
        return 0;
    const BraceSizes &sizes = *x->sizes;
    while (x->next_size < sizes.size() && sizes[x->next_size].position < x->position)
        ++x->next_size;
    if (x->next_size == sizes.size())
        return 0;
    const BraceSize &found = sizes[x->next_size];
    x->deep = found.deep;
    return slot_count_for(found.colons);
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

_dictionary *new_dictionary(_jsonreader *x)
{
    _dictionary *d = dictionary_new_hashsize(scanned_slot_count(x));
    if (d)
        dictionary_readonly(d, 1);
    return d;
}

long push(_jsonreader *x, int32_t kind)
{
    if (kind == K_DICTIONARY) {
        _dictionary *d = new_dictionary(x);
        if (!d)
            return -1;
        x->stack->push(kind);
        x->stack->top().atoms.push_back(obj_atom(d));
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
        give_below(x, obj_atom(array));
        break;
    }
    default: break;
    }
    x->stack->drop();
    return 0;
}

}  // namespace vorl::json
