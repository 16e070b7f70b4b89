// if.cpp: the "if" box, whose text is a statement: a condition in the expression language, "then" and
// the message to send when it holds, optionally "else" and the message to send when it does not. The
// messages refer to the inputs as "$i1", "$f2", "$s3"...; each goes out of the left outlet, out of the
// right one after "out2", or after "send name" to the object bound to that name.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "kernel/base/method_cast.h"
#include "objects/common/box_conventions.h"
#include "objects/control/control.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/expr.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/strutil.h"

namespace {

constexpr long kInputs = 9;

enum Kind : long { unassigned = 0, integer = 1, floating = 2, symbolic = 3 };

// Where a message goes.
enum class Route { none, left, right, named };

struct if_message {
    binbuf *text;
    Route route;
};

struct t_if {
    object ob;
    object *condition;
    if_message then_message;
    if_message else_message;
    bool has_else;
    outlet *left;
    outlet *right;
    atom result;
    long count;  // N: the inputs in use, 1 to 9
    long kinds[kInputs];
    atom inputs[kInputs];
};

vorlclass *g_if_class = nullptr;

bool is_word(const atom &a, const char *word) { return a.type == AT_SYMBOL && a.value.sym == gensym(word); }

long find_word(long from, long argc, const atom *argv, const char *word)
{
    for (long i = from; i < argc; ++i)
        if (is_word(argv[i], word))
            return i;
    return -1;
}

// "$i3", "$f3" or "$s3": the kind it asks for and its input number (1 to 9); 0 for anything else.
long reference(const atom &a, Kind &kind)
{
    if (a.type != AT_SYMBOL)
        return 0;
    const char *name = a.value.sym->name;
    if (name[0] != '$' || !name[1] || name[2] < '1' || name[2] > '9' || name[3])
        return 0;
    switch (name[1]) {
    case 'i': kind = integer; break;
    case 'f': kind = floating; break;
    case 's': kind = symbolic; break;
    default: return 0;
    }
    return name[2] - '0';
}

// Builds one message from argv[from, to): its route, its references turned into dollar arguments.
if_message make_message(t_if *x, long from, long to, atom *argv)
{
    if_message m{binbuf_new(), Route::left};
    if (from < to && is_word(argv[from], "out2")) {
        m.route = Route::right;
        ++from;
    } else if (from < to && is_word(argv[from], "send")) {
        m.route = Route::named;
    }
    for (long i = from; i < to; ++i) {
        atom a = argv[i];
        Kind kind = unassigned;
        if (i == from && m.route == Route::named) {
            atom_setsym(&a, _common_symbols->s_semicolon);
        } else if (const long k = reference(a, kind)) {
            char dollar[4] = {'$', static_cast<char>('0' + k), 0};
            atom_setsym(&a, gensym(dollar));
            if (x->kinds[k - 1] == unassigned)
                x->kinds[k - 1] = kind;
            if (k > x->count)
                x->count = k;
        }
        binbuf_append(m.text, nullptr, 1, &a);
    }
    return m;
}

void reset_input(t_if *x, long k)
{
    if (x->kinds[k] == floating)
        atom_setfloat(&x->inputs[k], 0.);
    else if (x->kinds[k] == symbolic)
        atom_setsym(&x->inputs[k], _common_symbols->s_empty);
    else
        atom_setlong(&x->inputs[k], 0);
}

// Stores an atom into input k (from 0) by the rules of its kind; a mismatch is reported and changes
// nothing.
void set_input(t_if *x, long k, const atom &a)
{
    const long kind = x->kinds[k];
    if (kind == unassigned || (kind == integer && a.type == AT_LONG) || (kind == floating && a.type == AT_FLOAT) ||
        (kind == symbolic && a.type == AT_SYMBOL))
        x->inputs[k] = a;
    else if (kind == integer && a.type == AT_FLOAT)
        atom_setlong(&x->inputs[k], vorl::objects::truncated(a.value.floatval));
    else if (kind == floating && a.type == AT_LONG)
        atom_setfloat(&x->inputs[k], static_cast<double>(a.value.longval));
    else
        object_error(&x->ob, "type conflict, %d, if %d, in %d", static_cast<int>(k), static_cast<int>(kind),
                     static_cast<int>(a.type));
}

void set_inputs(t_if *x, long argc, atom *argv)
{
    for (long k = 0; k < argc && k < kInputs; ++k)
        set_input(x, k, argv[k]);
}

bool truth(const atom &result)
{
    switch (result.type) {
    case AT_LONG: return result.value.longval != 0;
    case AT_FLOAT: {
        uint64_t bits = 0;
        std::memcpy(&bits, &result.value.floatval, sizeof bits);
        return bits != 0;
    }
    case AT_SYMBOL: return true;
    default: return false;
    }
}

void send_message(t_if *x, const if_message &m)
{
    void *receiver = nullptr;
    if (m.route == Route::left)
        receiver = x->left;
    else if (m.route == Route::right)
        receiver = x->right;
    binbuf_eval(m.text, kInputs, x->inputs, receiver);
}

void evaluate(t_if *x)
{
    atom_setlong(&x->result, 0);
    if (!expr_eval(x->condition, x->count, x->inputs, &x->result))
        return;
    if (truth(x->result))
        send_message(x, x->then_message);
    else if (x->has_else)
        send_message(x, x->else_message);
}

void if_bang(t_if *x) { evaluate(x); }

// A number at the left inlet, in input 1's kind; a symbol input ignores it.
void if_number(t_if *x, const atom &a)
{
    if (x->kinds[0] != symbolic)
        set_input(x, 0, a);
    evaluate(x);
}

void if_int(t_if *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    if_number(x, a);
}

void if_float(t_if *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    if_number(x, a);
}

void if_symbol(t_if *x, symbol *, long argc, atom *argv)
{
    set_inputs(x, argc, argv);
    evaluate(x);
}

void if_set(t_if *x, symbol *, long argc, atom *argv) { set_inputs(x, argc, argv); }

// "in1" to "in8", "ft1" to "ft8", "sm1" to "sm8": the right inlets, setting inputs 2 to 9.
template <long K>
void if_in(t_if *x, int64_t n)
{
    atom a;
    atom_setlong(&a, n);
    set_input(x, K, a);
}

template <long K>
void if_ft(t_if *x, double f)
{
    atom a;
    atom_setfloat(&a, f);
    set_input(x, K, a);
}

// Reached both by name ("sm1 foo") and through a symbol inlet ("symbol foo"), whose call passes the
// count as a short.
template <long K>
void if_sm(t_if *x, symbol *, short argc, atom *argv)
{
    if (argc > 0 && argv[0].type == AT_SYMBOL)
        set_input(x, K, argv[0]);
}

void ignored(t_if *, double) {}

void if_assist(t_if *, void *, long io, long n, char *text)
{
    const size_t size = vorl::objects::assist_size;
    if (io == vorl::objects::assist_inlet)
        std::snprintf(text, size, "int = $i%ld, float = $f%ld", n + 1, n + 1);
    else if (n == 0)
        std::snprintf(text, size, " Message Following \"then\" or \"else\"");
    else
        std::snprintf(text, size, " Message if \"out2\" Follows then or else");
}

void if_free(t_if *x)
{
    if (x->condition)
        object_free(x->condition);
    for (binbuf *b : {x->then_message.text, x->else_message.text})
        if (b)
            object_free(b);
}

void make_inlets(t_if *x)
{
    static const char *const selectors[] = {"int", "int", "float", "symbol"};
    static const char *const prefixes[] = {"in", "in", "ft", "sm"};
    for (long k = 1; k < x->count; ++k) {
        char name[24];  // a two-letter prefix and any long
        std::snprintf(name, sizeof name, "%s%ld", prefixes[x->kinds[k]], k);
        inlet_append(x, x, gensym(selectors[x->kinds[k]]), gensym(name));
    }
}

void *if_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_if *>(object_alloc(g_if_class));
    if (!x)
        return nullptr;
    const long then_at = find_word(0, argc, argv, "then");
    if (then_at < 1) {
        object_error(&x->ob, "if: missing then");
        object_free(x);
        return nullptr;
    }
    atom types[kInputs] = {};
    x->condition = expr_new(then_at, argv, types);
    if (!x->condition) {
        object_free(x);
        return nullptr;
    }
    x->count = 1;
    for (long k = 0; k < kInputs; ++k) {
        x->kinds[k] = types[k].type >= AT_LONG && types[k].type <= AT_SYMBOL ? static_cast<long>(types[k].type) : static_cast<long>(unassigned);
        if (x->kinds[k] != unassigned && k + 1 > x->count)
            x->count = k + 1;
    }
    const long else_at = find_word(then_at + 1, argc, argv, "else");
    x->then_message = make_message(x, then_at + 1, else_at < 0 ? argc : else_at, argv);
    x->has_else = else_at >= 0;
    if (x->has_else)
        x->else_message = make_message(x, else_at + 1, argc, argv);
    for (long k = 0; k < kInputs; ++k)
        reset_input(x, k);
    const auto uses = [&](Route r) {
        return x->then_message.route == r || (x->has_else && x->else_message.route == r);
    };
    if (uses(Route::right))
        x->right = outlet_new(x, nullptr);
    if (uses(Route::right) || uses(Route::left))
        x->left = outlet_new(x, nullptr);
    make_inlets(x);
    return x;
}

