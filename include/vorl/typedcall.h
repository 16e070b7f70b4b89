/* typedcall.h: sending one typed message whose arguments are not yet atoms (a value, an array of
   native values, a text to parse, a message buffer, an attribute's or another object's value, a
   format string). The object_method_ calls build the atoms, send them with object_method_typed and
   free what they built; the call_method_ calls do the same but call the given method function
   directly, as fn(x, s, count, atoms, rv), answering its result (-2 for a null function).
   Implemented by the kernel layer. */
#ifndef VORL_TYPEDCALL_H
#define VORL_TYPEDCALL_H

#include "vorl/binbuf.h"
#include "vorl/object.h"

VORL_BEGIN_C

vorl_err object_method_parse(void *x, symbol *s, const char *text, atom *rv);
vorl_err object_method_binbuf(void *x, symbol *s, binbuf *b, atom *rv);
vorl_err object_method_attrval(void *x, symbol *s, symbol *attrname, void *source, atom *rv);
vorl_err object_method_objval(void *x, symbol *s, void *source, atom *rv);
vorl_err object_method_format(void *x, symbol *s, atom *rv, const char *format, ...);
vorl_err object_method_char(void *x, symbol *s, unsigned char v, atom *rv);
vorl_err object_method_long(void *x, symbol *s, long v, atom *rv);
vorl_err object_method_float(void *x, symbol *s, float v, atom *rv);
vorl_err object_method_double(void *x, symbol *s, double v, atom *rv);
vorl_err object_method_sym(void *x, symbol *s, symbol *v, atom *rv);
vorl_err object_method_obj(void *x, symbol *s, void *v, atom *rv);
vorl_err object_method_char_array(void *x, symbol *s, long ac, const unsigned char *values, atom *rv);
vorl_err object_method_long_array(void *x, symbol *s, long ac, const long *values, atom *rv);
vorl_err object_method_float_array(void *x, symbol *s, long ac, const float *values, atom *rv);
vorl_err object_method_double_array(void *x, symbol *s, long ac, const double *values, atom *rv);
vorl_err object_method_sym_array(void *x, symbol *s, long ac, symbol *const *values, atom *rv);
vorl_err object_method_obj_array(void *x, symbol *s, long ac, void *const *values, atom *rv);

vorl_err call_method_typed(method fn, void *x, symbol *s, long ac, atom *av, atom *rv);
vorl_err call_method_parse(method fn, void *x, symbol *s, const char *text, atom *rv);
vorl_err call_method_binbuf(method fn, void *x, symbol *s, binbuf *b, atom *rv);
vorl_err call_method_attrval(method fn, void *x, symbol *s, symbol *attrname, void *source, atom *rv);
vorl_err call_method_objval(method fn, void *x, symbol *s, void *source, atom *rv);
vorl_err call_method_format(method fn, void *x, symbol *s, atom *rv, const char *format, ...);
vorl_err call_method_char(method fn, void *x, symbol *s, unsigned char v, atom *rv);
vorl_err call_method_long(method fn, void *x, symbol *s, long v, atom *rv);
vorl_err call_method_float(method fn, void *x, symbol *s, float v, atom *rv);
vorl_err call_method_double(method fn, void *x, symbol *s, double v, atom *rv);
vorl_err call_method_sym(method fn, void *x, symbol *s, symbol *v, atom *rv);
vorl_err call_method_obj(method fn, void *x, symbol *s, void *v, atom *rv);
vorl_err call_method_char_array(method fn, void *x, symbol *s, long ac, const unsigned char *values, atom *rv);
vorl_err call_method_long_array(method fn, void *x, symbol *s, long ac, const long *values, atom *rv);
vorl_err call_method_float_array(method fn, void *x, symbol *s, long ac, const float *values, atom *rv);
vorl_err call_method_double_array(method fn, void *x, symbol *s, long ac, const double *values, atom *rv);
vorl_err call_method_sym_array(method fn, void *x, symbol *s, long ac, symbol *const *values, atom *rv);
vorl_err call_method_obj_array(method fn, void *x, symbol *s, long ac, void *const *values, atom *rv);

VORL_END_C

#endif
