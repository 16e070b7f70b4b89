// dictobj_write.cpp: a dictionary written back as key-colon atoms, and a dictionary checked against
// a schema of the keys and values it must hold.
#include <cstring>

#include "objects/dictobj/dictobj_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Counts how often the block grew during the latest dictobj_dictionarytoatoms on this thread.
// Being per thread, it needs no lock.
thread_local long t_growths = 0;

// The keys of a dictionary in insertion order, under its transaction lock while the walk lasts.
class OrderedKeys {
public:
    explicit OrderedKeys(_dictionary *d) : d_(d)
    {
        // The lock is taken before the keys are read and released after they are freed, so the
        // list matches the dictionary throughout. Early returns from a walk unlock through the
        // destructor.
        dictionary_transaction_lock(d_);
        dictionary_getkeys_ordered(d_, &count, &keys);
    }
    ~OrderedKeys()
    {
        dictionary_freekeys(d_, count, keys);
        dictionary_transaction_unlock(d_);
    }
    OrderedKeys(const OrderedKeys &) = delete;
    OrderedKeys &operator=(const OrderedKeys &) = delete;

    // Both start empty, so a key list that cannot be read makes the walk run zero times.
    long count = 0;
    symbol **keys = nullptr;

private:
    _dictionary *d_;
};

// The block the atoms go into, doubled whenever the next value and four more atoms would not fit.
struct Block {
    // Sizes are in atoms, not bytes, and fill never passes capacity as long as reserve comes
    // before add.
    atom *atoms = nullptr;
    long capacity = 0;
    long fill = 0;

    bool reserve(long more)
    {
        // Starts at 4 for an empty block, since doubling 0 would never end. With capacity 4, fill
        // 4 and 5 more wanted, it goes 4, 8, 16.
        long wanted = capacity > 0 ? capacity : 4;
        while (fill + more > wanted)
            wanted *= 2;
        if (wanted == capacity)
            return true;
        // The result is held apart, so that on failure atoms still points to the old block and the
        // caller can be given it. After a success, earlier pointers into the block are stale.
        auto *grown = static_cast<atom *>(sysmem_resizeptr(atoms, wanted * static_cast<long>(sizeof(atom))));
        if (!grown)
            return false;
        atoms = grown;
        capacity = wanted;
        ++t_growths;
        return true;
    }
    // Does not check for room; reserve must have been called for it.
    void add(const atom &a) { atoms[fill++] = a; }
    void add(symbol *s)
    {
        atom a;
        atom_setsym(&a, s);
        add(a);
    }
};

// A separator among the values would read as syntax: it goes in double quotes.
symbol *rewritten(symbol *s)
{
    static symbol *const open = gensym("{");
    static symbol *const close = gensym("}");
    static symbol *const colon = gensym(":");
    if (s == open)
        return gensym("\"{\"");
    if (s == close)
        return gensym("\"}\"");
    return s == colon ? gensym("\":\"") : s;
}

// Writes each entry as key, colon and values, with a nested dictionary between braces. For a
// holding 1 and b holding a dictionary with c holding 2, the atoms are a : 1 b : { c : 2 }, ten in
// all. Starting from a block of 8, the entry c asks for 6 + 5 = 11 and the block grows once, to
// 16.
bool write_entries(_dictionary *d, Block &block, int depth)
{
    // Limits the recursion, so a dictionary that contains itself ends in an error instead of
    // exhausting the stack.
    if (depth > vorl::dictobj::max_depth) {
        vorl::dictobj::post_too_deep(nullptr, "dictobj_dictionarytoatoms");
        return false;
    }
    static symbol *const open = gensym("{");
    static symbol *const close = gensym("}");
    static symbol *const colon = gensym(":");
    OrderedKeys keys(d);
    for (long k = 0; k < keys.count; ++k) {
        long count = 0;
        atom *value = nullptr;
        if (dictionary_getatoms(d, keys.keys[k], &count, &value) != VORL_ERR_NONE || count < 1)
            continue;
        // Covers the key, the colon, the values and an opening brace, with room to spare.
        if (!block.reserve(count + 4))
            return false;
        block.add(keys.keys[k]);
        block.add(colon);
        if (atomisdictionary(value)) {
            block.add(open);
            if (!write_entries(reinterpret_cast<_dictionary *>(value->value.obj), block, depth + 1))
                return false;
            // The nested entries may have used up the space reserved above, so the closing brace
            // needs its own.
            if (!block.reserve(1))
                return false;
            block.add(close);
            continue;
        }
        for (long i = 0; i < count; ++i) {
            // Works on a copy, so quoting a separator does not alter the dictionary's own value.
            atom a = value[i];
            if (a.type == AT_SYMBOL)
                a.value.sym = rewritten(a.value.sym);
            block.add(a);
        }
    }
    return true;
}

