// typedcall.cpp: the typed-call conveniences, by name through dispatch (object_method_) and straight
// to a method function (call_method_): each builds its atoms, sends them and frees what it built.
#include "kernel/object/typedcall.h"

#include "vorl/typedcall.h"

using namespace vorl::typedcall;

// The caller already has its atoms, so nothing is built here: ac and av go on as given, with no
// copy made at this level, and av must hold at least ac atoms.
vorl_err call_method_typed(method fn, void *x, symbol *s, long ac, atom *av, atom *rv)
{
    return direct(fn, x, s, rv).send(ac, av);
}

// rv stands before format, unlike in the other calls, because the variable arguments have to come
// last and va_start needs the parameter just before them.
vorl_err object_method_format(void *x, symbol *s, atom *rv, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is kept rather than returned at once, since va_end has to run in this function
    // after the arguments have been read. The arguments arrive promoted: a float as a double, an
    // unsigned char as an int.
    const vorl_err result = send_format(dispatched(x, s, rv), format, args);
    va_end(args);
    return result;
}

// Same path as object_method_format, but the target is made from fn, so s does not choose the
// method.
vorl_err call_method_format(method fn, void *x, symbol *s, atom *rv, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const vorl_err result = send_format(direct(fn, x, s, rv), format, args);
    va_end(args);
    return result;
}

// The caller passes no count: the builder derives both the number of atoms and the array from
// text.
vorl_err object_method_parse(void *x, symbol *s, const char *text, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    // The lambda holds text by reference, so it may only run before this function returns. It
    // fills ac and av, which belong to send_built.
    return send_built(t, [&](long *ac, atom **av) { atom_setparse_flags(ac, av, text, 0); });
}

vorl_err call_method_parse(method fn, void *x, symbol *s, const char *text, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_built(t, [&](long *ac, atom **av) { atom_setparse_flags(ac, av, text, 0); });
}

// The atoms come from b through atom_setbinbuf, so their number depends on its content, not on an
// argument.
vorl_err object_method_binbuf(void *x, symbol *s, binbuf *b, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_built(t, [&](long *ac, atom **av) { atom_setbinbuf(ac, av, b); });
}

vorl_err call_method_binbuf(method fn, void *x, symbol *s, binbuf *b, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_built(t, [&](long *ac, atom **av) { atom_setbinbuf(ac, av, b); });
}

// Unlike object_method_obj, which sends the pointer itself as one atom, this lets atom_setobjval
// turn source into atoms, and those are sent.
vorl_err object_method_objval(void *x, symbol *s, void *source, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_built(t, [&](long *ac, atom **av) { atom_setobjval(ac, av, source); });
}

vorl_err call_method_objval(method fn, void *x, symbol *s, void *source, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_built(t, [&](long *ac, atom **av) { atom_setobjval(ac, av, source); });
}

// There is no atom type for a char here: v widens to a long without a sign, so 200 is sent as 200
// and not as -56.
vorl_err object_method_char(void *x, symbol *s, unsigned char v, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_atom(t, atom{AT_LONG, {.longval = v}});
}

vorl_err call_method_char(method fn, void *x, symbol *s, unsigned char v, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_atom(t, atom{AT_LONG, {.longval = v}});
}

vorl_err object_method_long(void *x, symbol *s, long v, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    // The type and the union member must agree: a reader trusts the type to tell which member is
    // set, as call_by_shape does when it chooses between a double and a word.
    return send_atom(t, atom{AT_LONG, {.longval = v}});
}

vorl_err call_method_long(method fn, void *x, symbol *s, long v, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_atom(t, atom{AT_LONG, {.longval = v}});
}

// The atom has the same type as in object_method_double, so the receiver cannot tell the two
// apart. Widening keeps the rounding of the float: 0.1f arrives as about 0.100000001, not as 0.1.
vorl_err object_method_float(void *x, symbol *s, float v, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_atom(t, atom{AT_FLOAT, {.floatval = v}});
}

vorl_err call_method_float(method fn, void *x, symbol *s, float v, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_atom(t, atom{AT_FLOAT, {.floatval = v}});
}

vorl_err object_method_double(void *x, symbol *s, double v, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_atom(t, atom{AT_FLOAT, {.floatval = v}});
}

vorl_err call_method_double(method fn, void *x, symbol *s, double v, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_atom(t, atom{AT_FLOAT, {.floatval = v}});
}

vorl_err object_method_sym(void *x, symbol *s, symbol *v, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    // Only the pointer is stored in the atom; the symbol's text is not copied here.
    return send_atom(t, atom{AT_SYMBOL, {.sym = v}});
}

vorl_err call_method_sym(method fn, void *x, symbol *s, symbol *v, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_atom(t, atom{AT_SYMBOL, {.sym = v}});
}

// v is cast without a check, so it must point to an object; a pointer to anything else would still
// be labelled AT_OBJECT.
vorl_err object_method_obj(void *x, symbol *s, void *v, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_atom(t, atom{AT_OBJECT, {.obj = static_cast<object *>(v)}});
}

vorl_err call_method_obj(method fn, void *x, symbol *s, void *v, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_atom(t, atom{AT_OBJECT, {.obj = static_cast<object *>(v)}});
}

// ac counts elements, not bytes, and values must hold that many. The array is only read through a
// const pointer.
vorl_err object_method_char_array(void *x, symbol *s, long ac, const unsigned char *values, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_array(t, ac, values, atom_setchar_array);
}

vorl_err call_method_char_array(method fn, void *x, symbol *s, long ac, const unsigned char *values, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_array(t, ac, values, atom_setchar_array);
}

vorl_err object_method_long_array(void *x, symbol *s, long ac, const long *values, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    // The setter matches the element type of values, which fixes how far apart the elements are
    // read; each array call therefore names its own.
    return send_array(t, ac, values, atom_setlong_array);
}

vorl_err call_method_long_array(method fn, void *x, symbol *s, long ac, const long *values, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_array(t, ac, values, atom_setlong_array);
}

// Float elements are narrower than doubles, so this array cannot be passed to the double version
// by a cast.
vorl_err object_method_float_array(void *x, symbol *s, long ac, const float *values, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_array(t, ac, values, atom_setfloat_array);
}

vorl_err call_method_float_array(method fn, void *x, symbol *s, long ac, const float *values, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_array(t, ac, values, atom_setfloat_array);
}

vorl_err object_method_double_array(void *x, symbol *s, long ac, const double *values, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_array(t, ac, values, atom_setdouble_array);
}

vorl_err call_method_double_array(method fn, void *x, symbol *s, long ac, const double *values, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_array(t, ac, values, atom_setdouble_array);
}

vorl_err object_method_sym_array(void *x, symbol *s, long ac, symbol *const *values, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_array(t, ac, values, atom_setsym_array);
}

vorl_err call_method_sym_array(method fn, void *x, symbol *s, long ac, symbol *const *values, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_array(t, ac, values, atom_setsym_array);
}

// The const covers the array of pointers only: the objects themselves may still be changed by the
// method.
vorl_err object_method_obj_array(void *x, symbol *s, long ac, void *const *values, atom *rv)
{
    const Target t = dispatched(x, s, rv);
    return send_array(t, ac, values, atom_setobj_array);
}

// As with a single object, the void pointers carry no type, so every element has to be an object
// pointer already.
vorl_err call_method_obj_array(method fn, void *x, symbol *s, long ac, void *const *values, atom *rv)
{
    const Target t = direct(fn, x, s, rv);
    return send_array(t, ac, values, atom_setobj_array);
}
