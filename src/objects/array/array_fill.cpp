// array_fill.cpp: "array.fill", which stretches or repeats its source array to a given length, and
// its alias "array.random", which fills an array of a given length with random numbers from its
// range, drawn from the object's own xoshiro256+ generator (in urn mode without repeats, in time
// linear in the length).
#include <climits>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "kernel/atoms/atom_number.h"
#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_nolock.h"
#include "objects/array/array_fillmode.h"
#include "objects/array/array_ops.h"
#include "objects/random/random.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
namespace arr = vorl::arrayobj;

constexpr long in_source = 0;
constexpr long out_made = arrayobj_max_ports;

// Longer arrays are refused: a length is easily mistyped, and each element takes memory at once.
constexpr long longest = 1L << 24;

struct Fill {
    object ob;
    long length;  // L, never negative
    long mode;
    xoshiro256_state state;
    long seed;  // the seed in use (random)
    char urn;
    char random;
};

vorlclass *s_fill = nullptr;

symbol *sym_seed() { static symbol *const s = gensym("seed"); return s; }
symbol *sym_range() { static symbol *const s = gensym("range"); return s; }
symbol *sym_urn() { static symbol *const s = gensym("urn"); return s; }
symbol *sym_mode() { static symbol *const s = gensym("mode"); return s; }

void set_length(Fill *x, long n)
{
    if (n > longest) {
        object_error(&x->ob, "length %ld refused: at most %ld elements", n, longest);
        return;
    }
    x->length = n < 0 ? 0 : n;
}

void reseed(Fill *x, long requested)
{
    x->seed = static_cast<long>(random_seed_in_use(requested));
    random_xoshiro256_seed(static_cast<uint64_t>(x->seed), &x->state);
}

long seed_set(Fill *x, void *, long ac, atom *av)
{
    reseed(x, ac > 0 && av ? atom_getlong(av) : 0);
    return 0;
}

bool numeric(const atom &a) { return a.type == AT_LONG || a.type == AT_FLOAT; }

// The range one number stands for: from it to 0 below 0, from 0 to it above 0 (or NaN); false for
// 0 and for anything not a number, which stand for no range.
bool range_of_one(const atom &v, atom bounds[2])
{
    const double d = numeric(v) ? atom_getfloat(&v) : 0.0;
    if (d == 0)
        return false;
    atom zero;
    atom_setlong(&zero, 0);
    bounds[0] = d < 0 ? v : zero;
    bounds[1] = d < 0 ? zero : v;
    return true;
}

// The default range: the integers 0 and 1.
void default_range(atom bounds[2])
{
    atom_setlong(&bounds[0], 0);
    atom_setlong(&bounds[1], 1);
}

// The two atoms a range array stands for (its first two atoms in order, or what one number means),
// writing lo + 1 over an upper bound equal to the lower one.
void get_range(_atomarray *range, atom bounds[2])
{
    const long count = static_cast<long>(range->count);
    atom *r = range->atoms;
    if (count >= 2) {
        const double lo = numeric(r[0]) ? atom_getfloat(&r[0]) : 0.0;
        const double hi = numeric(r[1]) ? atom_getfloat(&r[1]) : 0.0;
        if (lo == hi) {
            const long low = vorl::truncate_to_long(lo);
            atom_setlong(&r[1], low < LONG_MAX ? low + 1 : low);
        }
        bounds[0] = lo > hi ? r[1] : r[0];
        bounds[1] = lo > hi ? r[0] : r[1];
    } else if (count != 1 || !range_of_one(r[0], bounds)) {
        default_range(bounds);
    }
}

// The range stored: the first two atoms given, or what one number means, or 0 1.
long range_set(Fill *x, void *, long ac, atom *av)
{
    atom stored[2];
    if (ac >= 2 && av) {
        stored[0] = av[0];
        stored[1] = av[1];
    } else if (ac != 1 || !av || !range_of_one(av[0], stored)) {
        default_range(stored);
    }
    arrayobj_lock_object(&x->ob);
    if (arrayobj_inlet *in = arrayobj_getinlet(&x->ob, in_source))
        atomarray_setatoms(in->array, 2, stored);
    arrayobj_unlock_object(&x->ob);
    return 0;
}