// Whether the candidate's atom matches the schema's: same type and word, or equal texts of a symbol
// and a string object.
bool same_atom(const atom &schema, const atom &candidate)
{
    auto text = [](const atom &a) -> const char * {
        if (a.type == AT_SYMBOL)
            return a.value.sym->name;
        return atomisstring(&a) ? string_getptr(reinterpret_cast<_string *>(a.value.obj)) : nullptr;
    };
    const bool stringy = atomisstring(&schema) || atomisstring(&candidate);
    // Texts are compared when at least one side is a string object, so symbol x matches string
    // "x". A number against a string has no text and fails.
    if (stringy) {
        const char *a = text(schema);
        const char *b = text(candidate);
        return a && b && std::strcmp(a, b) == 0;
    }
    // Numbers are not converted: integer 1 does not match float 1.0.
    if (schema.type != candidate.type)
        return false;
    switch (schema.type) {
    case AT_LONG:
        return schema.value.longval == candidate.value.longval;
    case AT_FLOAT:
        // Compares the bits, so 0.0 and -0.0 differ, while a NaN matches an identical NaN.
        return std::memcmp(&schema.value.floatval, &candidate.value.floatval, sizeof(double)) == 0;
    case AT_SYMBOL:
        return schema.value.sym == candidate.value.sym;
    case AT_OBJECT:
        return schema.value.obj == candidate.value.obj;
    default:
        return true;
    }
}

// Walks the schema's keys, so further keys in the candidate are ignored. Returns 1 when everything
// matches and 0 at the first mismatch, or when either dictionary is null.
long validate(_dictionary *schema, _dictionary *candidate, int depth)
{
    if (!schema || !candidate)
        return 0;
    if (depth > vorl::dictobj::max_depth) {
        vorl::dictobj::post_too_deep(nullptr, "dictobj_validate");
        return 0;
    }
    static symbol *const wildcard = gensym("*");
    OrderedKeys keys(schema);
    for (long k = 0; k < keys.count; ++k) {
        long have = 0;
        atom *given = nullptr;
        long want = 0;
        atom *wanted = nullptr;
        // The key must be present with a value even where the schema has the wildcard, which is
        // looked at afterwards.
        if (dictionary_getatoms(candidate, keys.keys[k], &have, &given) != VORL_ERR_NONE || have < 1)
            return 0;
        dictionary_getatoms(schema, keys.keys[k], &want, &wanted);
        if (want >= 1 && wanted[0].type == AT_SYMBOL && wanted[0].value.sym == wildcard)
            continue;
        // Nested dictionaries are compared by content. If just one side is a dictionary, the code
        // falls through to same_atom, which refuses the pair.
        if (want == 1 && atomisdictionary(wanted) && atomisdictionary(given)) {
            if (!validate(reinterpret_cast<_dictionary *>(wanted->value.obj),
                          reinterpret_cast<_dictionary *>(given->value.obj), depth + 1))
                return 0;
            continue;
        }
        // Keeps the loop inside the candidate's atoms. Extra values are allowed: a schema of 1 2
        // accepts 1 2 3.
        if (want > have)
            return 0;
        for (long i = 0; i < want; ++i)
            if (!same_atom(wanted[i], given[i]))
                return 0;
    }
    return 1;
}

}  // namespace

long vorl::dictobj::last_block_growths() { return t_growths; }

vorl_err dictobj_dictionarytoatoms(_dictionary *d, long *count, atom **atoms)
{
    if (!d || !count || !atoms)
        return VORL_ERR_GENERIC;
    t_growths = 0;
    Block block;
    // A caller may pass in a block to reuse, which must come from sysmem. Its capacity is taken
    // from the real size of the block, not from *count, and it is overwritten from the start.
    if (*count > 0 && *atoms) {
        block.atoms = *atoms;
        block.capacity = static_cast<long>(sysmem_ptrsize(*atoms) / sizeof(atom));
    } else {
        const long keys = dictionary_getentrycount(d);
        // Begins with four atoms per top-level key, at least 4 in total: three keys give 12.
        // Longer values and nested entries make it grow.
        block.capacity = 4 * (keys > 0 ? keys : 1);
        block.atoms = static_cast<atom *>(sysmem_newptr(block.capacity * static_cast<long>(sizeof(atom))));
        if (!block.atoms)
            return VORL_ERR_GENERIC;
    }
    // The count and block are handed back even after a failure, because growing may have moved the
    // caller's block and the caller still has to free it. An empty dictionary gives a count of 0
    // and an error code.
    const bool written = write_entries(d, block, 0);
    *count = block.fill;
    *atoms = block.atoms;
    return written && block.fill > 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

long dictobj_validate(_dictionary *schema, _dictionary *candidate) { return validate(schema, candidate, 0); }
