// value_support.h: what the array and string value-object supports share: a class's typed-input
// methods installed from a table, its port counts and own free function kept as class extras, the
// object's "lock" mutex, the linked lists of inlet and outlet records, the arrival inlet of a message,
// values sent by name, and the special words that stand for empty values.
#pragma once

#include <span>

#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/systhread.h"

namespace vorl::valueobj {

// One typed-input method, omitted when its bit is set in the class's setup flags.
struct TypedInput {
    long bit;
    const char *selector;
    method fn;
    short type;
};

// A family's conversion of a message: (object, selector or null, count, atoms, kind).
using SetAtoms = long (*)(object *, symbol *, long, atom *, long);

// The typed inputs that are alike in every family: one long atom of kind 1, one float atom of kind 2,
// the atoms of a list (kind 3), the selector and atoms of any other message (kind 4).
template <SetAtoms set>
void typed_int(object *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    set(x, nullptr, 1, &a, 1);
}
template <SetAtoms set>
void typed_float(object *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    set(x, nullptr, 1, &a, 2);
}
template <SetAtoms set>
void typed_list(object *x, symbol *, long argc, atom *argv)
{
    set(x, nullptr, argc, argv, 3);
}
template <SetAtoms set>
void typed_anything(object *x, symbol *s, long argc, atom *argv)
{
    set(x, s, argc, argv, s ? 4 : 3);
}

// The class-extra keys of one family.
struct ClassKeys {
    symbol *incount;
    symbol *outcount;
    symbol *freefn;
};

// Marks the class value-aware, adds the inputs the flags do not omit, keeps the counts above 0 and
// the class's free function, and puts the family's wrapper in its place.
void setup_class(vorlclass *c, const ClassKeys &keys, std::span<const TypedInput> inputs, long incount,
                 long outcount, long flags, method free_wrapper);
// A count kept as a class extra (0 when none).
long class_count(object *x, symbol *key);
// The class's own free function kept under the key.
method class_freefn(vorlclass *c, symbol *key);
// The free wrapper's work: the class's own free function, then the object's mutex.
void free_object(object *x, symbol *freefn_key);

// The object's "lock" mutex: made and stored (the extension does not free it), taken, released.
void make_mutex(object *x);
void lock_object(object *x);
void unlock_object(object *x);
// The mutex itself (null when the object has none), for a caller that keeps it at hand rather than
// looking it up on every lock.
systhread_mutex object_mutex(object *x);

// The number of the proxy the message being handled came through (0 for the left inlet).
long arrival_inlet(object *x);

// A nobox class of inlet or outlet records, registered.
vorlclass *record_class(const char *name, method maker, method freer, long size);
// The record at the index of the list stored under the key, or null.
void *record_at(object *x, symbol *key, long index);
// The list of records stored under the key, or null: for a caller that reads several of them.
_linklist *record_list(object *x, symbol *key);
// A record of the owner's port number index (negative numbers stored as 0), or null.
template <typename Record>
Record *record_new(vorlclass *c, object *owner, long index)
{
    auto *x = static_cast<Record *>(object_alloc(c));
    if (x) {
        x->owner = owner;
        x->index = index < 0 ? 0 : index;
    }
    return x;
}

// A value sent by name: with exactly one symbol argument, the value registered under it in the
// namespace, retained; else null.
object *find_named_retain(symbol *name_space, long argc, const atom *argv);

// Whether the atom is the word, as a symbol or as a string holding its text.
bool is_word(const atom &a, symbol *word);
// The one empty string that "emptystring" stands for, never stored as it is.
object *shared_empty_string();
symbol *sym_emptystring();

// Stores the list in the object's extension under the key.
void store_list(object *x, symbol *key, _linklist *list);
// A list of the records make(n) gives for n from count-1 down to 0, each put at the front, stored in
// the object's extension under the key.
template <typename Make>
void store_records(object *x, symbol *key, long count, Make make)
{
    _linklist *list = linklist_new();
    for (long n = count - 1; n >= 0; --n)
        linklist_insertindex(list, make(n), 0);
    store_list(x, key, list);
}

}  // namespace vorl::valueobj
