// array_value.cpp: what the box "array" and the wrapper "arraywrap" do with the named array they hold:
// making the record from its arguments, moving to another name, replacing and extending the contents,
// telling the box's clients of each change, and the attributes "name" and "size".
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

// The name an attribute argument or setter gives: a symbol, a string's text, else the empty symbol.
symbol *name_from(long argc, const atom *argv)
{
    if (argc < 1)
        return ps_;
    if (argv[0].type == AT_SYMBOL && argv[0].value.sym)
        return argv[0].value.sym;
    if (atomisstring(&argv[0])) {
        const char *text = string_getptr(reinterpret_cast<_string *>(argv[0].value.obj));
        return gensym(text ? text : "");
    }
    return ps_;
}

long set_name_attr(ArrayBox *x, void *, long argc, atom *argv)
{
    vorl::arrayobj::set_name(x, name_from(argc, argv));
    return 0;
}

long get_size_attr(ArrayBox *x, void *, long *argc, atom **argv)
{
    long size = 0;
    if (vorl::arrayobj::Held value{x}) {
        vorl::atomarray::ReadLock hold(value.get());
        size = atomarray_getsize(value.get());
    }
    if (!*argc || !*argv) {
        *argv = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*argv)
            return VORL_ERR_OUT_OF_MEM;
    }
    *argc = 1;
    atom_setlong(*argv, size);
    return VORL_ERR_NONE;
}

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

Held::Held(ArrayBox *x)
{
    systhread_mutex_lock(x->lock);
    value_ = x->value;
    if (value_)
        object_retain(&value_->ob);
    systhread_mutex_unlock(x->lock);
}

Held::~Held()
{
    if (value_)
        arrayobj_release(&value_->ob);
}

symbol *current_name(ArrayBox *x)
{
    systhread_mutex_lock(x->lock);
    symbol *name = x->name;
    systhread_mutex_unlock(x->lock);
    return name;
}

ArrayBox *make(vorlclass *c, long argc, atom *argv)
{
    const long plain = attr_args_offset(static_cast<short>(argc), argv);
    symbol *fresh = symbol_unique();
    auto *x = static_cast<ArrayBox *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->value = nullptr;
    x->name = nullptr;
    x->lock = nullptr;
    systhread_mutex_new(&x->lock, 0);
    attr_args_process(x, static_cast<short>(argc - plain), argv + plain);
    if (!x->value)
        set_name(x, fresh);
    arrayobj_atomcache_make(&x->ob, gensym("atomcache_setatoms"));
    if (plain > 0)
        arrayobj_setatoms(&x->ob, nullptr, plain, argv, ARRAYOBJ_KIND_ANYTHING);
    return x;
}

void free_record(ArrayBox *x)
{
    if (x->value)
        arrayobj_release(&x->value->ob);
    x->value = nullptr;
    if (x->lock)
        systhread_mutex_free(x->lock);
    x->lock = nullptr;
}

void set_name(ArrayBox *x, symbol *name)
{
    if (!name || name == ps_)
        name = symbol_unique();
    systhread_mutex_lock(x->lock);
    if (name == x->name && x->value) {
        systhread_mutex_unlock(x->lock);
        return;
    }
    _atomarray *previous = x->value;
    object *found = arrayobj_findregistered_retain(name);
    if (!found) {
        // The array has its lock before registering shares it: another thread may find it by name
        // at once, and registering may answer with an array another thread registered first.
        symbol *registered = name;
        found = arrayobj_register(&atomarray_newflags(0, nullptr, owning_locked)->ob, &registered);
        // Refused (the name held by another class, or by a value still being freed on another
        // thread): an array of no name, which receivers cannot resolve.
        if (!found)
            found = &atomarray_newflags(0, nullptr, owning_locked)->ob;
    }
    // The new value comes with its reference before the old one's is dropped, outside the mutex.
    x->value = reinterpret_cast<_atomarray *>(found);
    x->name = name;
    systhread_mutex_unlock(x->lock);
    if (previous)
        arrayobj_release(&previous->ob);
    changed(x);
}

void changed(ArrayBox *x)
{
    object_attr_touch(x, _common_symbols->s_size);
    object_notify(x, _common_symbols->s_modified, nullptr);
}

void send_name(ArrayBox *x)
{
    if (!x->array_out)
        return;
    outlet_array(x->array_out, current_name(x));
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
    class_addattr(c, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, nullptr,
                                                          vorl::as_method(set_name_attr), offsetof(ArrayBox, name))));
    class_attr_addattr_format(c, "name", "label", _common_symbols->s_symbol, 0, "s", gensym("Array Name"));
    add_size_attribute(c, "size");
}

void add_size_attribute(vorlclass *c, const char *name)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, _common_symbols->s_long, ATTR_NOSET_CODE | ATTR_NOSET_USER,
                                                         vorl::as_method(get_size_attr), nullptr)));
}

}  // namespace vorl::arrayobj