template <long K>
void add_input_methods(vorlclass *c)
{
    using vorl::as_method;
    char name[8];
    std::snprintf(name, sizeof name, "in%ld", K);
    class_addmethod(c, as_method(if_in<K>), name, AT_LONG, 0);
    std::snprintf(name, sizeof name, "ft%ld", K);
    class_addmethod(c, as_method(if_ft<K>), name, AT_FLOAT, 0);
    std::snprintf(name, sizeof name, "sm%ld", K);
    class_addmethod(c, as_method(if_sm<K>), name, AT_VARARGS, 0);
    if constexpr (K < kInputs - 1)
        add_input_methods<K + 1>(c);
}

vorlclass *make_if_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("if", as_method(if_new), as_method(if_free), sizeof(t_if), nullptr, AT_VARARGS, 0);
    class_addmethod(c, as_method(if_bang), "bang", 0);
    class_addmethod(c, as_method(if_int), "int", AT_LONG, 0);
    class_addmethod(c, as_method(if_float), "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(if_symbol), "symbol", AT_VARARGS, 0);
    class_addmethod(c, as_method(if_set), "set", AT_VARARGS, 0);
    add_input_methods<1>(c);
    class_addmethod(c, as_method(ignored), "in9", AT_FLOAT, 0);
    class_addmethod(c, as_method(ignored), "ft9", AT_FLOAT, 0);
    class_addmethod(c, as_method(vorl::objects::inletinfo_cold), "inletinfo", AT_DIRECT, 0);
    class_addmethod(c, as_method(if_assist), "assist", AT_DIRECT, 0);
    class_register(_common_symbols->s_box, c);
    return c;
}

}  // namespace

void if_initclass()
{
    static vorlclass *const made = make_if_class();
    g_if_class = made;
}
