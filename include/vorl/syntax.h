/* syntax.h: function names that externals add to the colouring of code in the text editors: for the
   syntaxes ".js", ".expr" and ".lua", kind 0 registers a core function and any other kind an object
   (or user) function. Main thread only.
   Implemented by the views layer. */
#ifndef VORL_SYNTAX_H
#define VORL_SYNTAX_H

#include "vorl/base.h"
#include "vorl/symbol.h"

VORL_BEGIN_C

/* Registers the name for the syntax; another syntax, a name registered already, a name longer than 64
   characters, or one more than the 4,096 names a syntax holds changes nothing. */
void syntax_addtoken(symbol *syntax, const char *name, long kind);

VORL_END_C

#endif
