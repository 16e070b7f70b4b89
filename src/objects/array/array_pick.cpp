// array_pick.cpp: the "array." classes that pick and permute elements: "array.shuffle"
// ("array.scramble"), "array.subarray" ("array.sub", "array.slice"), "array.remove" and
// "array.indexmap".
#include <utility>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/array/array_ops.h"
#include "vorl/oldstyle.h"
#include "vorl/proxy.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

// Chooses, reorders or drops elements of the input array and fills the output array with the
// result. Where a right inlet takes settings, arrayobj_arrival_inlet tells them from input to be
// stored; the bang then works from the settings kept in the object. Positions are brought into the
// array's range before an element is read, and empty input is handled apart. Elements that do not
// lie in one ascending run are gathered in a scratch block, because set_output takes a single
// stretch of atoms. shuffle_bang locks and sends by itself, while the other bangs go through
// run_one_to_one.
constexpr long out_first = arrayobj_max_ports;

struct Shuffle {
    object ob;
    // Sends the original positions in their new order, ahead of the shuffled array.
    outlet *indices;
    xoshiro256_state random;
    long arrival;  // the inlet of the latest input, whose array is shuffled
    char scramble;
};

struct Subarray {
    object ob;
    long start;
    long end;
    // Tells an end that was not given, which means the last element, from an end of 0.
    char has_end;
    // 1 makes the end exclusive and an end before the start give nothing; 0 makes it inclusive and
    // such a range run backwards.
    char slice;
};

struct Remove {
    object ob;
    long start;
    long end;
};

struct IndexMap {
    object ob;
    void *proxy;
    // Owned by the box: made in indexmap_new and deleted in indexmap_free. It is a pointer because
    // object_alloc runs no C++ constructors.
    std::vector<long> *indices;
};

vorlclass *s_shuffle = nullptr;
vorlclass *s_subarray = nullptr;
vorlclass *s_remove = nullptr;
vorlclass *s_indexmap = nullptr;

long clamp(long v, long low, long high) { return v < low ? low : (v > high ? high : v); }

// A position counted from the end when negative, and not below 0.
long from_end(long v, long c) { return v < 0 ? (v + c < 0 ? 0 : v + c) : v; }

void *shuffle_new(symbol *name, long, atom *)
{
    auto *x = static_cast<Shuffle *>(object_alloc(s_shuffle));
    if (!x)
        return nullptr;
    // Outlets are added from right to left, so making this one before the array setup puts the
    // index list on the right.
    x->indices = outlet_new(x, nullptr);
    arrayobj_setupobject(&x->ob);
    arrayobj_atomcache_make(&x->ob, nullptr);
    random_xoshiro256_seed(0, &x->random);
    x->scramble = name == gensym("array.scramble") ? 1 : 0;
    return x;
}

long shuffle_atomproc(Shuffle *x, long count, atom *atoms, long kind)
{
    // Noted before the default procedure, which may run the bang that reads it.
    x->arrival = arrayobj_arrival_inlet(&x->ob);
    return arrayobj_atomproc_default(&x->ob, count, atoms, kind);
}

// Fisher-Yates over the indices and the elements together: every permutation is equally likely.
void shuffle_bang(Shuffle *x)
{
    // Declared at function level because the block is still read after the unlock, when the index
    // list is sent.
    arrayobj_scratch scratch(&x->ob);
    atom *block = nullptr;
    long c = 0;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(&x->ob, &h, 2, 1);
    _atomarray *source = h.arrays[x->arrival == 1 ? 1 : 0];
    // One block holds both halves: for 4 elements the indices are atoms 0 to 3 and the elements 4
    // to 7. If the source is empty or no block is to be had, c stays 0 and nothing is sent.
    if (source && source->count > 0 && (block = scratch.take(2 * static_cast<long>(source->count)))) {
        c = static_cast<long>(source->count);
        atom *elements = block + c;
        for (long k = 0; k < c; ++k) {
            atom_setlong(&block[k], k);
            elements[k] = source->atoms[k];
        }
        // r may equal k, which leaves that element in place; k + 1 is what allows it. Swapping
        // both halves alike keeps each index with its element: 10 20 30 shuffled to 30 10 20 sends
        // the indices 2 0 1.
        for (long k = c - 1; k > 0; --k) {
            const auto r = static_cast<long>(random_xoshiro256_nextint(&x->random) % static_cast<uint64_t>(k + 1));
            std::swap(block[k], block[r]);
            std::swap(elements[k], elements[r]);
        }
        arr::set_output(h.arrays[out_first], c, elements);
    }
    // Released before sending, so that whatever the output sets off in the patcher does not run
    // inside this lock.
    arrayobj_unlock(&x->ob, &h);
    if (c == 0)
        return;
    // The right outlet goes first, so the indices have already arrived when the array comes out on
    // the left.
    arr::send_list(x->indices, c, block);
    arrayobj_send_outlets(&x->ob);
}