long range_get(Fill *x, void *, long *ac, atom **av)
{
    char allocated = 0;
    if (atom_alloc_array(2, ac, av, &allocated) != 0)
        return VORL_ERR_OUT_OF_MEM;
    *ac = 2;
    arrayobj_lock_object(&x->ob);
    arrayobj_inlet *in = arrayobj_getinlet(&x->ob, in_source);
    if (in && in->array) {
        atomarray_wrlock(in->array);
        get_range(in->array, *av);
        atomarray_wrunlock(in->array);
    }
    arrayobj_unlock_object(&x->ob);
    return 0;
}

void *fill_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<Fill *>(object_alloc(s_fill));
    if (!x)
        return nullptr;
    x->random = name == gensym("array.random");
    intin(x, 1);
    arrayobj_setupobject(&x->ob);
    arrayobj_atomcache_make(&x->ob, nullptr);
    for (symbol *attr : {sym_seed(), sym_range(), sym_urn(), sym_mode()}) {
        const bool hidden = x->random == (attr == sym_mode());
        object_attr_setdisabled(x, attr, hidden);
        object_attr_setinvisible(x, attr, hidden);
    }
    const long args = attr_args_offset(static_cast<short>(argc), argv);
    if (args > 0) {
        set_length(x, atom_getlong(argv));
        if (x->random) {
            range_set(x, nullptr, args - 1, argv + 1);
        } else if (arrayobj_inlet *in = arrayobj_getinlet(&x->ob, in_source)) {
            atom zero;
            atom_setlong(&zero, 0);
            if (args > 1)
                atomarray_setatoms(in->array, args - 1, argv + 1);
            else
                atomarray_setatoms(in->array, 1, &zero);
        }
    }
    attr_args_process(x, static_cast<short>(argc), argv);
    if (x->random && x->seed == 0)
        reseed(x, 0);
    return x;
}

void fill_from_source(const Fill *x, const _atomarray *source, atom *made)
{
    const long count = static_cast<long>(source->count);
    const long n = x->length;
    const atom *atoms = source->atoms;
    bool integer = true;
    for (long i = 0; i < count; ++i)
        integer = integer && atoms[i].type != AT_FLOAT;
    for (long i = 0; i < n; ++i) {
        if (x->mode == arr::fill_interpolate)
            made[i] = arr::interpolated_element(atoms, count, n, i, integer);
        else
            made[i] = i < count ? atoms[i] : arr::repeated_element(atoms, count, i, x->mode);
    }
}

// The urn: the values of a span drawn without putting them back, each draw in constant time, by
// shuffling the span as it goes (Fisher and Yates's way). The span is kept as the places that differ
// from the identity, so that a wide span costs only what has been drawn from it; when every value has
// been drawn, the urn is full again.
class Urn {
public:
    explicit Urn(uint64_t span) : span_(span) {}

    // The next value of the run, from 0 up to the span, uniformly among those not yet drawn.
    uint64_t draw(xoshiro256_state *state)
    {
        if (drawn_ == span_) {
            moved_.clear();
            drawn_ = 0;
        }
        const uint64_t pick = drawn_ + random_xoshiro256_nextint(state) % (span_ - drawn_);
        const uint64_t value = at(pick);
        // The value at the front of what is left takes the place of the one drawn.
        if (pick != drawn_)
            moved_[pick] = at(drawn_);
        moved_.erase(drawn_);
        ++drawn_;
        return value;
    }

private:
    uint64_t at(uint64_t place) const
    {
        const auto found = moved_.find(place);
        return found == moved_.end() ? place : found->second;
    }

    uint64_t span_;
    uint64_t drawn_ = 0;
    std::unordered_map<uint64_t, uint64_t> moved_;
};

