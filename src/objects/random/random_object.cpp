// random_object.cpp: the "random" box. Each object keeps its own xoshiro256+ state, seeded from its
// "seed" (the clock when the seed is 0, the value used being kept so it reads back), draws integers in
// its range or, with "floatoutput", floats; "classic" draws integers from the kernel's shared generator
// instead. A "cycle" length restarts the same sequence after that many integer draws.
#include "objects/random/random.h"

#include <cstddef>
#include <cstdint>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/proxy.h"
#include "vorl/random.h"
#include "vorl/strutil.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

struct t_random {
    object ob;
    xoshiro256_state state;
    char classic;
    char floatoutput;
    atom low;
    atom high;
    void *proxy;
    int64_t inlet_number;
    int64_t seed;
    int64_t cycle;
    int64_t drawn;
    outlet *out;
};

vorlclass *g_random_class = nullptr;

symbol *range_name()
{
    static symbol *const name = gensym("range");
    return name;
}

// Seeds the object's own generator and, from the seed's low 32 bits, the shared classic one.
void reseed(t_random *x, int64_t requested)
{
    x->seed = random_seed_in_use(requested);
    random_xoshiro256_seed(static_cast<uint64_t>(x->seed), &x->state);
    rand_setseed(static_cast<int>(static_cast<uint32_t>(x->seed)));
}

// One integer draw, never negative, from the generator "bang" uses.
int64_t draw_integer(t_random *x)
{
    if (x->classic)
        return rerand();
    return static_cast<int64_t>(random_xoshiro256_nextint(&x->state));
}

// Counts an integer draw; the count reaching (or, after the cycle was shortened below it, passing) the
// cycle length starts the sequence again.
void count_draw(t_random *x)
{
    if (x->cycle <= 0)
        return;
    if (++x->drawn >= x->cycle) {
        reseed(x, x->seed);
        x->drawn = 0;
    }
}

// low + (c remainder width) with the arithmetic wrapping rather than overflowing at the ends of the
// 64-bit range; the width is high - low, or 1 for equal bounds.
int64_t in_range(int64_t c, int64_t low, int64_t high)
{
    auto width = static_cast<int64_t>(static_cast<uint64_t>(high) - static_cast<uint64_t>(low));
    if (width == 0)
        width = 1;
    return static_cast<int64_t>(static_cast<uint64_t>(low) + static_cast<uint64_t>(c % width));
}

void random_bang(t_random *x)
{
    if (x->floatoutput) {
        const double u = random_xoshiro256_nextdouble_unipolar(&x->state);
        const double low = atom_getfloat(&x->low);
        outlet_float(x->out, (atom_getfloat(&x->high) - low) * u + low);
        return;
    }
    const int64_t c = draw_integer(x);
    count_draw(x);
    outlet_int(x->out, in_range(c, atom_getlong(&x->low), atom_getlong(&x->high)));
}

// A number in the right inlet: the range from 0 to it (the bounds given by the caller); ignored in the
// left inlet.
void set_range_from_right(t_random *x, const atom (&bounds)[2])
{
    if (proxy_getinlet(&x->ob) != 1)
        return;
    x->low = bounds[0];
    x->high = bounds[1];
    object_attr_touch(x, range_name());
}

void random_int(t_random *x, int64_t n)
{
    atom bounds[2];
    atom_setlong(bounds, 0);
    atom_setlong(bounds + 1, n < 2 ? 1 : n);
    set_range_from_right(x, bounds);
}

void random_float(t_random *x, double f)
{
    atom bounds[2];
    atom_setfloat(bounds, 0.);
    atom_setfloat(bounds + 1, f <= 0. ? 1. : f);
    set_range_from_right(x, bounds);
}

void random_list(t_random *x, symbol *, long argc, atom *argv)
{
    if (proxy_getinlet(&x->ob) == 1 && argc >= 2)
        object_attr_setvalueof(x, range_name(), argc, argv);
}

// "reset" n: the next value is value n + 1 of the cycle; only within a set cycle.
void random_reset(t_random *x, int64_t n)
{
    if (n < 0 || n >= x->cycle)
        return;
    x->drawn = n;
    reseed(x, x->seed);
    for (int64_t i = 0; i < n; ++i) {
        if (x->floatoutput)
            random_xoshiro256_nextdouble_unipolar(&x->state);
        else
            draw_integer(x);
    }
}

long range_get(t_random *x, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc_array(2, ac, av, &alloc) != 0)
        return -4;
    *ac = 2;
    if (x->floatoutput) {
        atom_setfloat(*av, atom_getfloat(&x->low));
        atom_setfloat(*av + 1, atom_getfloat(&x->high));
        return 0;
    }
    const int64_t low = atom_getlong(&x->low);
    const int64_t high = atom_getlong(&x->high);
    atom_setlong(*av, low);
    atom_setlong(*av + 1, low == high ? high + 1 : high);
    return 0;
}

