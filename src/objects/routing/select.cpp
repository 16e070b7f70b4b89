// select.cpp: the "select" box (alias "sel"), which compares a number or symbol with its values and
// bangs the outlet of the first that matches; what matches none leaves the rightmost outlet. Integers
// and floats meet by truncation, exactly, or (with "matchfloat") as doubles within the "fuzzy"
// tolerance. A box made without atoms, or given a number at a right inlet, matches loosely: a float
// value then also matches what truncates to the same integer.
#include <cstddef>
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/routing/routing.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/fuzzy_floatcmp.h"
#include "vorl/message.h"
#include "vorl/proxy.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"

namespace {

using vorl::objects::truncated;

// The tolerance that "@fuzzy epsilon" selects.
constexpr double kEpsilon = 1e-6;

// The values, outs and proxies are parallel blocks of count elements: value i bangs outs[i] and is
// replaced through inlet i + 1. The object owns all three blocks, and select_free releases them.
struct t_select {
    object ob;
    outlet *reject;
    atom *values;
    outlet **outs;
    void **proxies;
    long count;
    int64_t inlet_number;
    // Set at creation or by a number at a right inlet, and not cleared afterwards. It matters in
    // number_matches while matchfloat is off, and in select_list.
    bool loose;
    char matchfloat;
    // The tolerance as it was given, number or word. Comparisons read epsilon instead, so both
    // must change together, as select_fuzzy_set does.
    atom fuzzy;
    double epsilon;
};

vorlclass *g_select_class = nullptr;

long inlet_of(t_select *x) { return static_cast<long>(proxy_getinlet(&x->ob)); }

void set_value(t_select *x, long k, const atom &a)
{
    // Numbers outside 1 to count are ignored, so callers can pass the inlet number unchecked.
    if (k >= 1 && k <= x->count)
        x->values[k - 1] = a;
}

// A number arriving at a right inlet; it makes the box match loosely unless floats match as floats.
void set_number(t_select *x, const atom &a)
{
    set_value(x, inlet_of(x), a);
    if (!x->matchfloat)
        x->loose = true;
}

bool number_matches(const t_select *x, const atom &value, const atom &input)
{
    // A symbol value matches no number, whatever the mode.
    if (value.type != AT_LONG && value.type != AT_FLOAT)
        return false;
    // This mode ignores the loose flag and the atom types: 3 matches 3.0 but not 3.5, unless the
    // tolerance covers the difference. An epsilon of 0 means plain equality.
    if (x->matchfloat) {
        const double a = atom_getfloat(&input);
        const double b = atom_getfloat(&value);
        return x->epsilon != 0 ? fuzzy_floatcmp(a, b, x->epsilon) != 0 : a == b;
    }
    if (input.type == AT_LONG) {
        const int64_t n = input.value.longval;
        if (value.type == AT_LONG)
            return value.value.longval == n;
        // An integer input 3 matches a float value 3.7 when the box is loose, and does not
        // otherwise.
        return x->loose && truncated(value.value.floatval) == n;
    }
    const double f = input.value.floatval;
    // The reverse case needs no loose flag: a float input 3.7 matches an integer value 3.
    if (value.type == AT_LONG)
        return value.value.longval == truncated(f);
    // Two floats must be equal unless the box is loose. The input 3.2 then matches the value 3.7,
    // since both truncate to 3.
    return value.value.floatval == f || (x->loose && truncated(value.value.floatval) == truncated(f));
}

// Bangs the outlet of the first value that matches; answers whether one did.
template <typename Match>
bool bang_first(t_select *x, Match match)
{
    // The scan stops at the first match, so with the values "1 1" the second outlet does not bang
    // for an input of 1.
    for (long i = 0; i < x->count; ++i)
        if (match(x->values[i])) {
            outlet_bang(x->outs[i]);
            return true;
        }
    return false;
}

void test_number(t_select *x, const atom &input)
{
    if (bang_first(x, [&](const atom &v) { return number_matches(x, v, input); }))
        return;
    // A number that matched nothing leaves with the type it came in with, even if it was compared
    // after truncation.
    if (input.type == AT_LONG)
        outlet_int(x->reject, input.value.longval);
    else
        outlet_float(x->reject, input.value.floatval);
}

bool symbol_matches(const atom &value, symbol *s) { return value.type == AT_SYMBOL && value.value.sym == s; }

void test_symbol(t_select *x, symbol *s)
{
    if (bang_first(x, [&](const atom &v) { return symbol_matches(v, s); }))
        return;
    atom a;
    atom_setsym(&a, s);
    // A symbol that matched nothing leaves as the single atom of a "symbol" message, whereas
    // test_message sends its symbol as the selector itself.
    outlet_anything(x->reject, _common_symbols->s_symbol, 1, &a);
}

void test_message(t_select *x, symbol *s, long argc, atom *argv)
{
    // The selector alone decides the match, and on a match the atoms are dropped. Otherwise they
    // go on with it, cut to what a short can count: 40000 atoms become 32767.
    if (!bang_first(x, [&](const atom &v) { return symbol_matches(v, s); }))
        outlet_anything(x->reject, s, static_cast<short>(argc > INT16_MAX ? INT16_MAX : argc), argv);
}

void select_number(t_select *x, const atom &a)
{
    if (inlet_of(x) != 0)
        set_number(x, a);
    else
        test_number(x, a);
}

void select_int(t_select *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    select_number(x, a);
}

void select_float(t_select *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    select_number(x, a);
}

void select_symbol(t_select *x, symbol *s)
{
    if (inlet_of(x) != 0) {
        atom a;
        atom_setsym(&a, s);
        // Storing a symbol does not go through set_number, so it leaves the loose flag as it was.
        set_value(x, inlet_of(x), a);
    } else {
        test_symbol(x, s);
    }
}

// A bang is tested as the symbol "bang", so a value "bang" catches it, and at a right inlet it
// becomes the value.
void select_bang(t_select *x) { select_symbol(x, _common_symbols->s_bang); }

void select_anything(t_select *x, symbol *s, long argc, atom *argv)
{
    if (inlet_of(x) != 0) {
        atom a;
        atom_setsym(&a, s);
        // The selector becomes the value, and the atoms after it are dropped.
        set_value(x, inlet_of(x), a);
    } else {
        test_message(x, s, argc, argv);
    }
}

void select_list(t_select *x, symbol *, long argc, atom *argv)
{
    // Lists at the right inlets change nothing, unlike single numbers and symbols there.
    if (inlet_of(x) != 0 || argc <= 0)
        return;
    // In a loose box the second atom replaces the first value before the test, so the order
    // matters. A box made without arguments holds 0, and the list 5 5 sets that to 5, then matches
    // it and bangs.
    if (x->loose && argc >= 2)
        set_value(x, 1, argv[1]);
    // The first atom alone is tested, and it alone reaches the reject outlet when nothing matches.
    if (argv[0].type == AT_LONG || argv[0].type == AT_FLOAT)
        test_number(x, argv[0]);
    else if (argv[0].type == AT_SYMBOL)
        test_message(x, atom_getsym(argv), 0, nullptr);
}

void select_in1(t_select *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    // Replaces the first value whatever the inlet, without making the box loose.
    set_value(x, 1, a);
}

// "fuzzy": a number is the tolerance itself, the word "epsilon" a small standard one; anything else,
// or nothing, is refused.
long select_fuzzy_set(t_select *x, void *, long argc, atom *argv)
{
    // Each refusal returns before fuzzy is written, and epsilon is left alone too, so the previous
    // tolerance stays in force.
    if (argc < 1 || !argv)
        return -1;
    if (argv[0].type == AT_LONG || argv[0].type == AT_FLOAT) {
        x->epsilon = atom_getfloat(argv);
    } else if (argv[0].type == AT_SYMBOL && atom_getsym(argv) == gensym("epsilon")) {
        x->epsilon = kEpsilon;
    } else {
        return -1;
    }
    // The atom is kept as given: after the word "epsilon" this field holds the word, while the
    // comparisons use 1e-6.
    x->fuzzy = argv[0];
    return 0;
}

void select_assist(t_select *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    if (io == vorl::objects::assist_inlet) {
        // Inlets count values from 1, because inlet 0 takes the input to be tested. Outlets count
        // them from 0.
        if (n >= 1 && n <= x->count)
            std::snprintf(text, size, "Set Value (%s) to Match", vorl::objects::atom_text(&x->values[n - 1]).c_str());
        else
            strncpy_zero(text, "Value to be Tested", size);
    } else if (n >= 0 && n < x->count) {
        std::snprintf(text, size, "bang if Input Matches %s", vorl::objects::atom_text(&x->values[n]).c_str());
    } else {
        strncpy_zero(text, "Input if Input Doesn't Match", size);
    }
}

void *select_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_select *>(object_alloc(g_select_class));
    if (!x)
        return nullptr;
    // Counts the arguments before the first attribute: "1 2 @fuzzy 0.1" gives 2, so the attribute
    // words do not become values.
    const long given = attr_args_offset(static_cast<short>(argc), argv);
    // Looks at all the atoms and not just the values. A box made with attributes alone also gets
    // the single value 0, but does not start loose.
    x->loose = argc == 0;
    x->count = given > 0 ? given : 1;
    atom_setfloat(&x->fuzzy, 0.);
    x->values = static_cast<atom *>(sysmem_newptrclear(x->count * sizeof(atom)));
    x->outs = static_cast<outlet **>(sysmem_newptrclear(x->count * sizeof(outlet *)));
    x->proxies = static_cast<void **>(sysmem_newptrclear(x->count * sizeof(void *)));
    // Freeing a half-built object works because count is already set and the blocks were cleared:
    // select_free skips a missing proxies block and null slots.
    if (!x->values || !x->outs || !x->proxies) {
        object_free(x);
        return nullptr;
    }
    for (long i = 0; i < x->count; ++i) {
        if (given > 0)
            x->values[i] = argv[i];
        else
            atom_setlong(&x->values[i], 0);
    }
    // Made first to be the rightmost outlet. It has no fixed type because numbers, symbols and
    // whole messages leave through it, while the others are declared for bangs.
    x->reject = outlet_new(x, nullptr);
    for (long i = x->count - 1; i >= 0; --i)
        x->outs[i] = outlet_new(x, "bang");
    for (long k = x->count; k >= 1; --k)
        x->proxies[k - 1] = proxy_new(x, k, &x->inlet_number);
    // Attributes come last, so that what they set is not overwritten by the defaults above.
    attr_args_process(x, static_cast<short>(argc), argv);
    return x;
}

