// value.cpp: the "value" box. The atoms live in the name's distribution point, which hands out copies
// under its own lock, so that a box storing on one thread and another reading on a second never
// touches atoms being replaced; what goes out is the reader's copy.
#include "objects/values/values.h"

#include <cstdio>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet_list_long.h"
#include "objects/common/box_conventions.h"
#include "objects/messaging/through.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// The values most boxes share fit here; longer ones are copied to the heap.
constexpr long inline_atoms = 16;

// The object header comes first, so a pointer to this struct also serves as the object pointer
// that object_alloc, outlet_new and the message calls work with. Each box holds one attachment to
// the shared point, from value_new until value_free.
struct t_value {
    object ob;
    t_through *point;
    outlet *out;
};

vorlclass *g_class = nullptr;

// value_new reports its errors through this object because its own t_value does not exist yet at
// that moment.
object *box_being_made() { return static_cast<object *>(_common_symbols->s_pound_B->thing); }

void *value_new(symbol *, long argc, atom *argv)
{
    // The first argument must be the shared name as a symbol: "value 5" is refused, as is a box
    // without arguments.
    if (argc < 1 || atom_gettype(argv) != AT_SYMBOL) {
        object_error(box_being_made(), "value: new: missing or bad arguments");
        return nullptr;
    }
    t_through *point = through_new(atom_getsym(argv));
    if (!point)
        return nullptr;
    auto *x = static_cast<t_value *>(object_alloc(g_class));
    if (!x) {
        // No t_value exists here, so value_free will never run for it; the attachment has to be
        // given back by hand.
        through_detach(point);
        return nullptr;
    }
    x->point = point;
    x->out = outlet_new(x, nullptr);
    // With "value foo 1 2" the atoms 1 2 replace what the name holds, for all boxes using it. With
    // "value foo" alone nothing is stored, so an existing value survives the making of another
    // box.
    if (argc > 1)
        through_setvalue(point, argc - 1, argv + 1);
    return x;
}

void value_free(t_value *x) { through_detach(x->point); }

void store(t_value *x, long argc, const atom *argv) { through_setvalue(x->point, argc, argv); }

void value_int(t_value *x, long n)
{
    atom a;
    atom_setlong(&a, n);
    store(x, 1, &a);
}

void value_float(t_value *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    store(x, 1, &a);
}

// The selector is dropped: only the elements are stored, and send_value picks the outgoing message
// from their number and the first one's type.
void value_list(t_value *x, symbol *, long argc, atom *argv) { store(x, argc, argv); }

// "symbol" s is stored as the two atoms "symbol" s; any other message as its selector and atoms.
void value_anything(t_value *x, symbol *s, long argc, atom *argv)
{
    std::vector<atom> message(static_cast<size_t>(argc) + 1);
    atom_setsym(&message[0], s);
    std::copy(argv, argv + argc, message.begin() + 1);
    store(x, static_cast<long>(message.size()), message.data());
}

void value_symbol(t_value *x, symbol *s)
{
    atom a;
    atom_setsym(&a, s);
    value_anything(x, _common_symbols->s_symbol, 1, &a);
}

// Needs count of at least 1, since the first atom is read unconditionally. A lone symbol goes out
// as a bare selector; the stored pair "symbol" foo goes out as selector "symbol" with one
// argument; 1 2 3 goes out as a list.
void send_value(t_value *x, long count, atom *atoms)
{
    if (count == 1) {
        switch (atom_gettype(atoms)) {
        case AT_LONG: outlet_int(x->out, atom_getlong(atoms)); break;
        case AT_FLOAT: outlet_float(x->out, atom_getfloat(atoms)); break;
        default: outlet_anything(x->out, atom_getsym(atoms), 0, nullptr); break;
        }
    } else if (atom_gettype(atoms) == AT_SYMBOL) {
        outlet_anything_long(x->out, atom_getsym(atoms), count - 1, atoms + 1);
    } else {
        outlet_list_long(x->out, nullptr, count, atoms);
    }
}

void value_bang(t_value *x)
{
    atom local[inline_atoms];
    long count = through_copyvalue(x->point, local, inline_atoms);
    if (count <= inline_atoms) {
        if (count > 0)
            send_value(x, count, local);
        return;
    }
    std::vector<atom> copy;
    // Another box may store between two copies, so the size is checked again after each. With 20
    // atoms the local array is too small and 20 are reserved; if 30 are stored meanwhile, the copy
    // returns 30 and the loop repeats with room for 30. If the value shrank to 5, only those 5 are
    // sent.
    do {
        copy.resize(static_cast<size_t>(count));
        count = through_copyvalue(x->point, copy.data(), count);
    } while (count > static_cast<long>(copy.size()));
    if (count > 0)
        send_value(x, count, copy.data());
}

void value_dblclick(t_value *x) { object_method(x->point, gensym("dblclick")); }

void value_assist(t_value *x, void *, long m, long, char *s)
{
    if (m == vorl::objects::assist_inlet)
        std::snprintf(s, vorl::objects::assist_size, "int or float Sets Value, bang Causes Output");
    else
        std::snprintf(s, vorl::objects::assist_size, "Value Shared by All value %s Objects",
                      through_getname(x->point)->name);
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c =
        class_new("value", as_method(value_new), as_method(value_free), sizeof(t_value), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(value_bang), "bang", 0);
    class_addmethod(c, as_method(value_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(value_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(value_symbol), "symbol", AT_SYMBOL, 0);
    class_addmethod(c, as_method(value_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(value_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(value_dblclick), "dblclick", AT_DIRECT, 0);
    class_addmethod(c, as_method(value_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym("v"));
    return c;
}

}  // namespace

void value_initclass()
{
    // The static initialiser runs once, so a repeated call registers nothing again and sets
    // g_class to the same class.
    static vorlclass *const made = make_class();
    g_class = made;
}
