// expr_parse.cpp: the matcher, which pairs parentheses and brackets and resolves words, and the parser,
// which orders the matched tokens by precedence into a prefix-order node list. Both go down a level for
// each group and operation, and so does evaluation later: the depth is limited, so that no text can
// exhaust the stack, and so that the parser's scan of each level keeps its time linear in the text.
#include <cstdarg>

#include "kernel/base/method_cast.h"
#include "objects/expr/expr_build.h"
#include "vorl/message.h"
#include "vorl/post.h"

namespace vorl::expr {

namespace {

// Deeper than any expression written by hand, shallow enough for the recursion of evaluation.
constexpr long kMaxDepth = 256;

bool is_op(const ex_ex *t, int64_t code) { return t->ex_type == ET_OP && t->op == code; }

const ex_funcs *owner_function(object *owner, symbol *name)
{
    if (!owner)
        return nullptr;
    static symbol *const find_func = gensym("expr_find_func");
    method find = zgetfn(owner, find_func);
    if (!find)
        return nullptr;
    return as_fn<const ex_funcs *(*)(object *, const char *)>(find)(owner, name->name);
}

// Matches one level from p up to its closer (OP_RP or OP_RB), or to the end token at the top level
// (closer 0), depth levels down: the closer's (or end token's) position, or null after reporting.
ex_ex *match_level(t_expr *x, object *owner, ex_ex *p, int64_t closer, long depth)
{
    if (depth > kMaxDepth) {
        run_err(x, "parentheses and brackets nested deeper than %ld levels", kMaxDepth);
        return nullptr;
    }
    ex_ex *const first = p;
    for (;; ++p) {
        const int64_t kind = p->ex_type;
        if (kind > ET_VI || (kind >= 10 && kind <= 15)) {
            run_err(x, "ex_match: bad type\n");
            return nullptr;
        }
        if (kind == ET_TBL || kind == ET_FUNC || kind == ET_LP || kind == ET_LB) {
            run_err(x, "ex_match: unexpected type, %ld", static_cast<long>(kind));
            return nullptr;
        }
        if (kind == ET_END) {
            if (closer) {
                run_err(x, "open %s not matched", closer == OP_RP ? "parenthesis" : "bracket");
                return nullptr;
            }
            return p;
        }
        if (kind == ET_OP) {
            if (closer && p->op == closer)
                return p;
            if (closer && (p->op == OP_RP || p->op == OP_RB)) {
                run_err(x, "parenthesis or brackets not matched");
                return nullptr;
            }
            if (p->op == OP_LP || p->op == OP_LB) {
                const bool paren = p->op == OP_LP;
                ex_ex *end = match_level(x, owner, p + 1, paren ? OP_RP : OP_RB, depth + 1);
                if (!end)
                    return nullptr;
                p->ex_type = paren ? ET_LP : ET_LB;
                p->v_closer = end;
                p = end;
                continue;
            }
            if (p->op == OP_SUB &&
                (p == first || ((p - 1)->ex_type == ET_OP && (p - 1)->op != OP_RP && (p - 1)->op != OP_RB)))
                p->op = OP_UMINUS;
            continue;
        }
        if (kind == ET_STR) {
            if (is_op(p + 1, OP_LP)) {
                const ex_funcs *f = find_builtin(p->v_sym->name);
                if (!f)
                    f = owner_function(owner, p->v_sym);
                if (!f) {
                    run_err(x, "function %s not found", p->v_sym->name);
                    return nullptr;
                }
                p->v_func = f;
                p->ex_type = ET_FUNC;
            } else if (is_op(p + 1, OP_LB)) {
                p->ex_type = ET_TBL;
            } else {
                run_err(x, "bad string \"%s\"", p->v_sym->name);
                return nullptr;
            }
        }
    }
}

const char *op_spelling(int64_t code)
{
    switch (code) {
    case OP_COMMA: return ",";
    case OP_LOR: return "||";
    case OP_LAND: return "&&";
    case OP_OR: return "|";
    case OP_XOR: return "^";
    case OP_AND: return "&";
    case OP_NE: return "!=";
    case OP_EQ: return "==";
    case OP_GE: return ">=";
    case OP_GT: return ">";
    case OP_LE: return "<=";
    case OP_LT: return "<";
    case OP_SR: return ">>";
    case OP_SL: return "<<";
    case OP_SUB: case OP_UMINUS: return "-";
    case OP_ADD: return "+";
    case OP_MOD: return "%";
    case OP_DIV: return "/";
    case OP_MUL: return "*";
    case OP_NEG: return "~";
    case OP_NOT: return "!";
    case OP_RB: return "]";
    case OP_LB: return "[";
    case OP_RP: return ")";
    case OP_LP: return "(";
    default: return "?";
    }
}

// One parse: the expression it reports on, the output position and how many levels deep it is.
struct Parser {
    t_expr *x;
    ex_ex *out;
    long depth = 0;

    bool fail(const ex_ex *at, const ex_ex *end, const char *format, ...) VORL_POST_FORMAT(4, 5)
    {
        va_list args;
        va_start(args, format);
        vrun_err(x, format, args);
        va_end(args);
        ex_print(at, end);
        return false;
    }

    void write(const ex_ex *t) { *out++ = *t; }

    // The position after the operand that starts at p: a group, a function with its parentheses or a
    // table with its brackets counts as one.
    static const ex_ex *operand_end(const ex_ex *p, const ex_ex *end)
    {
        if (p->ex_type == ET_LP || p->ex_type == ET_LB)
            return p->v_closer + 1;
        const bool called = p->ex_type == ET_FUNC && p + 1 < end && p[1].ex_type == ET_LP;
        const bool indexed = (p->ex_type == ET_TBL || p->ex_type == ET_SI) && p + 1 < end && p[1].ex_type == ET_LB;
        return called || indexed ? p[1].v_closer + 1 : p + 1;
    }

