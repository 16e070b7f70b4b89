// arrayobj_input.cpp: how array classes are set up and how a message reaches them: the typed-input
// methods that turn every message into atoms (resolving values sent by name), the special words that
// stand for empty values, the atom procedure they feed and the default one, which stores the input in
// its array inlet and runs the object when it came at the left inlet.
#include <algorithm>
#include <cstdint>

#include "kernel/base/method_cast.h"
#include "objects/array/arrayobj.h"
#include "objects/common/value_support.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/proxy.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_fn;
using vorl::as_method;

symbol *sym_incount() { static symbol *const s = gensym("arrayobj_incount"); return s; }
symbol *sym_outcount() { static symbol *const s = gensym("arrayobj_outcount"); return s; }
symbol *sym_freefn() { static symbol *const s = gensym("arrayobj_freefn"); return s; }
symbol *sym_atomproc() { static symbol *const s = gensym("atomproc"); return s; }
symbol *sym_setatoms_cache() { static symbol *const s = gensym("atomcache_setatoms"); return s; }
symbol *sym_nestedarray() { static symbol *const s = gensym("nestedarray"); return s; }
symbol *sym_arraywrap() { static symbol *const s = gensym("arraywrap"); return s; }
symbol *sym_undefined() { static symbol *const s = gensym("<undefined>"); return s; }

// A value sent by name: the registered value while the call lasts, else the name as a plain atom.
void named_value(object *x, symbol *space, long argc, atom *argv, long kind)
{
    object *value = vorl::valueobj::find_named_retain(space, argc, argv);
    if (!value || (kind == ARRAYOBJ_KIND_ARRAY && object_classname(value) != _common_symbols->s_atomarray)) {
        if (value)
            object_release(value);
        arrayobj_setatoms(x, nullptr, argc, argv, kind);
        return;
    }
    if (kind == ARRAYOBJ_KIND_ARRAY) {
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(value), &count, &atoms);
        arrayobj_setatoms(x, nullptr, count, atoms, kind);
    } else {
        atom a;
        atom_setobj(&a, value);
        arrayobj_setatoms(x, nullptr, 1, &a, kind);
    }
    object_release(value);
}

void arrayobj_dictionary(object *x, symbol *, long argc, atom *argv)
{
    named_value(x, _common_symbols->s_dictionary, argc, argv, ARRAYOBJ_KIND_DICTIONARY);
}
void arrayobj_arrayobj(object *x, symbol *, long argc, atom *argv) { named_value(x, arrayobj_sym_array(), argc, argv, ARRAYOBJ_KIND_ARRAY); }
void arrayobj_stringobj(object *x, symbol *, long argc, atom *argv)
{
    named_value(x, _common_symbols->s_string, argc, argv, ARRAYOBJ_KIND_STRING);
}

arrayobj_atomproc atomproc_of(object *x)
{
    method m = zgetfn(x, sym_atomproc());
    return m ? as_fn<arrayobj_atomproc>(m) : arrayobj_atomproc_default;
}

// The value "nestedarray" and "emptyarray" stand for; never stored as it is (atom procedures clone
// objects).
object *shared_empty_array()
{
    static object *const made = &atomarray_new(0, nullptr)->ob;
    return made;
}
// Copies the message into block and applies the special words: the count of atoms that remain. Only
// symbols and objects can be special words, so numbers are copied without a look.
long convert(object *x, symbol *selector, long count, const atom *atoms, atom *block)
{
    long n = 0;
    if (selector)
        atom_setsym(&block[n++], selector);
    if (object_classname(x) == sym_arraywrap()) {
        for (long i = 0; i < count; ++i) {
            const atom &a = atoms[i];
            if (a.type == AT_NONE || a.type > AT_OBJECT || (a.type == AT_SYMBOL && a.value.sym == sym_undefined()))
                continue;
            block[n++] = a;
        }
    } else {
        std::copy_n(atoms, count, block + n);
        n += count;
    }
    using vorl::valueobj::is_word;
    const auto maybe_word = [](const atom &a) { return a.type == AT_SYMBOL || a.type == AT_OBJECT; };
    symbol *const emptyarray = arrayobj_sym_emptyarray();
    if (n == 1 && maybe_word(block[0])) {
        if (is_word(block[0], emptyarray))
            return 0;
        if (is_word(block[0], sym_nestedarray())) {
            atom_setobj(&block[0], shared_empty_array());
            return 1;
        }
    }
    symbol *const emptystring = arrayobj_sym_emptystring();
    for (long i = 0; i < n; ++i) {
        if (!maybe_word(block[i]))
            continue;
        if (is_word(block[i], emptyarray))
            atom_setobj(&block[i], shared_empty_array());
        else if (is_word(block[i], emptystring))
            atom_setobj(&block[i], vorl::valueobj::shared_empty_string());
    }
    return n;
}

