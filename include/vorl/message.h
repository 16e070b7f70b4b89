/* message.h: sending messages to objects by name. Untyped calls pass up to eight pointer-sized values
   as they are; typed messages pass atoms, which are tested and converted against the method's
   argument types and then handed over in the method's own shape. Refusals are reported and answer a
   neutral value. Dispatch takes no lock and runs on the caller's thread.
   Implemented by the kernel layer. */
#ifndef VORL_MESSAGE_H
#define VORL_MESSAGE_H

#include "vorl/atom.h"
#include "vorl/base.h"
#include "vorl/object.h"
#include "vorl/systhread.h"

VORL_BEGIN_C

/* Takes anything and answers null: the function answered where a callable one is needed but none
   was found. */
void *nullfn(void *x, ...);

/* Finding methods. */

/* The entry a message would use; the "nonmethod" entry for a null or bad object or one without
   methods; null when the object has none for the selector. */
messlist *object_mess(void *x, symbol *s);
/* The class's entry: "nonmethod" for a null class or one without methods, "free" for "free"; null
   when not found. class_fastmess has no special cases. */
messlist *class_mess(vorlclass *c, symbol *s);
messlist *class_fastmess(vorlclass *c, symbol *s);
/* The entry's function; object_free for "free"; method_false when there is none. */
method class_method(vorlclass *c, symbol *s);
/* The method object for the selector: the object's own, else its class's; null. */
void *object_getmethod_object(void *x, symbol *s);
/* The typed face kept for a method not callable by message: the object's own first, then its
   class's; null. */
messlist *object_typedwrapper_get(void *x, symbol *s);
messlist *class_typedwrapper_get(vorlclass *c, symbol *s);
/* A callable function for the selector, method_false when there is none. */
method object_getmethod(void *x, symbol *s);
/* The method's function. When it is missing getfn reports and answers nullfn, egetfn answers nullfn
   and zgetfn null. */
method getfn(void *x, symbol *s);
method egetfn(void *x, symbol *s);
method zgetfn(void *x, symbol *s);
/* The function object_method would call (nullfn when none), and the object it would call it on. */
method object_method_direct_getmethod(void *x, symbol *s);
void *object_method_direct_getobject(void *x, symbol *s);
/* The accessor of the attribute a selector names ("get" followed by the name reads it, the bare name
   sets it), or null; *attr receives the attribute (or null) and *isget whether it is read. */
method object_attr_method(void *x, symbol *s, void **attr, long *isget);

/* Calling. */

/* Calls the method with the values as they are: its answer, or null when nothing was called.
   object_method passes its first eight variadic values. */
void *object_method(void *x, symbol *s, ...);
void *object_method_imp(void *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                        void *p7, void *p8);
/* A typed message: the method's answer, null when it was not called. */
void *typedmess(void *x, symbol *s, long ac, atom *av);
/* The entry a typed message would call, with the object's "anything" method as the fallback unless
   nofallback is set; null after reporting "doesn't understand" (the _quiet form does not report). */
messlist *typedmess_lookup(void *x, symbol *s, long nofallback);
messlist *typedmess_lookup_quiet(void *x, symbol *s, long nofallback);
/* Calls the entry's method with tested and converted arguments. */
void *typedmess_fun(void *x, messlist *m, symbol *s, long ac, atom *av);
/* Tests and converts ac atoms against the entry's types into outv, which must hold nine atoms:
   0 accepted, -1 bad arguments, -2 extra arguments (*outc is the count accepted), -3 missing. */
long typedmess_checkandconverttypes(messlist *m, long ac, const atom *av, long *outc, atom *outv);
/* A typed call that may fill a result atom: 0 called, -1 not called. */
vorl_err object_method_typed(void *x, symbol *s, long ac, atom *av, atom *rv);
vorl_err object_method_typedfun(void *x, messlist *m, symbol *s, long ac, atom *av, atom *rv);
/* Calls fn in its own shape with converted atoms (floats as doubles, the rest as words): up to four
   arguments in any mix, five to eight when none is a float; other combinations are refused and
   answer null. ob_funcall puts the object first; funcall passes one null argument when ac is 0. */
void *ob_funcall(method fn, void *x, symbol *s, long ac, const atom *av);
void *funcall(method fn, symbol *s, long ac, const atom *av);

/* Calls to the method of the object's superclass, or of the class whose method is running on it. */
void *object_super_method(void *x, symbol *s, ...);
void *object_super_method_imp(void *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                              void *p7, void *p8);
method object_super_getmethod(void *x, symbol *s);
void *object_this_method(void *x, symbol *s, ...);
void *object_this_method_imp(void *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                             void *p7, void *p8);

/* The kernel's critical region: null or (critical)-1 stands for the global critical region, the global
   scheduler's recursive poll mutex, so no poll of the global scheduler runs clocks while another
   thread holds it. Regions nest on one thread; clocks may be set and unset inside them. */
void critical_enter(critical c);
void critical_exit(critical c);

VORL_END_C

#ifdef __cplusplus
#include <type_traits>

/* A floating-point value among object_method's variadic values never reaches a method that takes a
   float: the values travel as words and a double travels apart from them. object_method_float,
   object_method_double or a typed call carry one; in C++ such a call does not compile. */
template <typename... Values,
          typename = std::enable_if_t<(std::is_floating_point_v<std::decay_t<Values>> || ...)>>
void *object_method(void *x, symbol *s, Values... values) = delete;
#endif

#endif