void *subarray_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Subarray *>(object_alloc(s_subarray));
    if (!x)
        return nullptr;
    arrayobj_setupobject(&x->ob);
    arrayobj_atomcache_make(&x->ob, nullptr);
    // Symbols are unique per name, so comparing pointers is enough to recognise the alias.
    x->slice = name == gensym("array.slice") ? 1 : 0;
    if (argc > 0)
        x->start = atom_getlong(argv);
    if (argc > 1) {
        x->end = atom_getlong(argv + 1);
        x->has_end = 1;
    }
    return x;
}

// At the right inlet numbers set the extents (none stored as an array); the left inlet stores and
// runs as usual.
long subarray_atomproc(Subarray *x, long count, atom *atoms, long kind)
{
    if (arrayobj_arrival_inlet(&x->ob) == 0)
        return arrayobj_atomproc_default(&x->ob, count, atoms, kind);
    // Input of another kind leaves the extents as they were.
    if (kind != ARRAYOBJ_KIND_INT && kind != ARRAYOBJ_KIND_FLOAT && kind != ARRAYOBJ_KIND_LIST)
        return 1;
    x->start = count > 0 ? atom_getlong(atoms) : 0;
    x->end = count > 1 ? atom_getlong(atoms + 1) : 0;
    // A single number also withdraws an earlier end, so the range then reaches to the last
    // element.
    x->has_end = count > 1 ? 1 : 0;
    return 1;
}

void subarray_bang(Subarray *x)
{
    arr::run_one_to_one(&x->ob, [x](_atomarray *in, _atomarray *out) {
        const long c = static_cast<long>(in->count);
        // Answered first because the limits below use c - 1, which would be -1 here.
        if (c == 0) {
            arr::set_output(out, 0, nullptr);
            return;
        }
        // With 5 elements a start of -2 gives 3, 9 gives 4 and -9 gives 0.
        const long e = from_end(x->start > c - 1 ? c - 1 : x->start, c);
        long f = c - 1;
        // The slice's end is exclusive, hence the - 1: with 5 elements, start 1 and end 3 give f =
        // 2, so elements 1 and 2 are taken. An end of -1 gives f = 3, and an end of 0 stands for
        // c, giving f = 4, the last element.
        if (x->has_end && x->slice)
            f = (x->end == 0 ? c : from_end(x->end > c ? c : x->end, c)) - 1;
        else if (x->has_end)
            f = from_end(x->end > c - 1 ? c - 1 : x->end, c);
        if (f >= e) {
            arr::set_output(out, f - e + 1, in->atoms + e);
        } else if (x->slice) {
            // A slice that ends at or before its start is empty: start 3 and end 1 give f = 0,
            // below e = 3.
            arr::set_output(out, 0, nullptr);
        } else {
            arrayobj_scratch scratch(&x->ob);
            // A subarray that ends before its start comes out reversed: start 3 and end 1 need 3 -
            // 1 + 1 = 3 atoms, filled with elements 3, 2 and 1.
            atom *block = scratch.take(e - f + 1);
            if (!block)
                return;
            for (long k = e; k >= f; --k)
                block[e - k] = in->atoms[k];
            arr::set_output(out, e - f + 1, block);
        }
    });
}

