/* loadbang.h: the chain of patchers waiting for their load bang. A patcher joins the chain when it is
   made; emptying the chain sends each queued patcher tree its load bangs, innermost patchers first.
   Implemented by the patcher layer. */
#ifndef VORL_LOADBANG_H
#define VORL_LOADBANG_H

#include "vorl/base.h"

VORL_BEGIN_C

/* Makes the patcher the head of the chain, ahead of the patchers queued before it. */
void loadbang_queueobject(object *patcher);
/* Sends the load bangs of every queued patcher tree and empties the chain, including patchers queued
   meanwhile; nothing when called while the chain is being emptied. */
void loadbang_dequeue(void);
/* 1 while an outermost load bang runs with load bangs inhibited by the keyboard, else 0. */
long loadbang_disabled(void);
/* When set, holding Command and Shift never inhibits load bangs. */
void noloadbangdisable_set(long flag);

VORL_END_C

#endif
