// array_search.cpp: the "array." classes that look into arrays: "array.indexof" finds the positions of
// a value, "array.compare" and "array.change" tell whether two arrays are equal (the change passing an
// array that differs from the previous one), and "array.index" ("array.at") picks one element.
#include <cstddef>
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "kernel/dictionary/dictionary_compare.h"
#include "kernel/inout/outlet_list_long.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

constexpr long in_left = 0;
constexpr long in_right = 1;
constexpr long out_first = arrayobj_max_ports;

struct IndexOf {
    object ob;
    outlet *out;
    char all;
    long offset;
};

struct Compare {
    object ob;
    outlet *verdict;
    char unordered;
    char change;  // made as "array.change"
};

struct Index {
    object ob;
    outlet *element;
    long index;
    char remainder;
};

vorlclass *s_indexof = nullptr;
vorlclass *s_compare = nullptr;
vorlclass *s_change = nullptr;
vorlclass *s_index = nullptr;

void *indexof_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<IndexOf *>(object_alloc(s_indexof));
    if (!x)
        return nullptr;
    arrayobj_setupobject(&x->ob);
    x->out = outlet_new(x, nullptr);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

// The positions of the haystack from the offset on whose element equals the single value.
void find_element(const IndexOf *x, long from, const atom &value, const _atomarray *haystack, std::vector<long> &found)
{
    for (long i = from; i < haystack->count; ++i)
        if (arrayobj_compare_atoms_complex(&haystack->atoms[i], &value) == 0) {
            found.push_back(i);
            if (!x->all)
                return;
        }
}

// The positions whose element is a nested array (held or named) with the value's elements in order.
void find_array(const IndexOf *x, long from, _atomarray *value, const _atomarray *haystack, std::vector<long> &found)
{
    for (long i = from; i < haystack->count; ++i) {
        _atomarray *candidate = arrayobj_element_array_retain(&haystack->atoms[i]);
        if (!candidate)
            continue;
        const bool equal = dictionary_atoms_compare(static_cast<long>(candidate->count), candidate->atoms,
                                                    static_cast<long>(value->count), value->atoms, 0) == 0;
        object_release(&candidate->ob);
        if (equal) {
            found.push_back(i);
            if (!x->all)
                return;
        }
    }
}

void indexof_bang(IndexOf *x)
{
    std::vector<long> found;
    const long from = x->offset < 0 ? 0 : x->offset;
    arrayobj_run(&x->ob, [&](arrayobj_lockhandle &h) {
        _atomarray *value = h.arrays[in_left];
        _atomarray *haystack = h.arrays[in_right];
        if (!value || !haystack)
            return;
        if (value->count == 1)
            find_element(x, from, value->atoms[0], haystack, found);
        else
            find_array(x, from, value, haystack, found);
    });
    if (found.empty()) {
        outlet_int(x->out, -1);
    } else if (found.size() == 1) {
        outlet_int(x->out, found[0]);
    } else {
        std::vector<atom> list(found.size());
        for (size_t i = 0; i < found.size(); ++i)
            atom_setlong(&list[i], found[i]);
        outlet_list_long(x->out, nullptr, static_cast<long>(list.size()), list.data());
    }
}

void *compare_new(symbol *name, long argc, atom *argv)
{
    const bool change = name == gensym("array.change");
    auto *x = static_cast<Compare *>(object_alloc(change ? s_change : s_compare));
    if (!x)
        return nullptr;
    x->change = change ? 1 : 0;
    x->verdict = outlet_new(x, nullptr);
    arrayobj_setupobject(&x->ob);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

// The previous value becomes the new one: the previous array is read-locked in the handle, so its
// read lock gives way to its write lock for the replacement while the object's mutex keeps other
// inputs out.
void replace_previous(_atomarray *previous, const _atomarray *current)
{
    atomarray_rdunlock(previous);
    atomarray_wrlock(previous);
    atomarray_setatoms_impl_nolock(previous, nullptr, static_cast<long>(current->count), current->atoms, 1);
    atomarray_wrunlock(previous);
    atomarray_rdlock(previous);
}

void compare_bang(Compare *x)
{
    bool equal = false;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 2, x->change ? 1 : 0);
    _atomarray *a = h.arrays[in_left];
    _atomarray *b = h.arrays[in_right];
    if (a && b) {
        equal = dictionary_atoms_compare(static_cast<long>(a->count), a->atoms, static_cast<long>(b->count), b->atoms,
                                         x->unordered) == 0;
        if (x->change) {
            if (!equal)
                arr::set_output(h.arrays[out_first], static_cast<long>(a->count), a->atoms);
            // The output is released before the previous value is write-locked, so that the previous
            // value's lock is only ever taken after the inputs', never after the output's.
            if (_atomarray *out = std::exchange(h.arrays[out_first], nullptr))
                atomarray_wrunlock(out);
            replace_previous(b, a);
        }
    }
    arrayobj_unlock(&x->ob, &h);
    outlet_int(x->verdict, x->change ? !equal : equal);
    if (x->change && a && b && !equal)
        arrayobj_send_outlets(&x->ob);
}