// Whether the atoms go to the atom procedure as they came: numbers only, none of them a special word,
// and none that the wrapper drops. Lists of numbers are the common input, and a copy of each would
// cost as much as the operation.
bool plain(object *x, long count, const atom *atoms)
{
    if (object_classname(x) == sym_arraywrap())
        return false;
    return std::all_of(atoms, atoms + count, [](const atom &a) { return a.type == AT_LONG || a.type == AT_FLOAT; });
}

}  // namespace

symbol *arrayobj_sym_array() { static symbol *const s = gensym("array"); return s; }
symbol *arrayobj_sym_emptyarray() { static symbol *const s = gensym("emptyarray"); return s; }
symbol *arrayobj_sym_emptystring() { return vorl::valueobj::sym_emptystring(); }
symbol *arrayobj_sym_emptydict() { static symbol *const s = gensym("emptydict"); return s; }

void arrayobj_setupclass(vorlclass *c, long incount, long outcount, long flags)
{
    arrayobj_support_init();
    static const vorl::valueobj::TypedInput inputs[] = {
        {0x1, "int", as_method(vorl::valueobj::typed_int<arrayobj_setatoms>), AT_LONG},
        {0x2, "float", as_method(vorl::valueobj::typed_float<arrayobj_setatoms>), AT_FLOAT},
        {0x4, "list", as_method(vorl::valueobj::typed_list<arrayobj_setatoms>), AT_VARARGS},
        {0x8, "anything", as_method(vorl::valueobj::typed_anything<arrayobj_setatoms>), AT_VARARGS},
        {0x10, "dictionary", as_method(arrayobj_dictionary), AT_VARARGS},
        {0x20, "array", as_method(arrayobj_arrayobj), AT_VARARGS},
        {0x40, "string", as_method(arrayobj_stringobj), AT_VARARGS},
        {0x80, "inletinfo", as_method(stdinletinfo), AT_DIRECT},
    };
    vorl::valueobj::setup_class(c, {sym_incount(), sym_outcount(), sym_freefn()}, inputs, incount, outcount, flags,
                                as_method(arrayobj_freeobject));
}

method arrayobj_class_freefn(vorlclass *c) { return vorl::valueobj::class_freefn(c, sym_freefn()); }
void arrayobj_freeobject(object *x) { vorl::valueobj::free_object(x, sym_freefn()); }

long arrayobj_incount(object *x) { return vorl::valueobj::class_count(x, sym_incount()); }
long arrayobj_outcount(object *x) { return vorl::valueobj::class_count(x, sym_outcount()); }

long arrayobj_setatoms(object *x, symbol *selector, long count, atom *atoms, long kind)
{
    arrayobj_atomproc proc = atomproc_of(x);
    const long total = count + (selector ? 1 : 0);
    if (total == 0) {
        proc(x, 0, nullptr, kind);
        return -1;
    }
    if (kind == ARRAYOBJ_KIND_ARRAY) {
        proc(x, count, atoms, kind);
        return 0;
    }
    if (!selector && plain(x, count, atoms)) {
        // Numbers hold nothing to clone: the default procedure stores them without a cloning pass.
        if (proc == arrayobj_atomproc_default)
            arrayobj_atomproc_default_impl(x, count, atoms, kind, 0);
        else
            proc(x, count, atoms, kind);
        return 0;
    }
    arrayobj_scratch scratch(x, sym_setatoms_cache());
    atom *block = scratch.take(total);
    const long n = block ? convert(x, selector, count, atoms, block) : total;
    proc(x, n, n ? block : nullptr, kind);
    return 0;
}

long arrayobj_arrival_inlet(object *x) { return vorl::valueobj::arrival_inlet(x); }

long arrayobj_atomproc_default(object *x, long count, atom *atoms, long kind)
{
    return arrayobj_atomproc_default_impl(x, count, atoms, kind, 1);
}

long arrayobj_atomproc_default_impl(object *x, long count, atom *atoms, long, long clone)
{
    const long arrival = arrayobj_arrival_inlet(x);
    const arrayobj_ports *ports = arrayobj_getports(x);
    systhread_mutex mutex = ports ? ports->mutex : nullptr;
    if (mutex)
        systhread_mutex_lock(mutex);
    arrayobj_inlet *in = arrayobj_ports_inlet(ports, arrival);
    if (in && in->array) {
        if (count <= 0 || !atoms)
            atomarray_dispose(in->array);
        else if (clone)
            atomarray_setatoms_clone(in->array, count, atoms);
        else
            atomarray_setatoms(in->array, count, atoms);
    }
    if (mutex)
        systhread_mutex_unlock(mutex);
    if (in && arrival == 0 && ports->bang)
        ports->bang(x);
    return arrival != 0 ? 1 : 0;
}
