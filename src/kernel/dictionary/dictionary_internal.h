// dictionary_internal.h: the dictionary calls that stay inside the system: the classes, sizes of the
// key table, read-only mode, the shared lookups, key paths, the plain-text form, and the helpers the
// dictionary's operations share.
#pragma once

#include <atomic>
#include <cstdarg>

#include "kernel/containers/container_classes.h"
#include "kernel/dictionary/dictionary_arguments.h"
#include "kernel/dictionary/dictionary_build.h"
#include "kernel/dictionary/dictionary_compare.h"
#include "kernel/dictionary/dictionary_count.h"
#include "kernel/dictionary/dictionary_walk.h"
#include "vorl/dictionary.h"
#include "vorl/dictionary_path.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

// The class destructor: frees the entries and their owned values, the key table and the mutex.
void dictionary_free(_dictionary *d);

_dictionary_entry *dictionary_entry_new(symbol *key, const atom *value);
void dictionary_entry_free(_dictionary_entry *x);
void dictionary_entry_getvalues_ext(_dictionary_entry *x, long convert, long *count, atom **atoms);

// The value exactly as stored, never converted.
vorl_err dictionary_getatom_unchanged(_dictionary *d, symbol *key, atom *out);
// The shared lookup of the getters: a copy of the value atom, converted when asked.
vorl_err dictionary_getatom_impl(_dictionary *d, symbol *key, long convert, atom *out);

vorl_err dictionary_getatoms_ext2(_dictionary *d, symbol *key, long convert, long *count, atom **atoms, long expand);
vorl_err dictionary_copyatoms_ext2(_dictionary *d, symbol *key, long convert, long *count, atom **atoms,
                                   long expand);

// As dictionary_appendattribute, taking the frozen value when frozen is non-zero and the attribute
// is frozen.
long dictionary_appendattribute_frozen(_dictionary *d, symbol *key, symbol *attr_name, long frozen, object *x);

// The plain-text form the console shows: indented "key: value" lines; *text is a new block.
vorl_err dictionary_stringify(_dictionary *d, char **text);

// Copies every entry of the source into the destination, replacing same keys: -1 when the two are
// the same or either is null.
vorl_err dictionary_copy_to_existing(_dictionary *src, _dictionary *dst);


namespace vorl::dictionary {


// The parts of a dictionary are made with its first key: the key table (sooner for a slot count other
// than the default, which it keeps), the entry list and, in locking mode, the mutex (made by the first
// operation that takes it). An empty dictionary costs its record alone.

// Makes the key table and the entry list where missing, in the dictionary's mode: false when they
// cannot be had. The caller holds the lock.
bool make_parts(_dictionary *d);
// Frees the key index, the key table (its clients hear "hashtab_free" unless it is silent) and the
// entry list with its entries and their owned values, leaving the parts null.
void free_parts(_dictionary *d);
// Gives the key table the slot count of the request (rule of hashtab_new): 0, or -1 when the table
// cannot be had.
vorl_err set_slot_count(_dictionary *d, long slotcount);
// The number of entries; those that a running walk of the list took out are not counted.
long entry_count(_dictionary *d);
// Tells the key table's clients of a key that came, was stored again or went (the message names
// which), unless the table is silent.
void tell_clients(_dictionary *d, symbol *message, symbol *key);

// The entry of the key, or null. The caller holds the lock.
_dictionary_entry *find(_dictionary *d, symbol *key);
// Keeps the key index in step with the entry list: after an entry is appended to it, before one is
// taken out. free_index drops the index a key table holds.
void index_entry(_dictionary *d, _dictionary_entry *e);
void unindex_entry(_dictionary *d, _dictionary_entry *e);
void free_index(_hashtab *keys);

// Runs use(entry, lock) under the dictionary's lock with the key's entry: -1 when the dictionary is
// null or the key missing, else what use answers.
template <typename Use>
vorl_err with_found(_dictionary *d, symbol *key, Use &&use)
{
    if (!d)
        return VORL_ERR_GENERIC;
    Lock hold(d);
    _dictionary_entry *e = find(d, key);
    return e ? use(*e, hold) : VORL_ERR_GENERIC;
}

// Whether the entry's flags leave its value to the dictionary.
bool owns_value(uint64_t flags);
// Frees a value the flags say is owned: a memory block with sysmem_freeptr, else the object.
void release_value(const atom &value, uint64_t flags);

// The atom array an object atom holds, or null.
_atomarray *atomarray_of(const atom &value);
// Whether the atom holds a valid object of the named class.
bool holds_class(const atom &value, symbol *class_name);

// Turns every "string" object among the atoms into the symbol of its text; the object is freed only
// when owned says it belongs to the holder of the atoms. The caller holds every lock that readers of
// the atoms take (for a dictionary's value, its mutex, whatever its mode).
void convert_strings(atom *from, atom *to, bool owned);

// Calls f with the string's text (null for none) under the string's read lock when it has one.
template <typename F>
auto with_string_text(_string *x, F &&f)
{
    auto *lock = static_cast<systhread_rwlock>(x->lock);
    if (lock)
        systhread_rwlock_rdlock(lock);
    auto result = f(static_cast<const char *>(x->text));
    if (lock)
        systhread_rwlock_rdunlock(lock);
    return result;
}

// The symbol of a "string" object's text, read in place under its lock rather than asked for by
// message: every string value a patcher's cords and boxes read from their file comes through here.
inline symbol *text_symbol(object *string)
{
    return with_string_text(reinterpret_cast<_string *>(string), [](const char *text) { return gensym(text ? text : ""); });
}

}  // namespace vorl::dictionary

namespace vorl::attr {

// Whether saved values (read from a file) suit the attribute's declared type: numbers for a numeric
// attribute (names too for whole-number ones, which take words), no object for any but an object or
// atom attribute. When they do not, a warning on the object names the attribute and the value it has
// is kept.
bool saved_values_fit(void *x, void *attr, long ac, const atom *av);

}  // namespace vorl::attr
