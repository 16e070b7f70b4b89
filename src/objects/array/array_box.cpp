// array_box.cpp: the box "array": its outlets and cold right inlet, the messages that output, read and
// edit the named array, and the registration of the array classes at start-up.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_lock.h"
#include "kernel/containers/atomarray_nolock.h"
#include "kernel/inout/outlet_list_long.h"
#include "objects/array/array_box.h"
#include "objects/array/arrayobj.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;
using vorl::arrayobj::ArrayBox;
namespace arr = vorl::arrayobj;

constexpr size_t assist_size = 512;

vorlclass *s_array_class = nullptr;

void *array_new(symbol *, long argc, atom *argv)
{
    ArrayBox *x = arr::make(s_array_class, argc, argv);
    if (x)
        vorl::valueobj::make_box_ports(x);
    return x;
}

void array_bang(ArrayBox *x) { arr::send_name(x); }

// The contents as plain atoms (nested values as their reference symbols, strings as their texts), read
// by name as a receiver that takes no values reads them: a first symbol as the selector, else a list,
// an int or a float.
void array_atoms(ArrayBox *x)
{
    long count = 0;
    atom *atoms = nullptr;
    char found = 0;
    arrayobj_toatomlist(arr::current_name(x), &count, &atoms, &found);
    if (count > 0) {
        if (atoms[0].type == AT_SYMBOL)
            outlet_anything_long(x->atoms_out, atoms[0].value.sym, count - 1, atoms + 1);
        else if (count > 1)
            outlet_list_long(x->atoms_out, nullptr, count, atoms);
        else if (atoms[0].type == AT_LONG)
            outlet_int(x->atoms_out, atoms[0].value.longval);
        else if (atoms[0].type == AT_FLOAT)
            outlet_float(x->atoms_out, atoms[0].value.floatval);
    }
    if (atoms)
        sysmem_freeptr(atoms);
}

void array_clear(ArrayBox *x) { arr::clear(x); }
void array_shrink(ArrayBox *x)
{
    if (arr::Held value{x})
        atomarray_shrink(value.get());
}

// Grows the storage, never cutting it, under the write lock: another thread may be reading or
// editing the atoms that move.
void array_reserve(ArrayBox *x, long count)
{
    arr::Held value(x);
    if (!value || count <= 0)
        return;
    vorl::atomarray::WriteLock hold(value.get());
    if (static_cast<uint64_t>(count) > value.get()->capacity)
        atomarray_realloc_nolock(value.get(), count, 0, 1);
}

// An edit message: the atoms handed to the edit.
template <void (*Edit)(ArrayBox *, long, atom *)>
void array_edit(ArrayBox *x, symbol *, long argc, atom *argv)
{
    Edit(x, argc, argv);
}

void array_get(ArrayBox *x, symbol *s, long argc, atom *argv)
{
    if (argc < 1)
        return;
    atom out[2];
    out[0] = argv[0];
    object *holder = nullptr;
    const bool found = arr::get_at(x, argv, &out[1], &holder) == 0;
    object_obex_dumpout(x, s, found ? 2 : 1, out);
    if (holder)
        object_release(holder);
}


void array_assist(ArrayBox *, void *, long kind, long index, char *text)
{
    static const char *const inlets[] = {"messages in", "set array value, messages in"};
    static const char *const outlets[] = {"arrayobj out", "atoms out", "dumpout"};
    if (kind == 1 && index >= 0 && index < 2)
        std::snprintf(text, assist_size, "%s", inlets[index]);
    else if (kind == 2 && index >= 0 && index < 3)
        std::snprintf(text, assist_size, "%s", outlets[index]);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("array", as_method(array_new), as_method(vorl::valueobj::free_box<arr::ArrayTraits>), sizeof(ArrayBox), nullptr,
                             AT_VARARGS, 0);
    arrayobj_setupclass(c, 0, 0, 0);
    class_addmethod(c, as_method(array_bang), "bang", 0);
    class_addmethod(c, as_method(array_atoms), "atoms", 0);
    class_addmethod(c, as_method(array_clear), "clear", 0);
    class_addmethod(c, as_method(array_shrink), "shrink", 0);
    class_addmethod(c, as_method(array_reserve), "reserve", AT_LONG, 0);
    class_addmethod(c, as_method(array_edit<arr::prepend>), "prepend", AT_VARARGS, 0);
    class_addmethod(c, as_method(array_edit<arr::append>), "append", AT_VARARGS, 0);
    class_addmethod(c, as_method(array_edit<arr::remove>), "delete", AT_VARARGS, 0);
    class_addmethod(c, as_method(array_edit<arr::insert>), "insert", AT_VARARGS, 0);
    class_addmethod(c, as_method(array_edit<arr::replace>), "replace", AT_VARARGS, 0);
    class_addmethod(c, as_method(array_get), "get", AT_VARARGS, 0);
    class_addmethod(c, as_method(arr::getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(arr::setvalueof), "setvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(arr::atomproc), "atomproc", AT_DIRECT, 0);
    class_addmethod(c, as_method(object_obex_dumpout), "dumpout", AT_DIRECT, 0);
    class_addmethod(c, as_method(array_assist), "assist", AT_DIRECT, 0);
    arr::add_attributes(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void arrayobj_initclass()
{
    static const bool done = [] {
        s_array_class = make_class();
        arraywrap_initclass();
        array_internals_init();
        return true;
    }();
    (void)done;
}
