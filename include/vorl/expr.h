/* expr.h: the expression evaluator for externals: an arithmetic expression over up to nine inlet
   values ("$i1", "$f2", "$s3" ...), built once from atoms and evaluated on demand.
   Implemented by the objects layer. */
#ifndef VORL_EXPR_H
#define VORL_EXPR_H

#include "vorl/atom.h"

VORL_BEGIN_C

/* Builds an expression from the atoms' text; null after the errors are posted. The nine atoms of
   types get the type of each inlet: AT_NONE unused, AT_LONG, AT_FLOAT, AT_SYMBOL, or 4 for a signal
   vector. Free the expression with object_free. */
object *expr_new(long argc, atom *argv, atom *types);
/* Stores the atoms into the first inlets (each only into an inlet of its own type), sets the inlets
   after them to the integer 0 and evaluates into result: 1 on success, 0 on failure (result unset). */
short expr_eval(object *x, long argc, atom *argv, atom *result);

VORL_END_C

#endif
