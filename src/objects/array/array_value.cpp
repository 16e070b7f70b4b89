// array_value.cpp: what the box "array" and the wrapper "arraywrap" do with the named array they hold:
// the array side of the shared box steps, making the record from its arguments, replacing and
// extending the contents, and the attributes "name" and "size".
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_lock.h"
#include "objects/array/array_box.h"
#include "objects/array/arrayobj.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/namedvalue.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::arrayobj::ArrayBox;

constexpr long owning_locked = ATOMARRAY_FLAG_FREECHILDREN | ATOMARRAY_FLAG_USELOCK;

// Copies of the message atoms with named values (objects, reference symbols, "array <name>" pairs)
// as clones: the count, or 0 when there are none.
long converted(long argc, const atom *argv, atom **out)
{
    *out = argc > 0 ? static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<size_t>(argc))) : nullptr;
    return *out ? dictobj_convertatoms2(argc, argv, *out) : 0;
}

// Adds converted copies of the atoms at the front or the end.
void add(vorl::arrayobj::ArrayBox *x, long argc, atom *argv, bool front)
{
    atom *atoms = nullptr;
    const long n = converted(argc, argv, &atoms);
    vorl::arrayobj::Held value(x);
    if (n > 0 && value) {
        if (front)
            atomarray_prependatoms(value.get(), n, atoms);
        else
            atomarray_appendatoms(value.get(), n, atoms);
    }
    if (atoms)
        sysmem_freeptr(atoms);
    if (n > 0)
        vorl::arrayobj::changed(x);
}

}  // namespace

namespace vorl::arrayobj {

object *ArrayTraits::find_retain(symbol *name) { return arrayobj_findregistered_retain(name); }
object *ArrayTraits::register_value(object *made, symbol **name) { return arrayobj_register(made, name); }
object *ArrayTraits::make_empty() { return &atomarray_newflags(0, nullptr, owning_locked)->ob; }
void ArrayTraits::release(object *value) { arrayobj_release(value); }
symbol *ArrayTraits::length_attr() { return _common_symbols->s_size; }
void ArrayTraits::send(outlet *out, symbol *name) { outlet_array(out, name); }

long ArrayTraits::length(_atomarray *value)
{
    vorl::atomarray::ReadLock hold(value);
    return atomarray_getsize(value);
}

ArrayBox *make(vorlclass *c, long argc, atom *argv)
{
    long plain = 0;
    ArrayBox *x = valueobj::make_record<ArrayTraits>(c, argc, argv, &plain);
    if (!x)
        return nullptr;
    arrayobj_atomcache_make(&x->ob, gensym("atomcache_setatoms"));
    if (plain > 0)
        arrayobj_setatoms(&x->ob, nullptr, plain, argv, ARRAYOBJ_KIND_ANYTHING);
    return x;
}

long atomproc(ArrayBox *x, long count, atom *atoms, long kind)
{
    const long arrival = arrayobj_arrival_inlet(&x->ob);
    {
        Held value(x);
        const bool own_atoms = kind == ARRAYOBJ_KIND_ARRAY && value && count > 0 && atoms == value.get()->atoms;
        if (value && !own_atoms) {
            if (count > 0 && atoms)
                atomarray_setatoms_clone(value.get(), count, atoms);
            else
                atomarray_dispose(value.get());
        }
    }
    changed(x);
    if (arrival == 0)
        send_name(x);
    return arrival != 0 ? 1 : 0;
}

void clear(ArrayBox *x)
{
    if (Held value{x})
        atomarray_dispose(value.get());
    changed(x);
}

void prepend(ArrayBox *x, long argc, atom *argv) { add(x, argc, argv, true); }
void append(ArrayBox *x, long argc, atom *argv) { add(x, argc, argv, false); }

void add_attributes(vorlclass *c)
{
    valueobj::add_name_attribute<ArrayTraits>(c, "Array Name");
    valueobj::add_length_attribute<ArrayTraits>(c, "size");
}

}  // namespace vorl::arrayobj