void *remove_new(long start, long end)
{
    auto *x = static_cast<Remove *>(object_alloc(s_remove));
    if (!x)
        return nullptr;
    // Inlets are added from right to left, so the end's inlet 2 has to be made before the start's
    // inlet 1.
    intin(x, 2);
    intin(x, 1);
    arrayobj_setupobject(&x->ob);
    x->start = start;
    x->end = end;
    return x;
}

void remove_in1(Remove *x, long n) { x->start = n; }
void remove_in2(Remove *x, long n) { x->end = n; }

void remove_bang(Remove *x)
{
    arr::run_one_to_one(&x->ob, [x](_atomarray *in, _atomarray *out) {
        const long c = static_cast<long>(in->count);
        // A negative start passes the array through unchanged.
        if (x->start < 0 || c == 0) {
            arr::set_output(out, c, in->atoms);
            return;
        }
        const long s = x->start > c - 1 ? c - 1 : x->start;
        // An end of 0 means the start alone, and a negative end reaches back to element 0. With 5
        // elements and start 3, end 0 drops element 3, end -1 drops 0 to 3, and end 1 drops 1 to
        // 3, the limits being put in order below.
        const long t = x->end > 0 ? (x->end > c - 1 ? c - 1 : x->end) : (x->end == 0 ? s : 0);
        const long low = s < t ? s : t;
        const long high = s < t ? t : s;
        arr::set_output(out, low, in->atoms);
        // When high is the last element the count is 0, and append_output returns before reading
        // the pointer past the end.
        arr::append_output(out, c - high - 1, in->atoms + high + 1);
    });
}

void *indexmap_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<IndexMap *>(object_alloc(s_indexmap));
    if (!x)
        return nullptr;
    x->proxy = proxy_new(x, 1, nullptr);
    arrayobj_setupobject(&x->ob);
    arrayobj_atomcache_make(&x->ob, nullptr);
    // Indices are kept as typed and clamped only at the bang, because the length of the array they
    // apply to can differ each time.
    x->indices = new std::vector<long>();
    for (long i = 0; i < argc; ++i)
        x->indices->push_back(atom_getlong(argv + i));
    return x;
}

void indexmap_free(IndexMap *x)
{
    if (x->proxy)
        proxy_delete(x->proxy);
    delete x->indices;
}

// Numbers at the right inlet replace the indices; at the left inlet they are the input and run.
void indexmap_numbers(IndexMap *x, long count, atom *atoms, long kind)
{
    if (arrayobj_arrival_inlet(&x->ob) == 0) {
        // The kind is passed along, so an int, a float and a list each reach the array setup as
        // what they were.
        arrayobj_setatoms(&x->ob, nullptr, count, atoms, kind);
        return;
    }
    // An empty list keeps the current indices instead of clearing them.
    if (count == 0)
        return;
    // Resizing can move the vector's storage, so the indices are exchanged under the object's
    // lock.
    arrayobj_lock_object(&x->ob);
    x->indices->assign(count, 0);
    for (long i = 0; i < count; ++i)
        (*x->indices)[i] = atom_getlong(atoms + i);
    arrayobj_unlock_object(&x->ob);
}

void indexmap_int(IndexMap *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    indexmap_numbers(x, 1, &a, ARRAYOBJ_KIND_INT);
}

void indexmap_float(IndexMap *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    indexmap_numbers(x, 1, &a, ARRAYOBJ_KIND_FLOAT);
}

void indexmap_list(IndexMap *x, symbol *, long argc, atom *argv) { indexmap_numbers(x, argc, argv, ARRAYOBJ_KIND_LIST); }

void indexmap_bang(IndexMap *x)
{
    arr::run_one_to_one(&x->ob, [x](_atomarray *in, _atomarray *out) {
        const long c = static_cast<long>(in->count);
        const auto n = static_cast<long>(x->indices->size());
        arrayobj_scratch scratch(&x->ob);
        atom *block = c > 0 && n > 0 ? scratch.take(n) : nullptr;
        // No elements, no indices and no scratch memory all end in an emptied output.
        if (!block) {
            arr::set_output(out, 0, nullptr);
            return;
        }
        // Indices may repeat, and those out of range go to the nearest end, negative ones
        // included: for 10 20 30 the indices 2 2 -1 9 give 30 30 10 30.
        for (long k = 0; k < n; ++k)
            block[k] = in->atoms[clamp((*x->indices)[k], 0, c - 1)];
        arr::set_output(out, n, block);
    });
}

