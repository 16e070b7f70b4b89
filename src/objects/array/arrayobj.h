// arrayobj.h: what every class that takes or makes array values is built from: typed inputs that
// turn any message into atoms, the atom procedure that receives them, array inlets and outlets with
// their locks, the reusable atom caches, elements made fit to leave in a message, and element
// comparison. An operation object stores its inputs in its array inlets and, on "bang" or any input
// at its left inlet, locks, computes into its outlet arrays, unlocks and sends each outlet's name.
#pragma once

#include <span>

#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/linklist.h"
#include "vorl/outlet.h"
#include "vorl/systhread.h"

// Input kinds handed to an atom procedure with the atoms.
enum {
    ARRAYOBJ_KIND_INT = 1,
    ARRAYOBJ_KIND_FLOAT = 2,
    ARRAYOBJ_KIND_LIST = 3,
    ARRAYOBJ_KIND_ANYTHING = 4,
    ARRAYOBJ_KIND_DICTIONARY = 5,
    ARRAYOBJ_KIND_ARRAY = 6,  // the atoms are the registered source array's own
    ARRAYOBJ_KIND_STRING = 7
};

// At most this many array inlets and as many array outlets per class.
constexpr long arrayobj_max_ports = 8;

// Slots 0 to 7: the arrays of array inlets 0 to 7, read-locked; 8 to 15: those of array outlets 0 to
// 7, write-locked. Zero-filled by the caller.
struct arrayobj_lockhandle {
    _atomarray *arrays[2 * arrayobj_max_ports];
};

struct arrayobj_inlet {
    object ob;
    object *owner;
    long index;
    _atomarray *array;  // the stored input: owns its objects, locked, unnamed
    void *proxy;        // none for inlet 0
};

struct arrayobj_outlet {
    object ob;
    object *owner;
    long index;
    _atomarray *array;  // the result, registered in "array" under name
    symbol *name;
    outlet *out;
};

// What every message to an array object needs, gathered under one key of the object's extension
// when the object is set up: each lookup in the extension or the class takes a table lock of its own.
struct arrayobj_ports {
    systhread_mutex mutex;
    _linklist *inlets;
    _linklist *outlets;
    long incount;  // the class's counts, which an operation locks
    long outcount;
    method bang;  // the class's "bang", null when it has none
    // The first records of the lists, which never change once made: read without walking a list.
    arrayobj_inlet *first_inlets[arrayobj_max_ports];
    arrayobj_outlet *first_outlets[arrayobj_max_ports];
};

// The record of inlet or outlet index, or null.
arrayobj_inlet *arrayobj_ports_inlet(const arrayobj_ports *ports, long index);
arrayobj_outlet *arrayobj_ports_outlet(const arrayobj_ports *ports, long index);

// An atom procedure: (object, count, atoms, kind); the atoms are the caller's.
using arrayobj_atomproc = long (*)(object *, long, atom *, long);

// Makes the symbols and registers the inlet and outlet record classes, once.
void arrayobj_support_init();
// Gives a class the typed inputs (a bit of flags omits one: 0x1 int, 0x2 float, 0x4 list, 0x8
// anything, 0x10 dictionary, 0x20 array, 0x40 string, 0x80 inletinfo), marks it value-aware, keeps
// the array inlet and outlet counts and wraps its free function.
void arrayobj_setupclass(vorlclass *c, long incount, long outcount, long flags);
// The counts a class was set up with.
long arrayobj_incount(object *x);
long arrayobj_outcount(object *x);
// The class's own free function, which the wrapper calls.
method arrayobj_class_freefn(vorlclass *c);
// The wrapper put in place of a class's free function: that function, then the object's mutex freed.
void arrayobj_freeobject(object *x);
// Makes the array inlets (with their proxies), the array outlets (leftmost of the outlets made so
// far), the object's mutex and its input cache; nothing with both counts 0 or less.
void arrayobj_setupobject_direct(object *x, long incount, long outcount);
// The same with the counts of the object's class.
void arrayobj_setupobject(object *x);
arrayobj_inlet *arrayobj_inlet_new(object *owner, long index);
arrayobj_outlet *arrayobj_outlet_new(object *owner, long index);
// The object's records, or null.
arrayobj_inlet *arrayobj_getinlet(object *x, long index);
arrayobj_outlet *arrayobj_getoutlet(object *x, long index);
// The object's mutex, record lists, class counts and "bang", or null when it was made without ports.
const arrayobj_ports *arrayobj_getports(object *x);