void select_free(t_select *x)
{
    for (long i = 0; x->proxies && i < x->count; ++i)
        if (x->proxies[i])
            object_free(x->proxies[i]);
    sysmem_freeptr(x->proxies);
    sysmem_freeptr(x->outs);
    sysmem_freeptr(x->values);
}

void add_attributes(vorlclass *c)
{
    using vorl::as_method;
    symbol *const s_symbol = _common_symbols->s_symbol;
    // Both names are bound to the same byte of the object, so setting either one changes the same
    // switch.
    for (const char *name : {"matchfloat", "exact"}) {
        class_addattr(c, static_cast<object *>(attr_offset_new(name, _common_symbols->s_char, 0, nullptr, nullptr,
                                                               offsetof(t_select, matchfloat))));
        class_attr_addattr_parse(c, name, "style", s_symbol, 0, "onoff");
        class_attr_addattr_format(c, name, "label", s_symbol, 0, "s", gensym("Match Float Values"));
        class_attr_addattr_parse(c, name, "introduced", s_symbol, 0, "8.3.0");
    }
    class_attr_addattr_parse(c, "exact", "alias", s_symbol, 0, "matchfloat");
    // This attribute needs its own setter, because storing the atom alone would leave epsilon,
    // which the comparisons read, unchanged.
    class_addattr(c, static_cast<object *>(attr_offset_new("fuzzy", _common_symbols->s_atom, 0, nullptr,
                                                           as_method(select_fuzzy_set), offsetof(t_select, fuzzy))));
    class_attr_addattr_format(c, "fuzzy", "label", s_symbol, 0, "s", gensym("Fuzzy floating-point comparison epsilon"));
    class_attr_addattr_parse(c, "fuzzy", "default", s_symbol, 0, "0.");
}

vorlclass *make_select_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("select", as_method(select_new), as_method(select_free), sizeof(t_select), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(select_bang), "bang", 0);
    class_addmethod(c, as_method(select_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(select_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(select_symbol), "symbol", AT_SYMBOL, 0);
    class_addmethod(c, as_method(select_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(select_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(select_in1), "in1", AT_LONG, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    class_addmethod(c, as_method(select_assist), "assist", AT_DIRECT, 0);
    add_attributes(c);
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym("sel"));
    return c;
}

}  // namespace

void select_initclass()
{
    static vorlclass *const made = make_select_class();
    g_select_class = made;
}
