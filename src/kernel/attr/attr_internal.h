// attr_internal.h: what the attribute kinds, their filters and the object interface share: the value
// types and how one value is stored and read back, atomic access to the flag word, the classes'
// common set-up, and the calls by which an attribute is asked for its getter and setter.
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <initializer_list>

#include "kernel/base/attribute_calls.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/sysmem.h"

namespace vorl::attr {

// The value types an attribute knows; every other type symbol is `none`.
enum class value_type { char8, int32, int64, float32, float64, symbol_ptr, object_ptr, whole_atom, filepath, none };

value_type type_of(const symbol *type);
// Bytes one value of the type takes in a value or offset attribute; posts "attribute: unknown type
// '%s'" and answers 0 for a type outside the table.
long width_of(symbol *type);
// Bytes between two elements of an offset array; 0 when the type has no element rule.
long element_stride(value_type t);
// Stores the atom at the address by the type's rule; nothing for `none`.
void store_value(value_type t, void *where, const atom &a);
// The atom the stored value reads as; long 0 for `none` (where is then not read).
atom load_value(value_type t, const void *where);

// The flag word is read and written from any thread (the object interface marks it changed).
inline uint64_t flags_of(const _attr *x)
{
    return std::atomic_ref(const_cast<_attr *>(x)->flags).load(std::memory_order_relaxed);
}
inline void add_flags(_attr *x, uint64_t bits) { std::atomic_ref(x->flags).fetch_or(bits, std::memory_order_relaxed); }
inline void remove_flags(_attr *x, uint64_t bits)
{
    std::atomic_ref(x->flags).fetch_and(~bits, std::memory_order_relaxed);
}

// A caller's array when both count and array are given, else a new block of n atoms: false (with *ac
// 0) when the block cannot be had.
bool prepare_atoms(long n, long *ac, atom **av);

// The value sources an attribute can be set from or made with.
void atoms_parsed(owned_atoms &list, const char *text);
void atoms_of_binbuf(owned_atoms &list, binbuf *b);
void atoms_of_attr(owned_atoms &list, void *source, symbol *source_name);
void atoms_of_objval(owned_atoms &list, void *source);
void atoms_formatted(owned_atoms &list, const char *format, va_list args);
// A new value attribute holding the atoms; an empty value of a "symbol" attribute is one empty
// symbol.
void *attribute_new_holding(const char *name, symbol *type, long flags, long ac, atom *av);

// One direct-call method of a kernel class.
struct method_entry {
    method fn;
    const char *selector;
};
void add_direct_methods(vorlclass *c, std::initializer_list<method_entry> methods);
// Adds the messages every attribute class answers.
long attr_setup_class(vorlclass *c);
// Makes an attribute class with its constructor, free function and instance size, its store at
// obex_offset, the common messages and the kind's own.
vorlclass *attr_class_new(const char *name, method ctor, method free_fn, long size, long obex_offset,
                          std::initializer_list<method_entry> kind_methods);

// The attribute stored under the name in a table, or null (also for a null table).
object *table_lookup(_hashtab *table, symbol *name);

// Calls fn(attribute, arg) for each attribute that object_attr_get finds under one of the names
// object_attr_getnames gives, each once. fn may only touch the attribute itself, reaching no table,
// list or lock: it may run under the lock of the class table's slot list, which a walk that freed it
// for every call would take three times a list.
void for_each_attribute(void *x, void (*fn)(object *attr, void *arg), void *arg);

// The attribute an "@name" argument names ("@" and at least one character in a symbol, or, when
// strings_too, in a string object), or null; and the index of the next such argument from `from`
// (ac when there is none).
symbol *argument_name(const atom &a, bool strings_too);
long next_argument(long from, long ac, const atom *av, bool strings_too);

// Small questions asked of any attribute by message.
symbol *name_of(void *attr);

// Whether an attribute named "attr_attr_save" was ever added to a class or an object: until one is, no
// attribute is marked for its properties to be saved, and saving need not ask every attribute.
bool saved_attr_attributes_exist();
// Every attribute added to a class or an object passes here.
void note_added(symbol *name);
bool answers_true(void *attr, symbol *question);

// The byte offset of both offset kinds, the first field after their header.
long attr_offset_offset(_attr_offset *x, long offset);
long attr_offset_getoffset(_attr_offset *x);

// The per-kind classes, once attr_init has made them.
vorlclass *value_class();
vorlclass *threadspecific_class();
vorlclass *offset_class();
vorlclass *offset_array_class();
vorlclass *filter_clip_class();
vorlclass *filter_proc_class();

// Sets up a new attribute of any kind from a constructor's arguments: the name interned (the empty
// one for null), and the kind's own getter and setter where the caller gives none.
void setup_new(_attr *x, const char *name, symbol *type, long flags, method getter, method setter,
               method kind_getter, method kind_setter);
// The type of an attribute that keeps its own value: "atom" when none is given.
symbol *stored_value_type(symbol *type);

}  // namespace vorl::attr