// The smaller of the first two atoms (compared as floats) becomes the low bound; a tie keeps the order.
long range_set(t_random *x, void *, long ac, atom *av)
{
    if (ac < 2 || !av)
        return -1;
    if (atom_getfloat(av + 1) < atom_getfloat(av)) {
        x->low = av[1];
        x->high = av[0];
    } else {
        x->low = av[0];
        x->high = av[1];
    }
    return 0;
}

long seed_set(t_random *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    reseed(x, atom_getlong(av));
    return 0;
}

long cycle_set(t_random *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    const int64_t n = atom_getlong(av);
    if (n <= 0) {
        x->cycle = 0;
        x->drawn = 0;
        return 0;
    }
    if (x->cycle == 0 || n >= x->drawn) {
        reseed(x, x->seed);
        x->drawn = 0;
    }
    x->cycle = n;
    return 0;
}

void random_assist(t_random *, void *, long io, long n, char *text)
{
    const char *said = " Random Number Output";
    if (io == vorl::objects::assist_inlet)
        said = n == 0 ? " Causes Random Number Output" : " Set the Random Number Range";
    strncpy_zero(text, said, vorl::objects::assist_size);
}

void *random_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_random *>(object_alloc(g_random_class));
    if (!x)
        return nullptr;
    const long leading = attr_args_offset(static_cast<short>(argc), argv);
    x->seed = 0;
    x->cycle = 0;
    x->drawn = 0;
    x->out = outlet_new(x, nullptr);
    x->proxy = proxy_new(x, 1, &x->inlet_number);
    int64_t seed_request = 0;
    atom_setlong(&x->high, 1);
    if (leading >= 1) {
        const bool is_float = argv[0].type == AT_FLOAT;
        if ((argv[0].type == AT_LONG || is_float) && atom_getfloat(argv) != 0.)
            x->high = argv[0];
        else if (is_float)
            atom_setfloat(&x->high, 1.);
        if (leading >= 2)
            seed_request = atom_getlong(argv + 1);
    }
    atom_setlong(&x->low, 0);
    x->floatoutput = 0;
    // Seeded before the attribute arguments, so that a "cycle" among them restarts from the requested
    // seed rather than from a clock seed that would then shadow the request; a "seed" among them wins.
    reseed(x, seed_request);
    attr_args_process(x, static_cast<short>(argc), argv);
    if (x->low.type == AT_FLOAT || x->high.type == AT_FLOAT)
        x->floatoutput = 1;
    return x;
}

void random_free(t_random *x)
{
    if (x->proxy)
        object_free(x->proxy);
}

void add_label(vorlclass *c, const char *name, const char *label, const char *default_value)
{
    symbol *const s_symbol = _common_symbols->s_symbol;
    class_attr_addattr_format(c, name, "label", s_symbol, 0, "s", gensym_tr(label));
    class_attr_addattr_parse(c, name, "default", s_symbol, 0, default_value);
}

void add_attributes(vorlclass *c)
{
    using vorl::as_method;
    const auto *cs = _common_symbols;
    class_addattr(c, static_cast<object *>(
                         attr_offset_new("classic", cs->s_char, 0, nullptr, nullptr, offsetof(t_random, classic))));
    class_attr_addattr_parse(c, "classic", "style", cs->s_symbol, 0, "onoff");
    add_label(c, "classic", "Use Bad Old Random Number Generator", "0");
    class_addattr(c, static_cast<object *>(attr_offset_new("floatoutput", cs->s_char, 0, nullptr, nullptr,
                                                           offsetof(t_random, floatoutput))));
    class_attr_addattr_parse(c, "floatoutput", "style", cs->s_symbol, 0, "onoff");
    add_label(c, "floatoutput", "Generate Floating-Point Values", "0");
    class_addattr(c, static_cast<object *>(
                         attribute_new("range", cs->s_atom, 0, as_method(range_get), as_method(range_set))));
    add_label(c, "range", "Range of Generated Values", "0 1");
    class_addattr(c, static_cast<object *>(attr_offset_new("seed", gensym("atom_long"), 0, nullptr,
                                                           as_method(seed_set), offsetof(t_random, seed))));
    add_label(c, "seed", "Random Seed", "0");
    class_addattr(c, static_cast<object *>(attr_offset_new("cycle", gensym("atom_long"), 0, nullptr,
                                                           as_method(cycle_set), offsetof(t_random, cycle))));
    add_label(c, "cycle", "Reset Cycle Length", "0");
}

vorlclass *make_random_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("random", as_method(random_new), as_method(random_free), sizeof(t_random), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(random_bang), "bang", 0);
    class_addmethod(c, as_method(random_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(random_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(random_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(random_reset), "reset", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(random_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    add_attributes(c);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

int64_t random_seed_in_use(int64_t requested)
{
    if (requested != 0)
        return requested;
    const auto micros = static_cast<int64_t>(steadyclock_gettime() * 1000.0);
    return micros != 0 ? micros : 1;
}

void random_initclass()
{
    static vorlclass *const made = make_random_class();
    g_random_class = made;
}
