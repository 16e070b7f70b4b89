// route.cpp: the "route" box (and "routepass"), which compares a message's selector or first atom with
// each of its arguments and sends what follows it (or, as "routepass", the whole message) through the
// outlet of every argument that matches, left to right; a message nothing matches leaves the rightmost
// outlet unchanged. The right inlets replace the arguments.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/routing/routing.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/proxy.h"
#include "vorl/strutil.h"
#include "vorl/sysmem.h"

namespace {

using vorl::objects::output_rest;
using vorl::objects::output_unchanged;

constexpr long kClassFlagPassesObjects = 0x10000000;

struct route_entry {
    atom match;
    outlet *out;
};

// The entries and proxies are two separate blocks of count elements each, owned by the object and
// released in route_free. Argument k, counted from 1, sits at index k - 1 in both.
struct t_route {
    object ob;
    outlet *reject;
    route_entry *entries;
    long count;
    void **proxies;
    // Each proxy is given the address of this field. Code that needs the inlet of the current
    // message asks inlet_of.
    int64_t inlet_number;
    bool pass;
};

vorlclass *g_route_class = nullptr;

symbol *routepass_symbol()
{
    // The symbol is looked up on the first call and kept, and route_new and the class registration
    // share it.
    static symbol *const s = gensym("routepass");
    return s;
}

using vorl::objects::count16;

// An integer and a float are equal in a list when they agree after the integer (or the float's
// partner integer) has passed through single precision, as the lists of older files were stored.
bool single_equal(int64_t n, double f) { return static_cast<double>(static_cast<float>(n)) == f; }

// Compares an argument with the first atom of a list. Unlike route_number, it lets integers and
// floats meet, through single_equal: an argument 16777216.0 matches a leading integer 16777217,
// because that integer rounds to 16777216 in single precision. Two integers or two floats must be
// exactly equal, and symbols must be the same pointer.
bool matches_first(const atom &match, const atom &first)
{
    switch (match.type) {
    case AT_LONG:
        if (first.type == AT_LONG)
            return first.value.longval == match.value.longval;
        return first.type == AT_FLOAT && single_equal(match.value.longval, first.value.floatval);
    case AT_FLOAT:
        if (first.type == AT_FLOAT)
            return first.value.floatval == match.value.floatval;
        return first.type == AT_LONG && single_equal(first.value.longval, match.value.floatval);
    case AT_SYMBOL: return first.type == AT_SYMBOL && first.value.sym == match.value.sym;
    default: return false;
    }
}

long inlet_of(t_route *x) { return static_cast<long>(proxy_getinlet(&x->ob)); }

// A number or symbol given to right inlet k becomes argument k.
void set_argument(t_route *x, const atom &a)
{
    const long k = inlet_of(x);
    // Inlet numbers outside 1 to count are ignored. The match changes while its outlet stays, so
    // an argument may turn from a number into a symbol and back without any rewiring.
    if (k >= 1 && k <= x->count)
        x->entries[k - 1].match = a;
}

void output_number(outlet *out, const atom &a)
{
    // Callers pass an integer or a float atom. Whatever is not an integer is read as a float.
    if (a.type == AT_LONG)
        outlet_int(out, a.value.longval);
    else
        outlet_float(out, a.value.floatval);
}

// An "int" or "float": the argument naming its type passes it, an argument of the same type and value
// passes it under routepass and bangs otherwise; no tolerance, and no match across the two types.
void route_number(t_route *x, const atom &a, symbol *type_word)
{
    // A right inlet stores its value and sends nothing.
    if (inlet_of(x) != 0) {
        set_argument(x, a);
        return;
    }
    bool matched = false;
    for (long i = 0; i < x->count; ++i) {
        const route_entry &e = x->entries[i];
        // The type word is tested before the value, and it passes the number even when pass is
        // off. With arguments "int 5", the input 5 leaves outlet 0 as 5 and then makes outlet 1
        // bang.
        if (e.match.type == AT_SYMBOL && e.match.value.sym == type_word) {
            output_number(e.out, a);
        } else if (e.match.type == a.type && (a.type == AT_LONG ? e.match.value.longval == a.value.longval
                                                                 : e.match.value.floatval == a.value.floatval)) {
            if (x->pass)
                output_number(e.out, a);
            else
                outlet_bang(e.out);
        } else {
            // Skips the line that sets matched, so an argument that did not match cannot keep the
            // number from the reject outlet.
            continue;
        }
        matched = true;
    }
    if (!matched)
        output_number(x->reject, a);
}

void route_int(t_route *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    route_number(x, a, _common_symbols->s_int);
}

void route_float(t_route *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    route_number(x, a, _common_symbols->s_float);
}

void route_list(t_route *x, symbol *s, long argc, atom *argv)
{
    // An empty list has no first atom to compare or store, so it produces no output at any inlet.
    if (argc <= 0)
        return;
    if (inlet_of(x) != 0) {
        // Only the first atom replaces the argument; the rest of the list is dropped.
        set_argument(x, argv[0]);
        return;
    }
    const bool numeric = argv[0].type == AT_LONG || argv[0].type == AT_FLOAT;
    bool matched = false;
    for (long i = 0; i < x->count; ++i) {
        const route_entry &e = x->entries[i];
        // An argument "list" takes a list whole if it begins with a number, with or without pass.
        // A list led by a symbol goes on to matches_first, which compares that symbol.
        if (e.match.type == AT_SYMBOL && e.match.value.sym == _common_symbols->s_list && numeric) {
            outlet_list(e.out, _common_symbols->s_list, count16(argc), argv);
        } else if (matches_first(e.match, argv[0])) {
            // With an argument 3 and pass off, the list 3 7 8 leaves as the list 7 8, 3 7 leaves
            // as the integer 7, and 3 alone leaves as a bang. With pass on, the leading 3 stays in
            // each case.
            if (x->pass)
                outlet_list(e.out, _common_symbols->s_list, count16(argc), argv);
            else
                output_rest(e.out, argc - 1, argv + 1);
        } else {
            continue;
        }
        matched = true;
    }
    // Keeps the selector the list arrived with, and falls back to "list" when there is none.
    if (!matched)
        outlet_list(x->reject, s ? s : _common_symbols->s_list, count16(argc), argv);
}

void route_anything(t_route *x, symbol *s, long argc, atom *argv)
{
    if (inlet_of(x) != 0) {
        atom a;
        // The selector alone becomes the argument and its atoms are dropped. A bang at a right
        // inlet arrives here too and stores the symbol "bang".
        atom_setsym(&a, s);
        set_argument(x, a);
        return;
    }
    bool matched = false;
    for (long i = 0; i < x->count; ++i) {
        const route_entry &e = x->entries[i];
        // Number arguments cannot match a selector. The loop goes on after a match, so equal
        // symbols each send from their own outlet, the leftmost first.
        if (e.match.type != AT_SYMBOL || e.match.value.sym != s)
            continue;
        if (x->pass)
            output_unchanged(e.out, s, argc, argv);
        else
            output_rest(e.out, argc, argv);
        matched = true;
    }
    if (!matched)
        output_unchanged(x->reject, s, argc, argv);
}

void route_bang(t_route *x) { route_anything(x, _common_symbols->s_bang, 0, nullptr); }

void route_helpname(t_route *x, char *buffer)
{
    if (buffer)
        strncpy_zero(buffer, x->pass ? "routepass" : "route", 256);
}

void route_assist(t_route *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    // Inlets and outlets count differently: inlet 0 is the left one, so inlet n shows entry n - 1,
    // while outlet n shows entry n. Inlet 2 therefore names the same argument as outlet 1.
    const std::string argument = n >= 1 && n <= x->count ? vorl::objects::atom_text(&x->entries[n - 1].match) : "";
    if (io == vorl::objects::assist_inlet) {
        if (n == 0)
            strncpy_zero(text, "Number or list to be Routed", size);
        else
            std::snprintf(text, size, "Change Selector for Match %s", argument.c_str());
    } else if (n < x->count) {
        std::snprintf(text, size, "Outputs if Input Matches %s",
                      vorl::objects::atom_text(&x->entries[n].match).c_str());
    } else {
        strncpy_zero(text, "Input if Input Doesn't Match", size);
    }
}

void *route_new(symbol *name, long argc, atom *argv)
{
    auto *x = static_cast<t_route *>(object_alloc(g_route_class));
    if (!x)
        return nullptr;
    atom zero;
    atom_setlong(&zero, 0);
    // Without arguments the box behaves as if it had been given a single 0. The local atom is
    // copied into the entries below, so nothing points to it after the return.
    if (argc <= 0) {
        argc = 1;
        argv = &zero;
    }
    // Both boxes share this constructor, and the name the box was made under decides whether
    // matches are passed whole.
    x->pass = name == routepass_symbol();
    x->count = argc;
    x->entries = static_cast<route_entry *>(sysmem_newptrclear(argc * sizeof(route_entry)));
    x->proxies = static_cast<void **>(sysmem_newptrclear(argc * sizeof(void *)));
    // The count is already set here, so route_free must cope with a missing proxies block and with
    // slots that are still null. That is why both blocks are allocated cleared.
    if (!x->entries || !x->proxies) {
        object_free(x);
        return nullptr;
    }
    // The reject outlet is made first to be the rightmost. The loop then runs backwards so that
    // argument 0 gets the leftmost outlet.
    x->reject = outlet_new(x, nullptr);
    for (long i = argc - 1; i >= 0; --i) {
        x->entries[i].match = argv[i];
        x->entries[i].out = outlet_new(x, nullptr);
    }
    // Inlets are also added from right to left, so the highest number comes first and inlet 1 ends
    // up next to the left inlet.
    for (long k = argc; k >= 1; --k)
        x->proxies[k - 1] = proxy_new(x, k, &x->inlet_number);
    return x;
}

void route_free(t_route *x)
{
    // The proxies are freed before the block that holds their pointers. The null checks cover an
    // object whose construction stopped early.
    for (long i = 0; x->proxies && i < x->count; ++i)
        if (x->proxies[i])
            object_free(x->proxies[i]);
    sysmem_freeptr(x->proxies);
    sysmem_freeptr(x->entries);
}

vorlclass *make_route_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("route", as_method(route_new), as_method(route_free), sizeof(t_route), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(route_bang), "bang", 0);
    class_addmethod(c, as_method(route_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(route_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(route_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(route_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(route_helpname), "helpname", AT_DIRECT, 0);
    class_addmethod(c, as_method(route_assist), "assist", AT_DIRECT, 0);
    c->flags |= kClassFlagPassesObjects;
    class_register(_common_symbols->s_box, c);
    class_alias(c, routepass_symbol());
    return c;
}

}  // namespace

void route_initclass()
{
    // The class is built on the first call; later calls only store the same pointer again.
    static vorlclass *const made = make_route_class();
    g_route_class = made;
}