void *index_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Index *>(object_alloc(s_index));
    if (!x)
        return nullptr;
    intin(x, 1);
    arrayobj_setupobject(&x->ob);
    x->element = outlet_new(x, nullptr);
    arrayobj_atomcache_make(&x->ob, nullptr);
    x->remainder = 1;
    const long args = attr_args_offset(static_cast<short>(argc), argv);
    if (args > 0)
        x->index = atom_getlong(argv);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void index_in1(Index *x, long n) { x->index = n; }

void index_bang(Index *x)
{
    atom element{};
    object *holder = nullptr;
    bool has_element = false;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 1, 1);
    if (_atomarray *in = h.arrays[in_left]) {
        const long c = static_cast<long>(in->count);
        long i = x->index < 0 ? x->index + c : x->index;
        i = i < 0 ? 0 : (i >= c ? c - 1 : i);
        if (c > 0) {
            arrayobj_prep_atom_for_output(&in->atoms[i], &element, &holder, 0);
            has_element = true;
        }
        if (x->remainder && h.arrays[out_first]) {
            arrayobj_scratch scratch(&x->ob);
            atom *block = c > 1 ? scratch.take(c - 1) : nullptr;
            long n = 0;
            for (long k = 0; block && k < c; ++k)
                if (k != i)
                    block[n++] = in->atoms[k];
            arr::set_output(h.arrays[out_first], n, block);
        }
    }
    arrayobj_unlock(&x->ob, &h);
    if (x->remainder)
        arrayobj_send_outlets(&x->ob);
    if (has_element)
        arr::send_element(x->element, element);
    if (holder)
        object_release(holder);
}

void indexof_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in", "array in (search term)"}, {"index out"}, s);
}

void compare_assist(Compare *x, void *, long m, long a, char *s)
{
    if (x->change)
        arr::assist_from(m, a, {"array in", "array in"}, {"array out if changed", "1 if different, 0 if equivalent"}, s);
    else
        arr::assist_from(m, a, {"array in", "array in"}, {"1 if equivalent, 0 if different"}, s);
}

void index_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in", "position in array to extract"},
                     {"indexed element of the array", "array with indexed element removed"}, s);
}

void add_unordered(vorlclass *c)
{
    arr::add_attr(c, "unordered", _common_symbols->s_char, offsetof(Compare, unordered), "0", "onoff", "Ignore Order");
}

vorlclass *compare_class(const char *name, long outcount)
{
    return arr::op_class({name, as_method(compare_new), nullptr, sizeof(Compare), 2, outcount, as_method(compare_bang),
                          as_method(compare_assist), AT_VARARGS},
                         add_unordered);
}

}  // namespace

void array_indexof_initclass()
{
    s_indexof = arr::op_class({"array.indexof", as_method(indexof_new), nullptr, sizeof(IndexOf), 2, 0,
                               as_method(indexof_bang), as_method(indexof_assist), AT_VARARGS},
                              [](vorlclass *c) {
                                  arr::add_attr(c, "all", _common_symbols->s_char, offsetof(IndexOf, all), "0", "onoff",
                                                "Output all matching indices");
                                  arr::add_attr(c, "offset", _common_symbols->s_long, offsetof(IndexOf, offset), "0",
                                                nullptr, "Offset in array to begin search");
                                  class_attr_addattr_parse(c, "offset", "min", _common_symbols->s_long, 0, "0");
                              });
}

void array_compare_initclass() { s_compare = compare_class("array.compare", 0); }

void array_change_initclass() { s_change = compare_class("array.change", 1); }

void array_index_initclass()
{
    s_index = arr::op_class({"array.index", as_method(index_new), nullptr, sizeof(Index), 1, 1, as_method(index_bang),
                             as_method(index_assist), AT_VARARGS},
                            [](vorlclass *c) {
                                class_addmethod(c, as_method(index_in1), "in1", AT_LONG, 0);
                                arr::add_attr(c, "remainder", _common_symbols->s_char, offsetof(Index, remainder), "1",
                                              "onoff", "Output remainder array");
                            });
    class_alias(s_index, gensym("array.at"));
}
