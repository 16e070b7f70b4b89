/* symobject.h: symbol objects, which let a symbol sit where an object is expected (in a linked list,
   say) and carry a flags word and a pointer of the holder's own alongside it.
   Implemented by the kernel layer. */
#ifndef VORL_SYMOBJECT_H
#define VORL_SYMOBJECT_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct symobject {
    object ob;
    symbol *sym;
    int64_t flags; /* 0 when made */
    void *thing;   /* null when made */
} symobject;

/* A new symbol object holding sym (the empty symbol for null), or null. */
symobject *symobject_new(symbol *sym);
/* 1 when the symbol object holds the symbol, else 0: a test for linklist_findfirst. */
long symobject_linklist_match(void *x, void *sym);

VORL_END_C

#endif
