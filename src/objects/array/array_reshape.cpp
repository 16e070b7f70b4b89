// array_reshape.cpp: the "array." classes that reshape one or two arrays into arrays: "array.concat",
// "array.rotate", "array.reverse", "array.split" and "array.thin", and "array.length", which counts.
#include <algorithm>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_ops.h"
#include "vorl/fuzzy_floatcmp.h"
#include "vorl/oldstyle.h"
#include "vorl/outlet.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

constexpr long in_left = 0;
constexpr long in_right = 1;
constexpr long out_first = arrayobj_max_ports;
constexpr long out_second = arrayobj_max_ports + 1;

struct Plain {
    object ob;
};

// An operation object with one long setting on an int inlet (positions, split point).
struct Positioned {
    object ob;
    long n;
};

struct Length {
    object ob;
    outlet *out;
};

vorlclass *s_concat = nullptr;
vorlclass *s_rotate = nullptr;
vorlclass *s_reverse = nullptr;
vorlclass *s_length = nullptr;
vorlclass *s_split = nullptr;
vorlclass *s_thin = nullptr;

// With a scratch cache for the operations that need one.
void *plain_new(vorlclass *c, bool scratch)
{
    auto *x = static_cast<Plain *>(object_alloc(c));
    if (!x)
        return nullptr;
    arrayobj_setupobject(&x->ob);
    if (scratch)
        arrayobj_atomcache_make(&x->ob, nullptr);
    return x;
}

void *positioned_new(vorlclass *c, long n)
{
    auto *x = static_cast<Positioned *>(object_alloc(c));
    if (!x)
        return nullptr;
    intin(x, 1);
    arrayobj_setupobject(&x->ob);
    x->n = n;
    return x;
}

void positioned_in1(Positioned *x, long n) { x->n = n; }

void concat_bang(Plain *x)
{
    arrayobj_run(&x->ob, [](arrayobj_lockhandle &h) {
        _atomarray *out = h.arrays[out_first];
        if (!out)
            return;
        atomarray_dispose_nolock(out);
        for (long side : {in_left, in_right})
            if (_atomarray *in = h.arrays[side])
                arr::append_output(out, static_cast<long>(in->count), in->atoms);
    });
}

void rotate_bang(Positioned *x)
{
    const long n = x->n;
    arrayobj_run(&x->ob, [n](arrayobj_lockhandle &h) {
        _atomarray *in = h.arrays[in_left];
        _atomarray *out = h.arrays[out_first];
        if (!in || !out)
            return;
        const long c = static_cast<long>(in->count);
        atomarray_dispose_nolock(out);
        if (c == 0)
            return;
        const long r = n % c;  // the sign of n
        const long head = r > 0 ? c - r : -r;  // where the output starts in the input
        arr::append_output(out, c - head, in->atoms + head);
        arr::append_output(out, head, in->atoms);
    });
}

// The elements go straight into the output from the last to the first: a scratch block would only
// add a copy of every element on every run.
void reverse_bang(Plain *x)
{
    arrayobj_run(&x->ob, [](arrayobj_lockhandle &h) {
        const _atomarray *in = h.arrays[in_left];
        _atomarray *out = h.arrays[out_first];
        if (!in || !out)
            return;
        const long c = static_cast<long>(in->count);
        if (atomarray_realloc_nolock(out, c, 1, 0) != VORL_ERR_NONE)
            return;
        // One pass: each element is copied and, when it holds a value, retained for the output.
        for (long i = 0; i < c; ++i) {
            const atom &e = in->atoms[c - 1 - i];
            out->atoms[i] = e;
            if (e.type == AT_OBJECT && e.value.obj) [[unlikely]]
                arrayobj_retain_atoms(1, &e);
        }
    });
}

void split_bang(Positioned *x)
{
    const long n = x->n;
    arrayobj_run(&x->ob, [n](arrayobj_lockhandle &h) {
        _atomarray *in = h.arrays[in_left];
        if (!in)
            return;
        const long c = static_cast<long>(in->count);
        const long p = n < 0 ? 0 : (n > c ? c : n);
        arr::set_output(h.arrays[out_first], p, in->atoms);
        arr::set_output(h.arrays[out_second], c - p, in->atoms + p);
    });
}

void length_bang(Length *x)
{
    long count = 0;
    arrayobj_run(&x->ob, [&count](arrayobj_lockhandle &h) {
        if (_atomarray *in = h.arrays[in_left])
            count = static_cast<long>(in->count);
    });
    outlet_int(x->out, count);
}