void fill_random(Fill *x, _atomarray *range, atom *made)
{
    const long n = x->length;
    const bool floats = (range->count > 0 && range->atoms[0].type == AT_FLOAT) ||
                        (range->count > 1 && range->atoms[1].type == AT_FLOAT);
    atom bounds[2];
    get_range(range, bounds);
    if (floats) {
        const double lo = numeric(bounds[0]) ? atom_getfloat(&bounds[0]) : 0.0;
        const double hi = numeric(bounds[1]) ? atom_getfloat(&bounds[1]) : 0.0;
        for (long i = 0; i < n; ++i)
            atom_setfloat(&made[i], lo + random_xoshiro256_nextdouble_unipolar(&x->state) * (hi - lo));
        return;
    }
    const long lo = numeric(bounds[0]) ? atom_getlong(&bounds[0]) : 0;
    const long hi = numeric(bounds[1]) ? atom_getlong(&bounds[1]) : 0;
    // The span in unsigned arithmetic, so that bounds far apart do not overflow.
    const uint64_t span = hi > lo ? static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) : 1;
    const auto value_at = [lo](uint64_t offset) { return static_cast<long>(static_cast<uint64_t>(lo) + offset); };
    if (x->urn) {
        Urn urn(span);
        for (long i = 0; i < n; ++i)
            atom_setlong(&made[i], value_at(urn.draw(&x->state)));
        return;
    }
    for (long i = 0; i < n; ++i)
        atom_setlong(&made[i], value_at(random_xoshiro256_nextint(&x->state) % span));
}

void fill_bang(Fill *x)
{
    arrayobj_scratch scratch(&x->ob);
    arrayobj_run(&x->ob, [x, &scratch](arrayobj_lockhandle &h) {
        _atomarray *source = h.arrays[in_source];
        _atomarray *out = h.arrays[out_made];
        if (!source || !out)
            return;
        atomarray_dispose_nolock(out);
        const bool known = x->random || (x->mode >= arr::fill_repeat && x->mode <= arr::fill_interpolate);
        if (x->length == 0 || !known)
            return;
        atom *made = scratch.take(x->length);
        if (!made)
            return;
        if (x->random)
            fill_random(x, source, made);
        else
            fill_from_source(x, source, made);
        arr::append_output(out, x->length, made);
    });
}

void fill_in1(Fill *x, long n) { set_length(x, n); }

void fill_helpname(Fill *x, char *buffer)
{
    arr::write_helpname(gensym(x->random ? "array.random" : "array.fill"), buffer);
}

void fill_assist(Fill *x, void *, long m, long a, char *s)
{
    arr::assist_from(m, a, {x->random ? "range in (array)" : "array in", "new array length"}, {"filled array"}, s);
}

void add_attributes(vorlclass *c)
{
    arr::add_fillmode_attr(c, "mode", offsetof(Fill, mode));
    auto *seed = static_cast<object *>(
        attr_offset_new("seed", _common_symbols->s_long, 0, nullptr, as_method(seed_set), offsetof(Fill, seed)));
    class_addattr(c, seed);
    class_attr_addattr_format(c, "seed", "label", _common_symbols->s_symbol, 0, "s", gensym("Random Seed"));
    class_addattr(c, static_cast<object *>(attribute_new("range", _common_symbols->s_atom, 0, as_method(range_get),
                                                         as_method(range_set))));
    class_attr_addattr_parse(c, "range", "default", _common_symbols->s_atom, 0, "0 1");
    class_attr_addattr_format(c, "range", "label", _common_symbols->s_symbol, 0, "s",
                              gensym("Range of Generated Values"));
    arr::add_attr(c, "urn", _common_symbols->s_char, offsetof(Fill, urn), "0", "onoff", "Urn Mode");
}

}  // namespace

void array_fill_initclass()
{
    s_fill = arr::op_class({"array.fill", as_method(fill_new), nullptr, sizeof(Fill), 1, 1, as_method(fill_bang),
                            as_method(fill_assist), AT_VARARGS},
                           [](vorlclass *c) {
                               class_addmethod(c, as_method(fill_in1), "in1", AT_LONG, 0);
                               class_addmethod(c, as_method(fill_helpname), "helpname", AT_DIRECT, 0);
                               add_attributes(c);
                           });
    class_alias(s_fill, gensym("array.random"));
}
