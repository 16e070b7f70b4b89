// expr_node.h: the data of an expression: the node (also the token), the operator codes, the function
// record and the expression object with its nine inlet slots, shared by the building and evaluating
// stages and the "expr" box.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::expr {

// Node kinds.
enum : int64_t {
    ET_END = 0,    // end of a list
    ET_INT = 1,    // integer constant or result
    ET_FLT = 2,    // float constant or result
    ET_OP = 3,     // operator
    ET_STR = 4,    // word (while building only), its text as a symbol
    ET_TBL = 5,    // table named by a word
    ET_FUNC = 6,   // function call
    ET_SYM = 7,    // quoted symbol constant or symbol result
    ET_VSYM = 8,   // quoted symbol-inlet reference
    ET_LP = 9,     // parenthesised group (while building only)
    ET_LB = 16,    // bracketed group (while building only)
    ET_II = 17,    // "$i" inlet
    ET_FI = 18,    // "$f" inlet
    ET_SI = 19,    // table named by a "$s" inlet
    ET_VI = 20,    // "$~" signal-vector inlet
};

// Operator codes: the precedence times 65,536 plus an ordinal.
constexpr int64_t op_code(int64_t precedence, int64_t ordinal) { return precedence * 65536 + ordinal; }
constexpr int64_t op_precedence(int64_t code) { return code / 65536; }

enum : int64_t {
    OP_COMMA = op_code(2, 2),
    OP_LOR = op_code(3, 3),
    OP_LAND = op_code(4, 4),
    OP_OR = op_code(5, 5),
    OP_XOR = op_code(6, 6),
    OP_AND = op_code(7, 7),
    OP_NE = op_code(8, 8),
    OP_EQ = op_code(8, 9),
    OP_GE = op_code(9, 10),
    OP_GT = op_code(9, 11),
    OP_LE = op_code(9, 12),
    OP_LT = op_code(9, 13),
    OP_SR = op_code(10, 14),
    OP_SL = op_code(10, 15),
    OP_SUB = op_code(11, 16),
    OP_ADD = op_code(11, 17),
    OP_MOD = op_code(12, 18),
    OP_DIV = op_code(12, 19),
    OP_MUL = op_code(12, 20),
    OP_UMINUS = op_code(13, 21),
    OP_NEG = op_code(13, 22),
    OP_NOT = op_code(13, 23),
    OP_RB = op_code(14, 24),
    OP_LB = op_code(14, 25),
    OP_RP = op_code(14, 26),
    OP_LP = op_code(14, 27),
};

// The precedence the parser starts its search from, above every operator.
constexpr int64_t kTopPrecedence = 100;

struct ex_funcs;

// A node of a compiled list, and a token while building.
struct ex_ex {
    union {
        int64_t v_int;
        double v_flt;
        symbol *v_sym;
        int64_t op;
        ex_ex *v_closer;        // a group's closing token
        const ex_funcs *v_func;
        void *v_ptr;
    };
    int64_t ex_type;
};

struct t_expr;

// A function of the language, called with its evaluated arguments; it writes its result node.
using ex_function = void (*)(int64_t argc, ex_ex *argv, ex_ex *result, t_expr *x);
// The same for a function an owner adds: the owner comes first.
using ex_owned_function = void (*)(object *owner, int64_t argc, ex_ex *argv, ex_ex *result, t_expr *x);

struct ex_funcs {
    const char *f_name;
    void *f_func;  // an ex_function, or an ex_owned_function when there is an owner
    int64_t f_argc;
    object *f_owner;
};

// The most arguments a function call may have.
constexpr int kMaxArguments = 10;
// The number of inlet slots.
constexpr int kSlots = 9;

struct t_expr {
    object ob;
    outlet *out;      // the box's outlet; null for an expression made without a box
    ex_ex *exp_list;  // the compiled list, ended by an end node
    int64_t nodes;    // the nodes of exp_list
    ex_ex slots[kSlots];
    ex_ex result;
};

// The class "expr", registered on first use.
vorlclass *expr_class();

// Builds an expression object from the atoms' text (functions the language lacks are asked of the owner,
// which may be null), filling the nine types atoms with the inlets' types; null after reporting.
t_expr *expr_new_owner(long argc, atom *argv, atom *types, object *owner);
// Builds the text into the object's compiled list, looking up unknown functions on the owner (may be
// null): 0 on success, 1 after the error is reported.
int ex_new_owner(t_expr *x, object *owner, const char *text);
// Evaluates the subtree at node into result: the position after the subtree, or null on failure.
const ex_ex *ex_eval(t_expr *x, const ex_ex *node, ex_ex *result);
// Reports a run-time error, formatted into at most 255 characters.
void run_err(t_expr *x, const char *format, ...) VORL_POST_FORMAT(2, 3);
void vrun_err(t_expr *x, const char *format, va_list args);
// Reads the named table at the index into result (an integer, or the name for index -1): false on
// failure.
bool vorl_ex_tab(t_expr *x, symbol *name, const ex_ex *index, ex_ex *result);
// The built-in function of that name (exact case), or null.
const ex_funcs *find_builtin(const char *name);
// Frees the compiled list.
void ex_free(t_expr *x);

}  // namespace vorl::expr