void length_clear(Length *x)
{
    arrayobj_lock_object(&x->ob);
    if (arrayobj_inlet *in = arrayobj_getinlet(&x->ob, 0))
        atomarray_dispose(in->array);
    arrayobj_unlock_object(&x->ob);
}

// Whether two prepared elements count as one: same type and value, floats within 1e-6.
bool same_element(const atom &a, const atom &b)
{
    if (a.type != b.type)
        return false;
    if (a.type == AT_FLOAT)
        return a.value.floatval == b.value.floatval || fuzzy_floatcmp(a.value.floatval, b.value.floatval, 1e-6);
    return a.value.longval == b.value.longval;
}

// The elements are prepared with holders, thinned in place, and the references the holders took are
// dropped once the output has returned: the thinned array's reference symbols resolve while it
// leaves, and the nested values go with the input that holds them.
void thin_bang(Plain *x)
{
    arrayobj_scratch scratch(&x->ob);
    atom *block = nullptr;
    long c = 0;
    arrayobj_run(&x->ob, [&](arrayobj_lockhandle &h) {
        _atomarray *in = h.arrays[in_left];
        _atomarray *out = h.arrays[out_first];
        if (!in || !out)
            return;
        if (in->count > 0 && !(block = scratch.take(2 * static_cast<long>(in->count))))
            return;
        c = static_cast<long>(in->count);
        if (c > 0)
            arr::prepare_held(in, block);
        long n = 0;
        for (long i = 0; i < c; ++i)
            if (std::none_of(block, block + n, [&](const atom &k) { return same_element(k, block[i]); }))
                block[n++] = block[i];
        arr::set_output(out, n, block);
    });
    arr::release_held(block, c);
}

void *concat_new() { return plain_new(s_concat, false); }
void *reverse_new() { return plain_new(s_reverse, false); }
void *thin_new() { return plain_new(s_thin, true); }
void *rotate_new(long n) { return positioned_new(s_rotate, n); }
void *split_new(long n) { return positioned_new(s_split, n); }

void *length_new()
{
    auto *x = static_cast<Length *>(object_alloc(s_length));
    if (!x)
        return nullptr;
    arrayobj_setupobject(&x->ob);
    x->out = outlet_new(x, nullptr);
    return x;
}

void concat_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"left array in will be concatenated with the right array", "set right array"},
                     {"array out"}, s);
}
void rotate_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array to rotate", "positions to rotate (negative to rotate left)"}, {"array out"}, s);
}
void reverse_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in"}, {"reversed array out"}, s);
}
void length_assist(object *, void *, long m, long a, char *s) { arr::assist_from(m, a, {"array in"}, {"length out"}, s); }
void split_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"position in array to split", "position in array to split"},
                     {"array < of split point", "array >= of split point"}, s);
}
void thin_assist(object *, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {"array in"}, {"thinned array out"}, s);
}

}  // namespace

void array_concat_initclass()
{
    s_concat = arr::op_class({"array.concat", as_method(concat_new), nullptr, sizeof(Plain), 2, 1,
                              as_method(concat_bang), as_method(concat_assist), 0});
}

void array_rotate_initclass()
{
    s_rotate = arr::op_class({"array.rotate", as_method(rotate_new), nullptr, sizeof(Positioned), 1, 1,
                              as_method(rotate_bang), as_method(rotate_assist), AT_LONG_OPT},
                             [](vorlclass *c) { class_addmethod(c, as_method(positioned_in1), "in1", AT_LONG, 0); });
}

void array_reverse_initclass()
{
    s_reverse = arr::op_class({"array.reverse", as_method(reverse_new), nullptr, sizeof(Plain), 1, 1,
                               as_method(reverse_bang), as_method(reverse_assist), 0});
}

void array_length_initclass()
{
    s_length = arr::op_class({"array.length", as_method(length_new), nullptr, sizeof(Length), 1, 0,
                              as_method(length_bang), as_method(length_assist), 0},
                             [](vorlclass *c) { class_addmethod(c, as_method(length_clear), "clear", 0); });
}

void array_split_initclass()
{
    s_split = arr::op_class({"array.split", as_method(split_new), nullptr, sizeof(Positioned), 1, 2,
                             as_method(split_bang), as_method(split_assist), AT_LONG_OPT},
                            [](vorlclass *c) { class_addmethod(c, as_method(positioned_in1), "in1", AT_LONG_OPT, 0); });
}

void array_thin_initclass()
{
    s_thin = arr::op_class({"array.thin", as_method(thin_new), nullptr, sizeof(Plain), 1, 1, as_method(thin_bang),
                            as_method(thin_assist), 0});
}
