// param_hub_blob.cpp: the host's state blob: the values of the parameters that travel in it rather than
// through automation, as the JSON text of a dictionary by long name. A host asks for the blob and gives
// it back; during a restore the blob it gives waits in the restore cache with the other values.
#include <cstring>
#include <string>
#include <vector>

#include "files/json/json_text.h"
#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/parameter.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

const auto &syms() { return g_parameter_symbols; }

template <typename Fn>
void each_state_blob(_param_hub *x, Fn fn)
{
    if (!x->current || !x->current->params)
        return;
    const std::vector<_param_object *> list = *x->current->params;
    for (_param_object *r : list)
        if (param_object_keeps_blob(r))
            fn(r);
}

std::vector<atom> atoms_of(_atomarray *a)
{
    long ac = 0;
    atom *av = nullptr;
    if (!a || atomarray_getatoms(a, &ac, &av) != 0 || !av)
        return {};
    return {av, av + ac};
}

// The parameter's value as the blob holds it: during a restore the value waiting for it in the cache
// becomes its kept blob value first; then the kept value, unless it keeps none or asks for no cached
// copy, when what its owner holds is kept and taken from there; object atoms in their storable form.
// Empty when there is none.
std::vector<atom> blob_value(_param_hub *x, _param_object *r)
{
    object *cached = nullptr;
    if (x->restore_cache && !r->restored && hashtab_lookup(x->restore_cache, r->parameter_longname, &cached) == 0 &&
        cached) {
        std::vector<atom> waiting = atoms_of(reinterpret_cast<_atomarray *>(cached));
        param_object_parameter_setblobval(r, static_cast<long>(waiting.size()), waiting.data());
    }
    long ac = 0;
    atom *av = nullptr;
    if (!r->parameter_noblobcache)
        param_object_parameter_getblobval(r, &ac, &av);
    if (!av) {
        if (!r->owner || object_getvalueof_ext(r->owner, &ac, &av, r) != 0 || !av)
            return {};
        param_object_parameter_setblobval(r, ac, av);
        sysmem_freeptr(av);
        param_object_parameter_getblobval(r, &ac, &av);
    }
    std::vector<atom> value(av, av + ac);
    sysmem_freeptr(av);
    return value;
}

void strings_to_symbols(_dictionary *d);

// A string becomes the symbol of its text; a dictionary or an atom array is walked; any other object
// becomes the symbol of its class name.
void string_to_symbol(atom *a)
{
    if (atom_gettype(a) != AT_OBJECT || !atom_getobj(a))
        return;
    auto *o = static_cast<object *>(atom_getobj(a));
    symbol *name = object_classname(o);
    if (name == _common_symbols->s_string) {
        const char *text = string_getptr(reinterpret_cast<_string *>(o));
        atom_setsym(a, gensym(text ? text : ""));
    } else if (name == _common_symbols->s_dictionary) {
        strings_to_symbols(reinterpret_cast<_dictionary *>(o));
    } else if (name == _common_symbols->s_atomarray) {
        long ac = 0;
        atom *av = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(o), &ac, &av);
        for (long i = 0; i < ac; ++i)
            string_to_symbol(&av[i]);
    } else {
        atom_setsym(a, name);
    }
}

void strings_to_symbols(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys(d, &count, &keys) != 0 || !keys)
        return;
    for (long i = 0; i < count; ++i) {
        const char *text = nullptr;
        if (dictionary_entryisstring(d, keys[i]) && dictionary_getstring(d, keys[i], &text) == 0) {
            symbol *s = gensym(text ? text : "");
            dictionary_deleteentry(d, keys[i]);
            dictionary_appendsym(d, keys[i], s);
            continue;
        }
        long ac = 0;
        atom *av = nullptr;
        if (dictionary_getatoms(d, keys[i], &ac, &av) == 0)
            for (long k = 0; k < ac; ++k)
                string_to_symbol(&av[k]);
    }
    dictionary_freekeys(d, count, keys);
}

// Whole numbers of int and enum parameters round half away from zero, at single precision.
void round_for_type(_param_object *r, std::vector<atom> &value)
{
    if (r->parameter_type != 1 && r->parameter_type != 2)
        return;
    for (atom &a : value)
        if (atom_gettype(&a) == AT_FLOAT) {
            const float f = static_cast<float>(atom_getfloat(&a));
            atom_setlong(&a, static_cast<long>(f < 0 ? f - 0.5f : f + 0.5f));
        }
}

void free_block(char *&block, long &size)
{
    if (block)
        sysmem_freeptr(block);
    block = nullptr;
    size = 0;
}

// A copy of size bytes with a zero after them, so that the copy reads as text whatever it holds.
char *copy_block(const char *block, long size)
{
    auto *copy = static_cast<char *>(sysmem_newptr(size + 1));
    if (!copy)
        return nullptr;
    std::memcpy(copy, block, static_cast<size_t>(size));
    copy[size] = 0;
    return copy;
}

