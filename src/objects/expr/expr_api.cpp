// expr_api.cpp: building expressions from atoms or text, and the exported calls that build and
// evaluate them for externals.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "objects/expr/expr_build.h"
#include "vorl/expr.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

namespace vorl::expr {

namespace {

// The text of the atoms as an expression sees them, in a buffer of size characters.
void argstostr(long argc, const atom *argv, char *buffer, long size)
{
    // The check comes first because even an empty text needs one character for its terminating
    // zero.
    if (size <= 0) {
        error("argstostr: bad size");
        return;
    }
    buffer[0] = 0;
    long used = 0;
    for (long i = 0; i < argc; ++i) {
        char piece[256];
        piece[0] = 0;
        switch (argv[i].type) {
        case AT_LONG:
        case AT_LONG_OPT:
            std::snprintf(piece, sizeof piece, "%lld ", static_cast<long long>(argv[i].value.longval));
            break;
        case AT_FLOAT:
        case AT_FLOAT_OPT: std::snprintf(piece, sizeof piece, "%f ", argv[i].value.floatval); break;
        case AT_SYMBOL: std::snprintf(piece, sizeof piece, "%s ", argv[i].value.sym->name); break;
        case AT_SEMICOLON: std::strcpy(piece, "; "); break;
        case AT_COMMA: std::strcpy(piece, ", "); break;
        case AT_DOLLAR:
        case AT_DOLLAR_SYMBOL: std::strcpy(piece, "$ "); break;
        case AT_NONE:
        case AT_SYMBOL_OPT: break;
        default: post("argstostr: wrong type %ld", static_cast<long>(argv[i].type)); break;
        }
        const auto length = static_cast<long>(std::strlen(piece));
        // The last position stays free for the terminating zero, and a piece is added whole or not
        // at all: with 250 of 256 characters used, a piece of 5 fits, while one of 6 ends the text
        // there.
        if (used + length >= size) {
            error("expr: args truncated");
            return;
        }
        std::memcpy(buffer + used, piece, static_cast<size_t>(length) + 1);
        used += length;
    }
}

// The atom type of an inlet slot's kind, or -1 for a kind no inlet has.
short slot_atom_type(int64_t kind)
{
    switch (kind) {
    case ET_END: return AT_NONE;
    case ET_II: return AT_LONG;
    case ET_FI: return AT_FLOAT;
    case ET_SI: return AT_SYMBOL;
    case ET_VI: return AT_OBJECT;
    default: return -1;
    }
}

}  // namespace

// Returns 0 on success and 1 on failure, the reverse of the stages it calls, which return true on
// success. The tokens are matched in place, then written in prefix order into exp_list.
int ex_new_owner(t_expr *x, object *owner, const char *text)
{
    if (!text)
        return 1;
    std::vector<ex_ex> tokens;
    if (!ex_lex(x, text, tokens))
        return 1;
    // One node for each token, the end token included, because the parsed list closes with an end
    // node too.
    x->exp_list = static_cast<ex_ex *>(sysmem_newptrclear(static_cast<long>(tokens.size() * sizeof(ex_ex))));
    if (!x->exp_list) {
        object_error(&x->ob, "out of memory");
        return 1;
    }
    x->nodes = static_cast<int64_t>(tokens.size());
    if (!ex_match(x, owner, tokens.data()) || !ex_parse(x, tokens.data(), &tokens.back(), x->exp_list)) {
        ex_free(x);
        return 1;
    }
    return 0;
}

// A failed ex_new_owner calls this, and the class's free method calls it again when the caller
// frees the object. Clearing the pointer keeps the list from being freed twice.
void ex_free(t_expr *x)
{
    sysmem_freeptr(x->exp_list);
    x->exp_list = nullptr;
    x->nodes = 0;
}

// If given, types must have room for kSlots atoms: each gets the atom type its slot expects and a
// zero value, with AT_NONE for a slot the expression does not use.
t_expr *expr_new_owner(long argc, atom *argv, atom *types, object *owner)
{
    char text[256];
    argstostr(argc, argv, text, sizeof text);
    auto *x = static_cast<t_expr *>(object_alloc(expr_class()));
    if (!x)
        return nullptr;
    if (ex_new_owner(x, owner, text)) {
        post("bad expression %s", text);
        object_free(x);
        return nullptr;
    }
    for (int i = 0; i < kSlots; ++i) {
        const short type = slot_atom_type(x->slots[i].ex_type);
        if (type < 0) {
            post("expr: bad type (%lx) inlet = %d", static_cast<unsigned long>(x->slots[i].ex_type), i);
            object_free(x);
            return nullptr;
        }
        if (types) {
            types[i].type = type;
            types[i].value.longval = 0;
        }
    }
    return x;
}

}  // namespace vorl::expr

using namespace vorl::expr;

object *expr_new(long argc, atom *argv, atom *types)
{
    t_expr *x = expr_new_owner(argc, argv, types, nullptr);
    return x ? &x->ob : nullptr;
}

short expr_eval(object *obj, long argc, atom *argv, atom *result)
{
    if (!obj || object_class(obj) != expr_class()) {
        post("invalid object for expr_eval");
        return 0;
    }
    auto *x = reinterpret_cast<t_expr *>(obj);
    // A negative count becomes 0 and atoms past the last slot are ignored, so the loops below stay
    // inside slots.
    const long given = std::clamp<long>(argc, 0, kSlots);
    for (long i = 0; i < given; ++i) {
        ex_ex &slot = x->slots[i];
        const atom &a = argv[i];
        // An atom is stored only if its type matches the slot's kind; otherwise the slot keeps its
        // earlier value. ET_INT is accepted too, since an earlier call with fewer atoms leaves
        // that kind behind.
        if (a.type == AT_LONG && (slot.ex_type == ET_II || slot.ex_type == ET_INT))
            slot.v_int = a.value.longval;
        else if (a.type == AT_FLOAT && slot.ex_type == ET_FI)
            slot.v_flt = a.value.floatval;
        else if (a.type == AT_SYMBOL && slot.ex_type == ET_SI)
            slot.v_sym = a.value.sym;
    }
    // Slots without an atom become a plain integer 0, so that a reference to one does not fail as
    // unset: $f2 then reads 0.0. A $s reference still fails, as it needs a symbol.
    for (long i = given; i < kSlots; ++i) {
        x->slots[i].v_int = 0;
        x->slots[i].ex_type = ET_INT;
    }
    if (!ex_eval(x, x->exp_list, &x->result))
        return 0;
    const ex_ex &r = x->result;
    switch (r.ex_type) {
    case ET_END: atom_setlong(result, 0); result->type = AT_NONE; break;
    case ET_INT:
    case ET_II: atom_setlong(result, r.v_int); break;
    case ET_FLT:
    case ET_FI: atom_setfloat(result, r.v_flt); break;
    case ET_SYM:
    case ET_SI: atom_setsym(result, r.v_sym); break;
    default:
        post("extoa: unknown expr type %ld", static_cast<long>(r.ex_type));
        atom_setlong(result, 0);
        break;
    }
    return 1;
}
