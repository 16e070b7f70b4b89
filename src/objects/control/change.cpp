// change.cpp: the "change" box, which passes a number only when it differs from the one before, and
// tells through its other outlets when the value turns from zero to non-zero and back. In "+" mode it
// sends 1 for each increase, in "-" mode -1 for each decrease, in place of the value.
#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/control/control.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/strutil.h"

namespace {

// Holds the last accepted number and tests each new one against it. change_int and change_float
// wrap their argument in an atom for test, which compares, stores, reports a zero transition and
// then sends the result; change_set stores after the same comparison but sends nothing. The
// nonzero flag mirrors the stored atom, so the two are written together. The mode affects only
// what leaves value_out.
enum Mode : long { plain = 0, decreases = 1, increases = 2 };

struct t_change {
    object ob;
    outlet *value_out;
    outlet *rising_out;
    outlet *falling_out;
    // Can be a long or a float whatever float_mode says, since change_set keeps the type it is
    // given.
    atom stored;
    bool float_mode;
    bool nonzero;
    long mode;
};

vorlclass *g_change_class = nullptr;

long mode_of(symbol *s)
{
    if (s == gensym("+"))
        return increases;
    if (s == gensym("-"))
        return decreases;
    return plain;
}

// -1, 0 or 1 as the new value is below, equal to or above the stored one: integers against integers,
// anything else as doubles. NaN compares equal, so that it never counts as a change.
int compare(const atom &stored, const atom &value)
{
    // Integers are compared exactly, because large neighbours such as 2^53 and 2^53 + 1 would be
    // equal as doubles. Stored 5 against value 3 gives 0 - 1 = -1.
    if (stored.type == AT_LONG && value.type == AT_LONG)
        return (value.value.longval > stored.value.longval) - (value.value.longval < stored.value.longval);
    const double a = atom_getfloat(&stored);
    const double b = atom_getfloat(&value);
    return (b > a) - (b < a);
}

bool is_nonzero(const atom &a) { return a.type == AT_LONG ? a.value.longval != 0 : atom_getfloat(&a) != 0; }

void test(t_change *x, const atom &value)
{
    const int direction = compare(x->stored, value);
    if (direction == 0)
        return;
    const bool was_nonzero = x->nonzero;
    // The state is updated before anything is sent. An outlet calls its receivers at once, so a
    // number fed back into this box must meet the new value, or it would pass again.
    x->stored = value;
    x->nonzero = is_nonzero(value);
    // Transitions leave before the value: from 0 to 5 sends 1 through rising_out and then 5, while
    // from 5 to 7 sends only 7.
    if (was_nonzero && !x->nonzero)
        outlet_int(x->falling_out, 1);
    else if (!was_nonzero && x->nonzero)
        outlet_int(x->rising_out, 1);
    // A move in the other direction sends nothing but has still become the reference: with 3
    // stored, the inputs 5, 2, 4 give 1, nothing, 1.
    if (x->mode == increases) {
        if (direction > 0)
            outlet_int(x->value_out, 1);
    } else if (x->mode == decreases) {
        if (direction < 0)
            outlet_int(x->value_out, -1);
    } else if (value.type == AT_LONG) {
        outlet_int(x->value_out, value.value.longval);
    } else {
        outlet_float(x->value_out, value.value.floatval);
    }
}

void change_int(t_change *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    test(x, a);
}

void change_float(t_change *x, double f)
{
    atom a;
    // Outside float mode the fraction goes before the comparison, so 3.2 followed by 3.9 is no
    // change.
    if (x->float_mode)
        atom_setfloat(&a, f);
    else
        atom_setlong(&a, vorl::objects::truncated(f));
    test(x, a);
}

void change_set(t_change *x, symbol *, long argc, atom *argv)
{
    if (argc < 1 || (argv[0].type != AT_LONG && argv[0].type != AT_FLOAT))
        return;
    // An equal number keeps the stored type too: 2.0 set over a stored integer 2 leaves the
    // integer.
    if (compare(x->stored, argv[0]) == 0)
        return;
    x->stored = argv[0];
    x->nonzero = is_nonzero(argv[0]);
}

void change_mode(t_change *x, symbol *s) { x->mode = mode_of(s); }

void change_assist(t_change *, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    if (io == vorl::objects::assist_inlet)
        strncpy_zero(text, " Repeated to Output if Number Changes", size);
    else if (n == 0)
        strncpy_zero(text, " Number if it Changes", size);
    else if (n == 1)
        strncpy_zero(text, " 1 for Logical Transition from 0 to Non-Zero", size);
    else
        strncpy_zero(text, " 1 for Logical Transition from Non-Zero to 0", size);
}

void *change_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_change *>(object_alloc(g_change_class));
    if (!x)
        return nullptr;
    atom_setlong(&x->stored, 0);
    long next = 0;
    // The number is optional: "+" alone is read as the mode at index 0, and after a leading number
    // the mode is looked for at index 1.
    if (argc > 0 && (argv[0].type == AT_LONG || argv[0].type == AT_FLOAT)) {
        x->stored = argv[0];
        x->float_mode = argv[0].type == AT_FLOAT;
        next = 1;
    }
    if (next < argc && argv[next].type == AT_SYMBOL)
        x->mode = mode_of(atom_getsym(argv + next));
    // A non-zero starting number counts as the earlier state, so a box made with 5 reports a
    // falling transition on its first 0.
    x->nonzero = is_nonzero(x->stored);
    x->falling_out = outlet_new(x, "int");
    x->rising_out = outlet_new(x, "int");
    x->value_out = outlet_new(x, nullptr);
    return x;
}

vorlclass *make_change_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("change", as_method(change_new), nullptr, sizeof(t_change), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(change_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(change_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(change_set), "set", AT_VARARGS, 0);
    class_addmethod(c, as_method(change_mode), "mode", AT_SYMBOL_OPT, 0);
    class_addmethod(c, as_method(change_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void change_initclass()
{
    static vorlclass *const made = make_change_class();
    g_change_class = made;
}
