// expr_build.h: the stages that turn an expression's text into its compiled list: the lexer, the
// matcher of parentheses and names, and the parser into prefix order.
#pragma once

#include <vector>

#include "objects/expr/expr_node.h"

namespace vorl::expr {

// Reads the text into tokens ended by an end token, recording each inlet's kind in the object's
// slots: false after the error is reported.
bool ex_lex(t_expr *x, const char *text, std::vector<ex_ex> &tokens);
// Pairs parentheses and brackets, marks unary minus signs and resolves words into functions and tables
// (unknown functions are asked of the owner, which may be null): false after the error is reported.
bool ex_match(t_expr *x, object *owner, ex_ex *tokens);
// Writes the matched tokens before the end token in prefix order from out on, ended by an end node:
// false after the error is reported and the tokens at fault posted.
bool ex_parse(t_expr *x, ex_ex *begin, ex_ex *end, ex_ex *out);
// Posts the tokens from begin up to end, one line each, in their source spelling, and an empty line.
void ex_print(const ex_ex *begin, const ex_ex *end);

}  // namespace vorl::expr