long hub_getblob(_param_hub *x, char **block, long *size)
{
    free_block(x->blob_copy, x->blob_copy_size);
    if (!block || !size)
        return -1;
    if (param_hub_restoring(x) && x->restore_blob) {
        x->blob_copy = copy_block(x->restore_blob, x->restore_blob_size);
        x->blob_copy_size = x->blob_copy ? x->restore_blob_size : 0;
    } else {
        _dictionary *d = param_hub_blob_dictionary(x);
        if (!d)
            return -1;
        char **text = nullptr;
        dictionary_serializeblob(d, &text);
        object_free(d);
        if (!text || !*text)
            return -1;
        const long length = static_cast<long>(std::strlen(*text)) + 1;
        x->blob_copy = copy_block(*text, length);
        x->blob_copy_size = x->blob_copy ? length : 0;
        sysmem_freehandle(text);
    }
    if (!x->blob_copy)
        return -1;
    *block = x->blob_copy;
    *size = x->blob_copy_size;
    return 0;
}

// The size is checked before anything is copied: a host's block of no size, or one that is no text,
// changes nothing.
long hub_setblob(_param_hub *x, const char *block, long size)
{
    if (!block || size <= 0)
        return 0;
    if (param_hub_restoring(x)) {
        free_block(x->restore_blob, x->restore_blob_size);
        x->restore_blob = copy_block(block, size);
        x->restore_blob_size = x->restore_blob ? size : 0;
    }
    const std::string text(block, strnlen(block, static_cast<size_t>(size)));
    x->in_setblob = 1;
    if (_dictionary *d = dictionary_fromjson(text.c_str())) {
        param_hub_setblob_dictionary(x, d);
        object_free(d);
    }
    x->in_setblob = 0;
    return 0;
}

long hub_beginsetblob(_param_hub *x)
{
    if (param_hub_restoring(x))
        return -1;
    x->in_beginsetblob = 1;
    return 0;
}

long hub_endsetblob(_param_hub *x)
{
    x->in_beginsetblob = 0;
    return 0;
}

long hub_blobtest(_param_hub *x)
{
    param_hub_beginrestore(x);
    char *block = nullptr;
    long size = 0;
    if (hub_getblob(x, &block, &size) == 0) {
        // The block is the hub's until the next getblob: setblob takes its own copy first.
        const std::vector<char> kept(block, block + size);
        hub_setblob(x, kept.data(), size);
    }
    param_hub_endrestore(x);
    return 0;
}

}  // namespace

_dictionary *param_hub_blob_dictionary(_param_hub *x)
{
    _dictionary *d = nullptr;
    each_state_blob(x, [&](_param_object *r) {
        if (!r->owner || r->parameter_bogus != 0)
            return;
        std::vector<atom> value = blob_value(x, r);
        if (value.empty())
            return;
        if (!d)
            d = dictionary_new();
        dictionary_appendatomarray(d, r->parameter_longname,
                                   reinterpret_cast<object *>(atomarray_new(static_cast<long>(value.size()), value.data())));
    });
    return d;
}

void param_hub_setblob_dictionary(_param_hub *x, _dictionary *d)
{
    const bool keep_current = !x->restore_cache && x->in_beginsetblob;
    _dictionary *clone = dictionary_clone(d);
    strings_to_symbols(clone);
    _hashtab *target = x->restore_cache ? x->restore_cache : hashtab_new(0);
    each_state_blob(x, [&](_param_object *r) {
        long ac = 0;
        atom *av = nullptr;
        std::vector<atom> value;
        if (dictionary_getatoms(clone, r->parameter_longname, &ac, &av) == 0 && ac > 0 && av) {
            value.assign(av, av + ac);
            round_for_type(r, value);
        } else if (keep_current) {
            value = blob_value(x, r);
        }
        if (!value.empty())
            hashtab_store(target, r->parameter_longname,
                          reinterpret_cast<object *>(atomarray_new(static_cast<long>(value.size()), value.data())));
    });
    if (target != x->restore_cache) {
        each_state_blob(x, [&](_param_object *r) {
            object *entry = nullptr;
            if (!r->owner || hashtab_lookup(target, r->parameter_longname, &entry) != 0 || !entry)
                return;
            std::vector<atom> value = atoms_of(reinterpret_cast<_atomarray *>(entry));
            object_attr_setvalueof(r->owner, syms().valueof, static_cast<long>(value.size()), value.data());
        });
        object_free(target);
    }
    object_free(clone);
    x->in_beginsetblob = 0;
}

void param_hub_add_blob_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(hub_getblob), "getblob", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_setblob), "setblob", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_beginsetblob), "beginsetblob", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_endsetblob), "endsetblob", AT_DIRECT, 0);
    class_addmethod(c, as_method(hub_blobtest), "blobtest", AT_DIRECT, 0);
}
