// messfilt.cpp: the "messfilt" box, which routes messages by selector alone: every argument (at most
// ten symbols) equal to the selector sends what follows it, the last argument first; "bang", "int",
// "float" and "list" leave whole through an argument naming them, and what nothing matches leaves the
// rightmost outlet unchanged.
#include <cstdio>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/routing/routing.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/strutil.h"

namespace {

using vorl::objects::output_rest;
using vorl::objects::output_unchanged;

constexpr long kClassFlagPassesObjects = 0x10000000;
constexpr long kMaxEntries = 10;

// Pairs an argument with its outlet. The index in the entries array is also the outlet's number
// counted from the left.
struct messfilt_entry {
    symbol *match;
    outlet *out;
};

struct t_messfilt {
    object ob;
    outlet *reject;
    // Held inside the object, so the class is registered without a free method. Slots from count
    // upward are not read.
    messfilt_entry entries[kMaxEntries];
    long count;
};

vorlclass *g_messfilt_class = nullptr;

// Symbols are interned, so comparing pointers compares names.
bool passes_whole(symbol *s)
{
    const auto *cs = _common_symbols;
    return s == cs->s_bang || s == cs->s_int || s == cs->s_float || s == cs->s_list;
}

void messfilt_anything(t_messfilt *x, symbol *s, long argc, atom *argv)
{
    bool matched = false;
    // The scan goes from the last argument to the first and does not stop at a match, so
    // duplicates fire too. With arguments "a b a", the message "a 1 2" sends the list 1 2 from
    // outlet 2 and then from outlet 0.
    for (long i = x->count - 1; i >= 0; --i) {
        if (x->entries[i].match != s)
            continue;
        // Without this case, "list foo 1" caught by an argument "list" would lose its selector and
        // leave as the message foo with 1.
        if (passes_whole(s))
            output_unchanged(x->entries[i].out, s, argc, argv);
        else
            output_rest(x->entries[i].out, argc, argv);
        matched = true;
    }
    if (!matched)
        output_unchanged(x->reject, s, argc, argv);
}

void messfilt_bang(t_messfilt *x) { messfilt_anything(x, _common_symbols->s_bang, 0, nullptr); }

void messfilt_int(t_messfilt *x, int64_t n)
{
    // The number becomes the single atom of an "int" message, so an argument "int" catches it
    // whatever its value.
    atom a;
    atom_setlong(&a, n);
    messfilt_anything(x, _common_symbols->s_int, 1, &a);
}

void messfilt_float(t_messfilt *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    messfilt_anything(x, _common_symbols->s_float, 1, &a);
}

void messfilt_list(t_messfilt *x, symbol *, long argc, atom *argv)
{
    // The selector that arrived is ignored and replaced by "list", which is what an argument
    // "list" is compared with.
    messfilt_anything(x, _common_symbols->s_list, argc, argv);
}

void messfilt_assist(t_messfilt *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    if (io == vorl::objects::assist_inlet)
        strncpy_zero(text, "Message to be Routed", size);
    else if (n >= 0 && n < x->count)
        std::snprintf(text, size, "Message Arguments if Message is %s", x->entries[n].match->name);
    else
        strncpy_zero(text, "Input Message if Message Doesn't Match", size);
}

void *messfilt_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_messfilt *>(object_alloc(g_messfilt_class));
    if (!x)
        return nullptr;
    // Outlets are made from right to left, so the reject outlet comes first to be the rightmost,
    // and entry 0 gets its outlet last to be the leftmost.
    x->reject = outlet_new(x, nullptr);
    long count = 0;
    // Arguments that are not symbols are skipped and use up no place: "a 5 b" gives two entries
    // and three outlets. Symbols after the tenth are dropped.
    for (long i = 0; i < argc && count < kMaxEntries; ++i)
        if (argv[i].type == AT_SYMBOL)
            x->entries[count++].match = atom_getsym(argv + i);
    x->count = count;
    for (long i = count - 1; i >= 0; --i)
        x->entries[i].out = outlet_new(x, nullptr);
    return x;
}

vorlclass *make_messfilt_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("messfilt", as_method(messfilt_new), nullptr, sizeof(t_messfilt), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(messfilt_bang), "bang", 0);
    class_addmethod(c, as_method(messfilt_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(messfilt_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(messfilt_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(messfilt_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(messfilt_assist), "assist", AT_DIRECT, 0);
    c->flags |= kClassFlagPassesObjects;
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void messfilt_initclass()
{
    static vorlclass *const made = make_messfilt_class();
    g_messfilt_class = made;
}
