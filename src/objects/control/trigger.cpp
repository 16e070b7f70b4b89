// trigger.cpp: the "trigger" box (alias "t"), which sends one message out of every outlet, the rightmost
// first, each outlet in the form its argument asks: a constant, the input as an integer, a float, a list
// or a message, bang, or the input as it came.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/control/control.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"

namespace {

// Bit that make_trigger_class adds to the class flags before it registers the class.
constexpr long kClassFlagPassesObjects = 0x10000000;

// The first three kinds send the atom stored in the entry and take nothing from the input; the
// others, except bang, read the reduced input.
enum class Kind { constant_int, constant_float, constant_message, as_int, as_float, as_list, as_message, bang, pass };

struct trigger_entry {
    Kind kind;
    atom constant;
    // Not owned: it points at a string literal or at the name of the argument's symbol.
    const char *type;  // what its outlet declares; null for an untyped outlet
    outlet *out;
};

// entries is allocated in trigger_new and released in trigger_free; only the first count slots
// hold parsed entries and outlets.
struct t_trigger {
    object ob;
    trigger_entry *entries;  // in argument order: the last is the rightmost
    long count;
};

// One input reduced to the forms the entries take from it.
struct reduced {
    // Both numbers stay 0 for messages and for lists that do not start with a number, so "i" and
    // "f" outlets send 0 then.
    int64_t ival = 0;
    double fval = 0;
    symbol *selector;
    long argc = 0;
    // Borrowed from the incoming message, not copied, so it is used only while fire runs.
    atom *argv = nullptr;
    bool is_int = false;
    bool is_float = false;
    bool is_list = false;
};

// Set by trigger_initclass, which has to run before trigger_new can allocate an instance.
vorlclass *g_trigger_class = nullptr;

using vorl::objects::count16;

// The message form: a message with atoms as it is, a list's atoms under the empty selector, else the
// selector alone.
void output_message(outlet *out, const reduced &in)
{
    if (in.is_list)
        outlet_anything(out, _common_symbols->s_empty, count16(in.argc), in.argv);
    else
        outlet_anything(out, in.selector, count16(in.argc), in.argv);
}

// A single number leaves as a plain int or float, not as a one-atom list; a message that is not a
// list keeps its own selector.
void output_list(outlet *out, const reduced &in)
{
    if (in.is_int)
        outlet_int(out, in.ival);
    else if (in.is_float)
        outlet_float(out, in.fval);
    else if (in.is_list)
        outlet_list(out, _common_symbols->s_list, count16(in.argc), in.argv);
    else
        outlet_anything(out, in.selector, count16(in.argc), in.argv);
}

// The first atom decides how a list leaves: 5 6 7 goes out as the int 5 alone, while a list
// starting with a symbol goes out whole through output_message. An empty list matches no branch,
// so nothing is sent.
void output_passed(outlet *out, const reduced &in)
{
    const atom *first = in.is_list && in.argc > 0 ? in.argv : nullptr;
    if (in.is_int || (first && first->type == AT_LONG))
        outlet_int(out, in.ival);
    else if (in.is_float || (first && first->type == AT_FLOAT))
        outlet_float(out, in.fval);
    else if (!in.is_list || (first && first->type == AT_SYMBOL))
        output_message(out, in);
}

void output_entry(const trigger_entry &e, const reduced &in)
{
    switch (e.kind) {
    case Kind::constant_int: outlet_int(e.out, atom_getlong(&e.constant)); break;
    case Kind::constant_float: outlet_float(e.out, atom_getfloat(&e.constant)); break;
    case Kind::constant_message: outlet_anything(e.out, atom_getsym(&e.constant), 0, nullptr); break;
    case Kind::bang: outlet_bang(e.out); break;
    case Kind::as_int: outlet_int(e.out, in.ival); break;
    case Kind::as_float: outlet_float(e.out, in.fval); break;
    case Kind::as_list: output_list(e.out, in); break;
    case Kind::as_message: output_message(e.out, in); break;
    case Kind::pass: output_passed(e.out, in); break;
    }
}

// Walks the entries from last to first, which gives the right-to-left order. Each handler builds
// its own reduced input on the stack, so a message that loops back into the box during an outlet
// call does not alter the one being sent.
void fire(t_trigger *x, const reduced &in)
{
    for (long i = x->count - 1; i >= 0; --i)
        output_entry(x->entries[i], in);
}

void trigger_int(t_trigger *x, int64_t n)
{
    reduced in{.ival = n, .fval = static_cast<double>(n), .selector = _common_symbols->s_empty, .is_int = true};
    fire(x, in);
}

void trigger_float(t_trigger *x, double f)
{
    reduced in{.ival = vorl::objects::truncated(f), .fval = f, .selector = _common_symbols->s_empty,
               .is_float = true};
    fire(x, in);
}

// Takes both numeric forms from the first atom: for 5 6 7, "i" outlets send 5, "f" outlets send
// 5.0 and "l" outlets send the whole list.
void trigger_list(t_trigger *x, symbol *, long argc, atom *argv)
{
    reduced in{.selector = _common_symbols->s_empty, .argc = argc, .argv = argv, .is_list = true};
    if (argc > 0 && argv[0].type == AT_LONG) {
        in.ival = argv[0].value.longval;
        in.fval = static_cast<double>(in.ival);
    } else if (argc > 0 && argv[0].type == AT_FLOAT) {
        in.fval = argv[0].value.floatval;
        in.ival = vorl::objects::truncated(in.fval);
    } else if (argc > 0 && argv[0].type == AT_SYMBOL) {
        in.selector = atom_getsym(argv);
    }
    fire(x, in);
}

// The atoms are not searched for numbers: after foo 1 2, an "i" outlet sends 0, while "l" and "s"
// outlets send foo 1 2.
void trigger_anything(t_trigger *x, symbol *s, long argc, atom *argv)
{
    reduced in{.selector = s, .argc = argc, .argv = argv};
    fire(x, in);
}

void trigger_bang(t_trigger *x) { trigger_anything(x, _common_symbols->s_bang, 0, nullptr); }

// The word an entry shows in assistance.
void entry_word(const trigger_entry &e, char *word, size_t size)
{
    switch (e.kind) {
    case Kind::constant_int: std::snprintf(word, size, "%" PRId64, atom_getlong(&e.constant)); break;
    case Kind::constant_float: std::snprintf(word, size, "%f", atom_getfloat(&e.constant)); break;
    case Kind::constant_message: std::snprintf(word, size, "%s", atom_getsym(&e.constant)->name); break;
    case Kind::as_int: std::snprintf(word, size, "int"); break;
    case Kind::as_float: std::snprintf(word, size, "float"); break;
    case Kind::as_list: std::snprintf(word, size, "list"); break;
    case Kind::as_message: std::snprintf(word, size, "symbol"); break;
    case Kind::bang: std::snprintf(word, size, "bang"); break;
    case Kind::pass: std::snprintf(word, size, "anything"); break;
    }
}

void trigger_assist(t_trigger *x, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    // An index outside the entries falls back to the inlet text, which keeps entries[n] below in
    // range.
    if (io == vorl::objects::assist_inlet || n < 0 || n >= x->count) {
        std::snprintf(text, size, "Message to be Fanned to Multiple Outputs");
        return;
    }
    char word[128];
    entry_word(x->entries[n], word, sizeof word);
    // Counts from the right to match fire: with three outlets, index 0 shows order 3 and index 2
    // shows order 1.
    std::snprintf(text, size, "Output Order %ld (%s)", x->count - n, word);
}

// The kind an argument asks for and the type its outlet declares; false for atoms that make no entry.
bool parse_entry(const atom &a, trigger_entry &e)
{
    // An alias, so each assignment to type below fills e.type.
    const char *&type = e.type;
    e.constant = a;
    if (a.type == AT_LONG) {
        e.kind = Kind::constant_int;
        type = "int";
        return true;
    }
    if (a.type == AT_FLOAT) {
        e.kind = Kind::constant_float;
        type = "float";
        return true;
    }
    if (a.type != AT_SYMBOL)
        return false;
    const char *name = atom_getsym(&a)->name;
    type = nullptr;
    // Only single letters select a form; a spelled-out word such as "bang" continues to the
    // constant message case, as does any other single character.
    if (name[0] && !name[1]) {
        switch (name[0]) {
        case 'i': e.kind = Kind::as_int; type = "int"; return true;
        case 'f': e.kind = Kind::as_float; type = "float"; return true;
        case 'b': e.kind = Kind::bang; type = "bang"; return true;
        case 'l': e.kind = Kind::as_list; return true;
        case 's': e.kind = Kind::as_message; return true;
        default: break;
        }
    }
    // Only the first two characters are tested, so "#1" and "#12" both pass the input on.
    if (name[0] == '#' && name[1] >= '0' && name[1] <= '9') {
        e.kind = Kind::pass;
        return true;
    }
    e.kind = Kind::constant_message;
    // A constant message declares its own text as the outlet type, so foo gives an outlet of type
    // foo; a word starting with "get", such as getsize, leaves the outlet untyped.
    type = std::strncmp(name, "get", 3) == 0 ? nullptr : name;
    return true;
}

void *trigger_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_trigger *>(object_alloc(g_trigger_class));
    if (!x)
        return nullptr;
    // Without arguments the box acts as if typed with "i i". The array may be local because
    // parse_entry copies each atom into its entry.
    atom two_ints[2];
    atom_setsym(two_ints, gensym("i"));
    atom_setsym(two_ints + 1, gensym("i"));
    if (argc <= 0) {
        argc = 2;
        argv = two_ints;
    }
    // Sized for every argument, an upper bound, since some atoms may make no entry.
    x->entries = static_cast<trigger_entry *>(sysmem_newptrclear(argc * sizeof(trigger_entry)));
    if (!x->entries) {
        object_free(x);
        return nullptr;
    }
    long count = 0;
    // count advances only on success, so a rejected atom's slot is reused by the next argument and
    // the entries stay contiguous.
    for (long i = 0; i < argc; ++i)
        if (parse_entry(argv[i], x->entries[count]))
            ++count;
    x->count = count;
    // Outlets are created from right to left, so the last one made, for entries[0], is the
    // leftmost.
    for (long i = count - 1; i >= 0; --i)
        x->entries[i].out = outlet_new(x, x->entries[i].type);
    return x;
}

// Also reached from trigger_new's failed allocation, with entries still null.
void trigger_free(t_trigger *x) { sysmem_freeptr(x->entries); }

vorlclass *make_trigger_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("trigger", as_method(trigger_new), as_method(trigger_free), sizeof(t_trigger), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(trigger_bang), "bang", 0);
    class_addmethod(c, as_method(trigger_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(trigger_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(trigger_list), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(trigger_anything), "anything", AT_VARARGS, 0);
    class_addmethod(c, as_method(trigger_assist), "assist", AT_DIRECT, 0);
    c->flags |= kClassFlagPassesObjects;
    class_register(_common_symbols->s_box, c);
    class_alias(c, gensym("t"));
    return c;
}

}  // namespace

void trigger_initclass()
{
    // The static local builds and registers the class on the first call only; later calls store
    // the same pointer again.
    static vorlclass *const made = make_trigger_class();
    g_trigger_class = made;
}