void shuffle_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in (trigger output)", "set array"}, {"scrambled array out", "reordered indexes list"}, s);
}

void shuffle_helpname(Shuffle *x, char *buffer)
{
    arr::write_helpname(gensym(x->scramble ? "array.scramble" : "array.shuffle"), buffer);
}

void subarray_assist(Subarray *x, void *, long m, long a, char *s)
{
    if (x->slice)
        arr::assist_from(m, a, {"array in", "slice extents (0-based)"}, {"sliced array out"}, s);
    else
        arr::assist_from(m, a, {"array in", "subarray extents (0-based)"}, {"subarray out"}, s);
}

void subarray_helpname(Subarray *x, char *buffer)
{
    // A box made as "array.sub" has slice 0 and so shares the help of "array.subarray".
    arr::write_helpname(gensym(x->slice ? "array.slice" : "array.subarray"), buffer);
}

void remove_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in", "remove start index (0-based, -1 = bypass)", "remove end index (0-based)"},
                     {"array out"}, s);
}

void indexmap_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in", "indices list"}, {"array out"}, s);
}

// The input procedure and the help name of a class whose aliases have their own help.
template <auto atomproc, auto helpname>
void add_input_and_helpname(vorlclass *c)
{
    class_addmethod(c, as_method(atomproc), "atomproc", AT_DIRECT, 0);
    class_addmethod(c, as_method(helpname), "helpname", AT_DIRECT, 0);
}

}  // namespace

void array_shuffle_initclass()
{
    s_shuffle = arr::op_class({"array.shuffle", as_method(shuffle_new), nullptr, sizeof(Shuffle), 2, 1,
                               as_method(shuffle_bang), as_method(shuffle_assist), AT_VARARGS},
                              add_input_and_helpname<shuffle_atomproc, shuffle_helpname>);
    // The alias shares the class and its new method, which tells the two apart by the name it is
    // given.
    class_alias(s_shuffle, gensym("array.scramble"));
}

void array_subarray_initclass()
{
    s_subarray = arr::op_class({"array.subarray", as_method(subarray_new), nullptr, sizeof(Subarray), 2, 1,
                                as_method(subarray_bang), as_method(subarray_assist), AT_VARARGS},
                               add_input_and_helpname<subarray_atomproc, subarray_helpname>);
    class_alias(s_subarray, gensym("array.sub"));
    class_alias(s_subarray, gensym("array.slice"));
}

void array_remove_initclass()
{
    s_remove = arr::op_class({"array.remove", as_method(remove_new), nullptr, sizeof(Remove), 1, 1,
                              as_method(remove_bang), as_method(remove_assist), AT_LONG_OPT, AT_LONG_OPT},
                             [](vorlclass *c) {
                                 // The numbers in "in1" and "in2" are those given to intin in
                                 // remove_new and must stay matched to them.
                                 class_addmethod(c, as_method(remove_in1), "in1", AT_LONG, 0);
                                 class_addmethod(c, as_method(remove_in2), "in2", AT_LONG, 0);
                             });
}

void array_indexmap_initclass()
{
    // Has the array setup leave out typed inputs, whose place the "int", "float" and "list"
    // methods below take; these have to look at the inlet before anything is stored.
    constexpr long own_numbers = 0x1 | 0x2 | 0x4;
    s_indexmap = arr::op_class({"array.indexmap", as_method(indexmap_new), as_method(indexmap_free), sizeof(IndexMap),
                                1, 1, as_method(indexmap_bang), as_method(indexmap_assist), AT_VARARGS},
                               [](vorlclass *c) {
                                   class_addmethod(c, as_method(indexmap_int), "int", AT_LONG, 0);
                                   class_addmethod(c, as_method(indexmap_float), "float", AT_FLOAT, 0);
                                   class_addmethod(c, as_method(indexmap_list), "list", AT_VARARGS, 0);
                               },
                               own_numbers);
}
