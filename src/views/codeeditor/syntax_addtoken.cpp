// syntax_addtoken.cpp: the exported registration of function names for the code colouring.
#include "views/codeeditor/expr_tokeniser.h"
#include "views/codeeditor/js_tokeniser.h"
#include "views/codeeditor/toolkit_tokenisers.h"
#include "vorl/syntax.h"

// Routes a function name to the name lists of the syntax it is meant for. Symbols are unique per
// text, so comparing pointers is enough; a syntax other than these three is ignored without a
// message.
void syntax_addtoken(symbol *syntax, const char *name, long kind)
{
    static symbol *const js = gensym(".js");
    static symbol *const expr = gensym(".expr");
    static symbol *const lua = gensym(".lua");
    using namespace vorl::views;
    if (syntax == js)
        add_function_name(JSTokeniser::coreFunctions, JSTokeniser::vorlObjectFunctions, name, kind);
    else if (syntax == expr)
        ExprCodeTokeniser::addFunctionName(name, kind);
    else if (syntax == lua)
        LuaCodeTokeniser::addFunctionName(name, kind);
}
