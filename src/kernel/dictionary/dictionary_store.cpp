// dictionary_store.cpp: storing values. A new key goes to the end of the order; a present key
// keeps its place and has its value replaced, the old value freed when the dictionary owned it. Values
// that are not atoms yet (a message buffer's atoms, an object's attribute value, cloned so that the
// dictionary owns what it holds) are stored through the same road.
#include <algorithm>
#include <array>

#include "kernel/containers/linklist_build.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

using namespace vorl::dictionary;

// Storing values. A new key goes to the end of the order; a present key keeps
// its place and has its value replaced, the old value freed when the dictionary owned it. The key
// table grows to prime sizes once it holds more than 16 keys per slot on average.
namespace {

constexpr std::array<int64_t, 24> growth_primes = {
    97,      193,      389,      769,      1543,     3079,      6151,      12289,
    24593,   49157,    98317,    196613,   393241,   786433,    1572869,   3145739,
    6291469, 12582917, 25165843, 50331653, 100663319, 201326611, 402653189, 805306457};

int64_t grown_slot_count(int64_t slots)
{
    if (slots < 14)
        return 53;
    const int64_t wanted = 4 * slots - 1;
    for (int64_t prime : growth_primes)
        if (prime > wanted)
            return prime;
    return wanted < 1610612742 ? 1610612741 : wanted;
}

bool crowded(_dictionary *d) { return linklist_getsize(d->entries) > 16 * slot_count(d); }

void grow_if_crowded(_dictionary *d)
{
    if (crowded(d))
        set_slot_count(d, static_cast<long>(grown_slot_count(slot_count(d))));
}

// A clone to store in place of the object, or the object itself as borrowed when it has none.
void take_clone(atom &value, long &flags)
{
    static symbol *const object_clone = gensym("object_clone");
    object *original = value.value.obj;
    auto *clone = static_cast<object *>(original ? object_method(original, object_clone) : nullptr);
    if (clone) {
        value.value.obj = clone;
        return;
    }
    cpost("dictionary_appendatom_flags: non-clonable object; class is %s", object_classname(original)->name);
    flags = DICTIONARY_ENTRY_BORROWED;
}

// Gives a present key's entry its new value, freeing the old one when it was owned.
void replace_value(_dictionary_entry *entry, const atom &value, long flags)
{
    const atom old_value = entry->value;
    const uint64_t old_flags = entry->flags;
    entry->value = value;
    entry->flags = static_cast<uint64_t>(flags);
    // Storing the very object again must not free it.
    if (!(old_value.type == AT_OBJECT && value.type == AT_OBJECT && old_value.value.obj == value.value.obj))
        release_value(old_value, old_flags);
}

// A new key's entry at the end of the order, through the list's append given: null, with the value
// still the caller's, when it cannot be had.
template <typename Append>
_dictionary_entry *add_entry(_dictionary *d, symbol *key, const atom &value, long flags, Append &&append)
{
    _dictionary_entry *entry = make_parts(d) ? dictionary_entry_new(key, &value) : nullptr;
    if (!entry)
        return nullptr;
    entry->flags = static_cast<uint64_t>(flags);
    if (append(d->entries, entry) < 0) {
        entry->value = atom{};
        freeobject(&entry->ob);
        return nullptr;
    }
    index_entry(d, entry);
    return entry;
}

// Stores under the lock; true when a present key's value was replaced.
vorl_err store(_dictionary *d, symbol *key, const atom &value, long flags, bool &replaced)
{
    Lock hold(d);
    replaced = false;
    if (_dictionary_entry *entry = find(d, key)) {
        replace_value(entry, value, flags);
        replaced = true;
        grow_if_crowded(d);
        return VORL_ERR_NONE;
    }
    if (!add_entry(d, key, value, flags, linklist_append))
        return VORL_ERR_GENERIC;
    tell_clients(d, _common_symbols->s_hashtab_entry_new, key);
    grow_if_crowded(d);
    return VORL_ERR_NONE;
}

// Whether a member's key was among the members before it. Objects have few members: their keys,
// side by side, are quicker to compare than the entries' to find.
constexpr std::size_t compared_members = 16;

bool met_before(const Member *members, std::size_t i)
{
    for (std::size_t j = 0; j < i; ++j)
        if (members[j].key == members[i].key)
            return true;
    return false;
}

}  // namespace

std::size_t vorl::dictionary::append_unshared(_dictionary *d, const Member *members, std::size_t count)
{
    std::size_t stored = 0;
    for (; stored < count; ++stored) {
        const Member &m = members[stored];
        const bool maybe_present = stored >= compared_members || met_before(members, stored);
        _dictionary_entry *present = maybe_present ? find(d, m.key) : nullptr;
        if (present)
            replace_value(present, m.value, 0);
        else if (!add_entry(d, m.key, m.value, 0, linklist_append_unshared))
            break;
    }
    // The table grows as it would have grown with each key: at most once per key, each time to a size
    // the keys so far do not crowd, so growing until they do not gives the same size.
    while (d->entries && crowded(d) && set_slot_count(d, static_cast<long>(grown_slot_count(slot_count(d)))) == 0)
        ;
    return stored;
}

