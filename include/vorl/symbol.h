/* symbol.h: interned names. Equal texts always give the same symbol, so names compare by pointer;
   symbols live as long as the process. Names beginning with exactly three hyphens can be made local to
   a patcher context. All functions are callable from any thread once the kernel has started.
   Implemented by the kernel layer. */
#ifndef VORL_SYMBOL_H
#define VORL_SYMBOL_H

#include "vorl/base.h"

VORL_BEGIN_C

struct symbol {
    const char *name; /* the text; never changes, never freed */
    void *thing;      /* what is bound to the name, or null */
};

/* The symbol of a text, made when new; the text is copied. Texts longer than 32767 bytes stand for
   their first 32767 bytes. Null only when memory for a new symbol cannot be had. */
symbol *gensym(const char *text);
/* gensym, then the symbol's translation when the translation service holds one. */
symbol *gensym_tr(const char *text);

/* The patcher context for names that begin with "---": the current context number's last three
   decimal digits replace the hyphens while the rule is on. */
void utils_setcontext(void *ignored, long n);
/* Switches the rule on when the low 16 bits of on are not all zero, else off; answers the previous
   setting (0 or 1). */
int utils_usecontext(int on);
long utils_getcontextnumber(void);
int utils_contextinuse(void);

/* Built-in symbols named directly; ps_ is the empty symbol. */
extern symbol *ps_int;
extern symbol *ps_bang;
extern symbol *ps_float;
extern symbol *ps_list;
extern symbol *ps_set;
extern symbol *ps_in1;
extern symbol *ps_in2;
extern symbol *ps_ft1;
extern symbol *ps_ft2;
extern symbol *ps_assist;
extern symbol *ps_anything;
extern symbol *ps_dblclick;
extern symbol *ps_click;
extern symbol *ps_enable;
extern symbol *ps_update;
extern symbol *ps_symbol;
extern symbol *ps_monitor;
extern symbol *ps_;

/* The table of common symbols (commonsyms.h), built first when it does not exist yet. */
typedef struct common_symbols_table common_symbols_table;
common_symbols_table *common_symbols_gettable(void);

VORL_END_C

#endif