// Takes the object's mutex, then (with a handle) the read locks of the inlet arrays and the write
// locks of the outlet arrays, filling the handle; unlock releases the mutex first, then every array
// the handle holds.
void arrayobj_lock_direct(object *x, arrayobj_lockhandle *handle, long incount, long outcount);
void arrayobj_unlock(object *x, arrayobj_lockhandle *handle);
// The same for objects whose ports outnumber the handle's slots: the first ins.size() inlet arrays and
// outs.size() outlet arrays go into the caller's spans, sized to the object; the unlock takes them back.
void arrayobj_lock_ports(object *x, std::span<_atomarray *> ins, std::span<_atomarray *> outs);
void arrayobj_unlock_ports(object *x, std::span<_atomarray *const> ins, std::span<_atomarray *const> outs);
// The object's mutex alone, when it has one.
void arrayobj_lock_object(object *x);
void arrayobj_unlock_object(object *x);
// Sends "array" with each array outlet's name, rightmost first; or with the name of one of them.
void arrayobj_send_outlets(object *x);
void arrayobj_send_outlet(object *x, long index);
// One run of an operation, locked as arrayobj_lock_direct locks with the class's counts. The mutex
// and the outlet records are found once, when it locks, and serve the unlock and the sends: an
// operation runs on every input, and each lookup takes a table's lock of its own.
class arrayobj_operation {
public:
    explicit arrayobj_operation(object *x);
    arrayobj_operation(const arrayobj_operation &) = delete;
    arrayobj_operation &operator=(const arrayobj_operation &) = delete;
    arrayobj_lockhandle handle{};
    // Releases the mutex, then every array the handle holds.
    void unlock();
    // Sends "array" with each array outlet's name, rightmost first.
    void send_outlets() const;

private:
    object *x_;
    const arrayobj_ports *ports_;
    long outcount_ = 0;
    arrayobj_outlet *outs_[arrayobj_max_ports] = {};
};

// The operation pattern: lock with the class's counts, compute(handle), unlock, send the array
// outlets.
template <typename Compute>
void arrayobj_run(object *x, Compute compute)
{
    arrayobj_operation op(x);
    compute(op.handle);
    op.unlock();
    op.send_outlets();
}

// Turns a message into atoms and hands them to the object's atom procedure: -1 when there was
// nothing, else 0.
long arrayobj_setatoms(object *x, symbol *selector, long count, atom *atoms, long kind);
// Stores the input in the array inlet it arrived at (objects cloned, or copied without clone) and
// runs the object's "bang" when it came at inlet 0: 1 when it came at another inlet.
long arrayobj_atomproc_default(object *x, long count, atom *atoms, long kind);
long arrayobj_atomproc_default_impl(object *x, long count, atom *atoms, long kind, long clone);
// The arrival inlet of the message being handled: the number of the object's proxy it came through.
long arrayobj_arrival_inlet(object *x);

// Makes and stores an atom cache under the key (null: "atomcache").
void arrayobj_atomcache_make(object *x, symbol *key);
// A block of at least count atoms: the cache's own buffer while it is free (*locked set: the cache
// stays lent out until the release), else a fresh zero-filled block; null without a cache or memory.
// Give it back with the release, under the same key and with the same flag, which alone decides
// whether the cache is unlocked, so that a null block lent by a busy cache never frees the cache.
atom *arrayobj_acquireatomcache_ext(object *x, long count, symbol *key, bool *locked);
void arrayobj_releaseatomcache_ext(object *x, atom *block, symbol *key, bool locked);
// A block taken once from one of the object's caches (null key: "atomcache") and given back when
// this goes.
class arrayobj_scratch {
public:
    explicit arrayobj_scratch(object *x, symbol *key = nullptr) : x_(x), key_(key) {}
    ~arrayobj_scratch() { arrayobj_releaseatomcache_ext(x_, block_, key_, locked_); }
    arrayobj_scratch(const arrayobj_scratch &) = delete;
    arrayobj_scratch &operator=(const arrayobj_scratch &) = delete;
    atom *take(long count)
    {
        block_ = arrayobj_acquireatomcache_ext(x_, count, key_, &locked_);
        return block_;
    }

private:
    object *x_;
    symbol *key_;
    atom *block_ = nullptr;
    bool locked_ = false;
};

// Makes an element fit to leave in a message: a nested value becomes its reference symbol (registered
// under a fresh name when it has none) and is retained in *holder when one is given; with
// prefersym a short string becomes the symbol of its text.
void arrayobj_prep_atom_for_output(const atom *a, atom *out, object **holder, long prefersym);
// Drops one reference of each object the array's atoms hold, leaving the atoms as they are.
void arrayobj_atomarray_releaseatoms_nolock(_atomarray *x);
// Retains each object the atoms hold once: elements an output array takes from its inputs.
void arrayobj_retain_atoms(long count, const atom *atoms);

// 0 when equal, 1 when different.
long arrayobj_compare_atoms(const atom *a, const atom *b);
long arrayobj_compare_atoms_complex(const atom *a, const atom *b);
long arrayobj_compare_objects(object *a, object *b);
// The array an element holds, or names by a reference symbol "obj:array:...", retained; else null.
_atomarray *arrayobj_element_array_retain(const atom *a);

// The symbols the support makes.
symbol *arrayobj_sym_array();
symbol *arrayobj_sym_emptyarray();
symbol *arrayobj_sym_emptystring();
symbol *arrayobj_sym_emptydict();