vorl_err dictionary_appendatom_flags(_dictionary *d, symbol *key, const atom *value, long flags)
{
    if (!d || !value)
        return VORL_ERR_GENERIC;
    atom stored = *value;
    if (flags == DICTIONARY_ENTRY_CLONE && stored.type == AT_OBJECT)
        take_clone(stored, flags);
    bool replaced = false;
    const vorl_err err = store(d, key, stored, flags, replaced);
    if (err == VORL_ERR_NONE && replaced)
        tell_clients(d, _common_symbols->s_hashtab_entry_new, key);
    return err;
}

vorl_err dictionary_appendatom(_dictionary *d, symbol *key, const atom *value)
{
    return dictionary_appendatom_flags(d, key, value, 0);
}

vorl_err dictionary_appendlong(_dictionary *d, symbol *key, long value)
{
    atom a;
    atom_setlong(&a, value);
    return dictionary_appendatom_flags(d, key, &a, 0);
}

vorl_err dictionary_appendfloat(_dictionary *d, symbol *key, double value)
{
    atom a;
    atom_setfloat(&a, value);
    return dictionary_appendatom_flags(d, key, &a, 0);
}

vorl_err dictionary_appendsym(_dictionary *d, symbol *key, symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    return dictionary_appendatom_flags(d, key, &a, 0);
}

vorl_err dictionary_appendobject_flags(_dictionary *d, symbol *key, object *value, long flags)
{
    atom a;
    a.type = AT_OBJECT;
    a.value.obj = value;
    return dictionary_appendatom_flags(d, key, &a, flags);
}

vorl_err dictionary_appendobject(_dictionary *d, symbol *key, object *value)
{
    return dictionary_appendobject_flags(d, key, value, 0);
}

vorl_err dictionary_appendatomarray(_dictionary *d, symbol *key, object *value)
{
    if (!value || object_classname(value) != _common_symbols->s_atomarray)
        return VORL_ERR_GENERIC;
    return dictionary_appendobject_flags(d, key, value, 0);
}

vorl_err dictionary_appenddictionary(_dictionary *d, symbol *key, object *value)
{
    if (!value || object_classname(value) != _common_symbols->s_dictionary)
        return VORL_ERR_GENERIC;
    return dictionary_appendobject_flags(d, key, value, 0);
}

vorl_err dictionary_appendatoms_flags(_dictionary *d, symbol *key, long count, const atom *atoms, long flags)
{
    if (!d)
        return VORL_ERR_GENERIC;
    long n = atoms ? std::max<long>(count, 0) : 0;
    atom *clones = nullptr;
    if (n && (flags & DICTIONARY_ENTRY_CLONE) && cloneatoms(n, atoms, &n, &clones) != VORL_ERR_NONE)
        n = 0;
    _atomarray *array = atomarray_new(n, clones ? clones : atoms);
    sysmem_freeptr(clones);
    if (!array)
        return VORL_ERR_GENERIC;
    if (!(flags & (DICTIONARY_ENTRY_BORROWED | DICTIONARY_ENTRY_BORROWED_TOO)))
        atomarray_flags(array, ATOMARRAY_FLAG_FREECHILDREN);
    return dictionary_appendobject_flags(d, key, &array->ob, 0);
}

vorl_err dictionary_appendatoms(_dictionary *d, symbol *key, long count, const atom *atoms)
{
    return dictionary_appendatoms_flags(d, key, count, atoms, 0);
}

vorl_err dictionary_appendstring(_dictionary *d, symbol *key, const char *text)
{
    return dictionary_appendobject_flags(d, key, reinterpret_cast<object *>(string_new(text)), 0);
}

// Storing values that are not atoms yet: a message buffer's atoms, and an
// object's attribute value (cloned, so that the dictionary owns what it holds).
vorl_err dictionary_appendbinbuf(_dictionary *d, symbol *key, binbuf *b)
{
    long ac = 0;
    atom *av = nullptr;
    if (atom_setbinbuf(&ac, &av, b) != VORL_ERR_NONE || ac <= 0) {
        sysmem_freeptr(av);
        return VORL_ERR_GENERIC;
    }
    const vorl_err result = dictionary_appendatoms_flags(d, key, ac, av, 0);
    sysmem_freeptr(av);
    return result;
}

long dictionary_appendattribute_frozen(_dictionary *d, symbol *key, symbol *attr_name, long frozen, object *x)
{
    void *attr = object_attr_get(x, attr_name);
    if (!attr)
        return VORL_ERR_GENERIC;
    long ac = 0;
    atom *av = nullptr;
    const long result = object_attr_getvalueof_frozen(x, attr_name, frozen, &ac, &av);
    if (result == 0 && ac > 0 && av) {
        // An offset array stays a list even with one value, so that it reads back as one.
        if (ac >= 2 || object_classname(attr) == _common_symbols->s_attr_offset_array)
            dictionary_appendatoms_flags(d, key, ac, av, DICTIONARY_ENTRY_CLONE);
        else
            dictionary_appendatom_flags(d, key, av, DICTIONARY_ENTRY_CLONE);
    }
    sysmem_freeptr(av);
    return result;
}

long dictionary_appendattribute(_dictionary *d, symbol *key, symbol *attr_name, object *x)
{
    return dictionary_appendattribute_frozen(d, key, attr_name, 0, x);
}
