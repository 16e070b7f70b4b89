// array_nesting.cpp: the "array." classes that change how deep an array's elements lie: "array.wrap"
// nests its input one level deeper, "array.flatten" lifts nested elements out, and "array.insert"
// puts the elements of one array into another at a position.
#include <cstddef>
#include <cstdint>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_ops.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

// Rebuilds input arrays with more or less nesting, or with other elements put in between. Wrapping
// happens as input arrives, in wrap_atomproc, so wrap_bang only copies; flattening and inserting
// happen at the bang, steered by the mode or position kept in the object. Output is filled through
// set_output and append_output, which retain held objects for the output array. The init functions
// set the class pointers that the new methods allocate from, so they have to run before a box is
// made.
constexpr long in_array = 0;
constexpr long in_inserted = 1;
// Output arrays come after the input slots in the lock handle, so the array of outlet 0 sits at
// this index.
constexpr long out_first = arrayobj_max_ports;

// Nesting deeper than this is not walked: the walk recurses once a level.
constexpr long deepest_flattened = 256;

struct Wrap {
    object ob;
};

struct Flatten {
    object ob;
    long mode;  // 0 lifts every level, 1 one level
};

struct Insert {
    object ob;
    long position;
};

vorlclass *s_wrap = nullptr;
vorlclass *s_flatten = nullptr;
vorlclass *s_insert = nullptr;

void *wrap_new()
{
    auto *x = static_cast<Wrap *>(object_alloc(s_wrap));
    if (x)
        arrayobj_setupobject(&x->ob);
    return x;
}

// The input becomes one element: a new array owning deep copies of what arrived.
long wrap_atomproc(Wrap *x, long count, atom *atoms, long kind)
{
    _atomarray *inner = atomarray_newflags(0, nullptr, ATOMARRAY_FLAG_FREECHILDREN);
    if (!inner)
        return 0;
    // The inner array frees its children, so it needs copies of its own: sharing the incoming
    // objects would free them under whoever else holds them.
    atomarray_setatoms_clone(inner, count, atoms);
    atom element;
    atom_setobj(&element, inner);
    return arrayobj_atomproc_default_impl(&x->ob, 1, &element, kind, 0);
}

void wrap_bang(Wrap *x)
{
    arr::run_one_to_one(&x->ob, [](_atomarray *in, _atomarray *out) {
        arr::set_output(out, static_cast<long>(in->count), in->atoms);
    });
}

void *flatten_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Flatten *>(object_alloc(s_flatten));
    if (!x)
        return nullptr;
    arrayobj_setupobject(&x->ob);
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

// Appends the elements in order, walking nested arrays (all of them in mode 0, those of the top
// level in mode 1); false when an array lay too deep to walk, which is then appended as it is.
bool walk(_atomarray *out, const _atomarray *in, long depth, long mode)
{
    bool whole = true;
    for (int64_t i = 0; i < in->count; ++i) {
        const atom &a = in->atoms[i];
        // For 1 [2 [3]] mode 0 gives 1 2 3. Mode 1 opens arrays at depth 0 only and gives 1 2 [3];
        // the inner array then counts as a plain element, not as one that lay too deep.
        const bool nested = atomisatomarray(&a) && !(mode == 1 && depth >= 1);
        // The recursive call stands to the left of && so that it runs even when whole is already
        // false; the other way round, the elements of later nested arrays would be lost.
        if (nested && depth < deepest_flattened)
            whole = walk(out, reinterpret_cast<const _atomarray *>(a.value.obj), depth + 1, mode) && whole;
        else {
            whole = whole && !nested;
            arr::append_output(out, 1, &a);
        }
    }
    return whole;
}

void flatten_bang(Flatten *x)
{
    // Stays true when the lambda is not called, as when the input or the output is missing, so no
    // error is posted then.
    bool whole = true;
    const long mode = x->mode;
    arr::run_one_to_one(&x->ob, [&whole, mode](_atomarray *in, _atomarray *out) {
        // walk only appends, so what the previous bang left in the output has to go first.
        atomarray_dispose_nolock(out);
        whole = walk(out, in, 0, mode);
    });
    if (!whole)
        object_error(&x->ob, "arrays nested deeper than %ld levels are left unflattened", deepest_flattened);
}

void *insert_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<Insert *>(object_alloc(s_insert));
    if (!x)
        return nullptr;
    // Inlet 2 lies to the right of the array inlets 0 and 1, and its numbers arrive at the "in2"
    // method.
    intin(x, 2);
    arrayobj_setupobject(&x->ob);
    x->position = argc > 0 ? atom_getlong(argv) : 0;
    return x;
}

// Sets the position for the next bang without running one.
void insert_in2(Insert *x, long n) { x->position = n; }

void insert_bang(Insert *x)
{
    // Copied into the lambda, so a number arriving at "in2" meanwhile does not move this
    // insertion.
    const long position = x->position;
    arrayobj_run(&x->ob, [position](arrayobj_lockhandle &h) {
        _atomarray *in = h.arrays[in_array];
        _atomarray *inserted = h.arrays[in_inserted];
        _atomarray *out = h.arrays[out_first];
        if (!in || !inserted || !out)
            return;
        const long e = static_cast<long>(in->count);
        // Negative positions count from behind the last element: with 3 elements -1 becomes 3, the
        // end, and -4 becomes 0, the front. The clamp on the next line brings 9 down to 3 and -9,
        // which gives -5, up to 0.
        long c = position < 0 ? position + e + 1 : position;
        c = c < 0 ? 0 : (c > e ? e : c);
        // With c in 0..e, the pieces before and after the insertion stay inside the input. Either
        // may be empty: set_output still clears the output for a count of 0, and append_output
        // ignores it.
        arr::set_output(out, c, in->atoms);
        arr::append_output(out, static_cast<long>(inserted->count), inserted->atoms);
        arr::append_output(out, e - c, in->atoms + c);
    });
}

void wrap_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in"}, {"wrapped array out"}, s);
}
void flatten_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in"}, {"flattened array out"}, s);
}
void insert_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in", "array in (to insert)", "position in array to insert"}, {"array out"}, s);
}

}  // namespace

void array_wrap_initclass()
{
    s_wrap = arr::op_class({"array.wrap", as_method(wrap_new), nullptr, sizeof(Wrap), 1, 1, as_method(wrap_bang),
                            as_method(wrap_assist), 0},
                           [](vorlclass *c) { class_addmethod(c, as_method(wrap_atomproc), "atomproc", AT_DIRECT, 0); });
}

void array_flatten_initclass()
{
    s_flatten = arr::op_class({"array.flatten", as_method(flatten_new), nullptr, sizeof(Flatten), 1, 1,
                               as_method(flatten_bang), as_method(flatten_assist), AT_VARARGS},
                              [](vorlclass *c) {
                                  // The order of the names carries the meaning: index 0 is the
                                  // recursive walk and 1 the single level that walk tests for, so
                                  // the two must change together.
                                  object *mode = arr::add_enum_attr(
                                      c, "mode", offsetof(Flatten, mode), "Flatten Mode",
                                      "\"Recursive Sequential\" \"Simple Sequential\"");
                                  attr_addfilter_clip(mode, 0, 1, 1, 1);
                              });
}

void array_insert_initclass()
{
    s_insert = arr::op_class({"array.insert", as_method(insert_new), nullptr, sizeof(Insert), 2, 1,
                              as_method(insert_bang), as_method(insert_assist), AT_VARARGS},
                             [](vorlclass *c) { class_addmethod(c, as_method(insert_in2), "in2", AT_LONG, 0); });
}