    // Parses the inside of the group at p (an index when it is bracketed).
    bool group(const ex_ex *p, int64_t *arguments)
    {
        const ex_ex *inside = p + 1;
        if (inside == p->v_closer)
            return fail(p, p->v_closer + 1, "empty \"%s\"", p->ex_type == ET_LP ? "()" : "[]");
        return level(inside, p->v_closer, arguments);
    }

    bool function(const ex_ex *p)
    {
        write(p);
        const ex_funcs *f = p->v_func;
        if (f->f_argc <= 0)
            return true;
        const ex_ex *parens = p + 1;
        if (parens + 1 == parens->v_closer)
            return fail(p, parens->v_closer + 1, "missing argument");
        int64_t count = 1;
        if (!level(parens + 1, parens->v_closer, &count))
            return false;
        if (count != f->f_argc)
            return fail(p, parens->v_closer + 1, "function \"%s\" needs %ld arguments", f->f_name,
                        static_cast<long>(f->f_argc));
        return true;
    }

    bool single(const ex_ex *p)
    {
        switch (p->ex_type) {
        case ET_LP:
        case ET_LB: return group(p, nullptr);
        case ET_TBL:
        case ET_SI: write(p); return group(p + 1, nullptr);
        case ET_FUNC: return function(p);
        default: write(p); return true;
        }
    }

    // Parses [begin, end) of one level; arguments counts the commas' arguments inside a function's
    // parentheses and is null elsewhere.
    bool level(const ex_ex *begin, const ex_ex *end, int64_t *arguments)
    {
        if (depth >= kMaxDepth) {
            run_err(x, "expression nested deeper than %ld levels of operations and groups", kMaxDepth);
            return false;
        }
        ++depth;
        const bool parsed = split(begin, end, arguments);
        --depth;
        return parsed;
    }

    // The level's operation of lowest precedence (the last of equals), with the levels on each side.
    bool split(const ex_ex *begin, const ex_ex *end, int64_t *arguments)
    {
        if (begin == end)
            return fail(begin, end, "missing operand");
        const ex_ex *lowest = nullptr;
        int64_t lowest_precedence = kTopPrecedence;
        long operands = 0;
        for (const ex_ex *p = begin; p < end; p = operand_end(p, end), ++operands) {
            switch (p->ex_type) {
            case ET_FUNC:
                if (p + 1 >= end || p[1].ex_type != ET_LP)
                    return fail(p, end, "ex_parse: no parenthesis\n");
                break;
            case ET_TBL:
            case ET_SI:
                if (p + 1 >= end || p[1].ex_type != ET_LB)
                    return fail(p, end, "tables need left bracket");
                break;
            case ET_SYM:
            case ET_VSYM:
                if (!arguments)
                    return fail(p, end, "symbols allowed for functions only");
                break;
            case ET_OP:
                if (p->op == OP_COMMA) {
                    if (!arguments || p == begin || p + 1 == end)
                        return fail(p, end, "illegal comma");
                } else if (p + 1 == end) {
                    return fail(p, end, "missing operand");
                }
                if (op_precedence(p->op) <= lowest_precedence) {
                    lowest = p;
                    lowest_precedence = op_precedence(p->op);
                }
                break;
            default: break;
            }
        }
        if (operands == 1)
            return single(begin);
        if (!lowest)
            return fail(begin, end, "missing operation");
        if (operands == 2) {
            if (lowest != begin)
                return fail(begin, end, "ex_parse: unary operator should be first");
            if (lowest->op != OP_UMINUS && lowest->op != OP_NEG && lowest->op != OP_NOT)
                return fail(begin, end, "not a unary operator");
            write(lowest);
            return level(begin + 1, end, arguments);
        }
        if (lowest->op == OP_COMMA)
            ++*arguments;
        else
            write(lowest);
        return level(begin, lowest, arguments) && level(lowest + 1, end, arguments);
    }
};

}  // namespace

bool ex_match(t_expr *x, object *owner, ex_ex *tokens) { return match_level(x, owner, tokens, 0, 0) != nullptr; }

bool ex_parse(t_expr *x, ex_ex *begin, ex_ex *end, ex_ex *out)
{
    Parser parser{x, out};
    if (!parser.level(begin, end, nullptr))
        return false;
    *parser.out = ex_ex{};
    return true;
}

void ex_print(const ex_ex *begin, const ex_ex *end)
{
    for (const ex_ex *t = begin; t < end; ++t) {
        const long index = static_cast<long>(t->v_int);
        switch (t->ex_type) {
        case ET_INT: post("%ld ", static_cast<long>(t->v_int)); break;
        case ET_FLT: post("%f ", t->v_flt); break;
        case ET_OP: post("%s", op_spelling(t->op)); break;
        case ET_LP: post("("); break;
        case ET_LB: post("["); break;
        case ET_II: post("$i%ld ", index); break;
        case ET_FI: post("$f%ld ", index); break;
        case ET_SI: post("$s%ld ", index); break;
        case ET_VI: post("$~%ld ", index); break;
        case ET_VSYM: post("\"$s%ld\" ", index); break;
        case ET_FUNC: post("%s", t->v_func->f_name); break;
        case ET_STR:
        case ET_TBL:
        case ET_SYM: post("%s", t->v_sym->name); break;
        default: break;
        }
    }
    xsetpost();
}

}  // namespace vorl::expr
