// pack.cpp: the "pack" box. Each slot keeps the kind it was made with (integer, float or symbol) and
// converts what arrives to that kind; a message reaching the left inlet sends every slot, as a
// message led by the first slot when that is a symbol, otherwise as a list.
#include "objects/values/values.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The most slot values one preset message holds.
constexpr long preset_slots_max = 117;

// The state of one box. slots and proxies are arrays of count entries that belong to the box and
// are released in pack_free. The type of slots[i] is settled in pack_new, and put converts every
// later atom to it, so the type of a slot doubles as its declared kind. proxies[0] stays null
// because the left inlet is the box's own.
struct t_pack {
    object ob;
    short count;
    atom *slots;
    void **proxies;
    // Each proxy is given the address of this field; the handlers ask current_inlet instead of
    // reading it directly.
    long inlet;
    outlet *out;
};

vorlclass *g_class = nullptr;

void *pack_new(symbol *, long argc, atom *argv)
{
    atom zeros[2];
    // argv may point into zeros after this call. That array lives only as long as the constructor,
    // so the atoms are copied into slots below.
    vorl::objects::atoms_or_two_zeros(&argc, &argv, zeros);
    auto *x = static_cast<t_pack *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // The count is a short, here and in the sending calls, so it is capped at 32767: 40000
    // arguments make 32767 slots and the rest are dropped.
    x->count = static_cast<short>(std::min<long>(argc, INT16_MAX));
    x->slots = static_cast<atom *>(sysmem_newptrclear(x->count * sizeof(atom)));
    x->proxies = static_cast<void **>(sysmem_newptrclear(x->count * sizeof(void *)));
    if (!x->slots || !x->proxies) {
        // This runs pack_free on a half-built box, which is why that function tests the proxies
        // array before walking it.
        object_free(x);
        return nullptr;
    }
    for (short i = 0; i < x->count; ++i) {
        atom &slot = x->slots[i];
        slot = argv[i];
        // The symbols "i" and "f" name a kind and start at zero, while numbers give both kind and
        // first value. The arguments i f 5 foo make the slots 0, 0.0, 5 and foo.
        if (atom_gettype(&slot) == AT_SYMBOL && atom_getsym(&slot) == gensym("i"))
            atom_setlong(&slot, 0);
        else if (atom_gettype(&slot) == AT_SYMBOL && atom_getsym(&slot) == gensym("f"))
            atom_setfloat(&slot, 0.0);
        else if (atom_gettype(&slot) != AT_LONG && atom_gettype(&slot) != AT_FLOAT)
            atom_setsym(&slot, atom_getsym(&slot));
    }
    // Proxies are made from the rightmost inlet down to 1; inlet 0 needs none.
    for (short i = static_cast<short>(x->count - 1); i >= 1; --i)
        x->proxies[i] = proxy_new(x, i, &x->inlet);
    x->out = outlet_new(x, nullptr);
    return x;
}

void pack_free(t_pack *x)
{
    if (x->proxies)
        for (short i = 1; i < x->count; ++i)
            if (x->proxies[i])
                object_free(x->proxies[i]);
    sysmem_freeptr(x->proxies);
    sysmem_freeptr(x->slots);
}

// Tells which inlet the current message came through. Handlers that go on to send read it first
// and keep the result in a local.
long current_inlet(t_pack *x) { return proxy_getinlet(&x->ob); }

// Slot i takes the atom converted to the slot's kind.
void put(t_pack *x, long i, const atom &a)
{
    atom &slot = x->slots[i];
    const long type = atom_gettype(&a);
    switch (atom_gettype(&slot)) {
    // A symbol reaching a number slot stores zero, and a number reaching a symbol slot stores ps_.
    // The old value is replaced in each case, and the slot's type stays.
    case AT_FLOAT: atom_setfloat(&slot, type == AT_LONG || type == AT_FLOAT ? atom_getfloat(&a) : 0.0); break;
    case AT_LONG:
        atom_setlong(&slot, type == AT_LONG     ? atom_getlong(&a)
                            : type == AT_FLOAT ? vorl::objects::truncated(atom_getfloat(&a))
                                               : 0);
        break;
    default: atom_setsym(&slot, type == AT_SYMBOL ? atom_getsym(&a) : ps_); break;
    }
}

void fill(t_pack *x, long from, long argc, const atom *argv)
{
    // Atoms beyond the last slot are dropped: with 3 slots, from 1 and 5 atoms, only slots 1 and 2
    // are written. A from equal to count writes nothing, which pack_anything relies on for the
    // last inlet.
    for (long i = 0; from + i < x->count && i < argc; ++i)
        put(x, from + i, argv[i]);
}

// The output message: led by the first slot when it holds a symbol, otherwise a list of all slots.
template <class Send>
void with_output(t_pack *x, Send send)
{
    // With the slots foo 1 2 this sends the message foo with two atoms; with 1 2 3 it sends a list
    // of three. The atoms passed are the box's own slots, not a copy.
    if (atom_gettype(x->slots) == AT_SYMBOL)
        send(atom_getsym(x->slots), static_cast<short>(x->count - 1), x->slots + 1);
    else
        send(_common_symbols->s_list, x->count, x->slots);
}

void output(t_pack *x)
{
    with_output(x, [x](symbol *s, short ac, atom *av) {
        // A first slot holding the symbol "list" also ends up here, so its remaining slots leave
        // as an ordinary list.
        if (s == _common_symbols->s_list)
            outlet_list(x->out, nullptr, ac, av);
        else
            outlet_anything(x->out, s, ac, av);
    });
}

// Common path of the single-value messages: one slot is written, and only the left inlet triggers
// output, after the new value is in place.
void take(t_pack *x, const atom &a)
{
    const long i = current_inlet(x);
    fill(x, i, 1, &a);
    if (i == 0)
        output(x);
}

void pack_int(t_pack *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    take(x, a);
}

void pack_float(t_pack *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    take(x, a);
}

void pack_symbol(t_pack *x, symbol *s)
{
    atom a;
    atom_setsym(&a, s);
    take(x, a);
}

void pack_list(t_pack *x, symbol *, long argc, atom *argv)
{
    const long i = current_inlet(x);
    fill(x, i, argc, argv);
    if (i == 0)
        output(x);
}

// Stores without output, even through the left inlet.
void pack_set(t_pack *x, symbol *, long argc, atom *argv) { fill(x, current_inlet(x), argc, argv); }

// Any other message: its atoms fill the slots after the inlet's, its selector the inlet's own slot.
void pack_anything(t_pack *x, symbol *s, long argc, atom *argv)
{
    // A message named "list" must not have its name stored as a value, so it is handed to the list
    // handler.
    if (s == _common_symbols->s_list) {
        pack_list(x, s, argc, argv);
        return;
    }
    const long i = current_inlet(x);
    // With 4 slots, "foo 1 2" in inlet 1 puts 1 and 2 into slots 2 and 3 and foo into slot 1. If
    // slot 1 holds numbers, it becomes 0, as put cannot convert a symbol.
    fill(x, i + 1, argc, argv);
    atom selector;
    atom_setsym(&selector, s);
    fill(x, i, 1, &selector);
    if (i == 0)
        output(x);
}

void pack_bang(t_pack *x)
{
    if (current_inlet(x) == 0)
        output(x);
}

void pack_send(t_pack *x, symbol *, long argc, atom *argv)
{
    // As with "bang", only the left inlet counts; elsewhere the message is ignored before its name
    // is even looked at.
    if (current_inlet(x) != 0)
        return;
    object *target = vorl::objects::named_send_target(&x->ob, argc, argv);
    if (target)
        with_output(x, [target](symbol *s, short ac, atom *av) { typedmess(target, s, ac, av); });
}

void pack_nth(t_pack *x, long n)
{
    // Counts from 1, and a number outside 1 to count is ignored without a message. The inlet plays
    // no part here.
    if (n < 1 || n > x->count)
        return;
    const atom &slot = x->slots[n - 1];
    switch (atom_gettype(&slot)) {
    case AT_LONG: outlet_int(x->out, atom_getlong(&slot)); break;
    case AT_FLOAT: outlet_float(x->out, atom_getfloat(&slot)); break;
    default: outlet_anything(x->out, atom_getsym(&slot), 0, nullptr); break;
    }
}

// Appends to the preset being stored: the object, its class name, "list" and the slot values.
void pack_preset(t_pack *x)
{
    // The thing bound to this symbol can be null or of another class, and it is cast to a binbuf
    // further down, so the class is checked first.
    auto *buffer = static_cast<object *>(_common_symbols->s__preset->thing);
    if (!buffer || object_classname(buffer) != gensym("binbuf"))
        return;
    const long values = std::min<long>(x->count, preset_slots_max);
    // Three atoms precede the values, so a message has at most 117 + 3 = 120 atoms and its size
    // fits the short that binbuf_insert is given.
    std::vector<atom> message(static_cast<size_t>(values) + 3);
    atom_setobj(&message[0], x);
    atom_setsym(&message[1], object_classname(x));
    atom_setsym(&message[2], _common_symbols->s_list);
    std::copy_n(x->slots, values, message.begin() + 3);
    binbuf_insert(reinterpret_cast<binbuf *>(buffer), nullptr, static_cast<short>(message.size()), message.data());
}

const char *kind_text(const atom &a)
{
    switch (atom_gettype(&a)) {
    case AT_LONG: return "int";
    case AT_FLOAT: return "float";
    case AT_SYMBOL: return "symbol";
    default: return "???";
    }
}

void pack_assist(t_pack *x, void *, long m, long a, char *s)
{
    if (m != vorl::objects::assist_inlet)
        std::snprintf(s, vorl::objects::assist_size, "Combined list from Inputs");
    else if (a == 0)
        std::snprintf(s, vorl::objects::assist_size, "%s to be Element 1 In List, Causes Output", kind_text(x->slots[0]));
    else if (a < x->count)
        std::snprintf(s, vorl::objects::assist_size, "%s to be Element %ld In List", kind_text(x->slots[a]), a + 1);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("pack", as_method(pack_new), as_method(pack_free), sizeof(t_pack), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(pack_bang), "bang", 0);
    class_addmethod(c, as_method(pack_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(pack_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(pack_send), "send", AT_VARARGS, 0);
    class_addmethod(c, as_method(pack_nth), "nth", AT_LONG, 0);
    class_addmethod(c, as_method(pack_set), "set", AT_VARARGS, 0);
    class_addmethod(c, as_method(pack_symbol), "symbol", AT_SYMBOL, 0);
    class_addmethod(c, as_method(pack_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(pack_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(pack_preset), "preset", 0);
    class_addmethod(c, as_method(pack_assist), "assist", AT_DIRECT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    // Because of this alias, a box written as "list" is also made by pack_new.
    class_alias(c, _common_symbols->s_list);
    return c;
}

}  // namespace

void pack_initclass()
{
    static vorlclass *const made = make_class();
    g_class = made;
}
