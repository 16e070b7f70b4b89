// typedcall.cpp: the typed-call conveniences, by name through dispatch (object_method_) and straight
// to a method function (call_method_): each builds its atoms, sends them and frees what it built.
#include "kernel/dispatch/typedcall.h"

#include "vorl/typedcall.h"

using namespace vorl::typedcall;

// Every convenience comes in both forms, which build the same atoms from the same arguments (the
// parameters given after the building expression) and differ only in where they send them.
#define VORL_TYPED_CALL_PAIR(name, build, ...)                                                          \
    vorl_err object_method_##name(void *x, symbol *s, __VA_ARGS__, atom *rv)                            \
    {                                                                                                   \
        const Target t = dispatched(x, s, rv);                                                          \
        return build;                                                                                   \
    }                                                                                                   \
    vorl_err call_method_##name(method fn, void *x, symbol *s, __VA_ARGS__, atom *rv)                   \
    {                                                                                                   \
        const Target t = direct(fn, x, s, rv);                                                          \
        return build;                                                                                   \
    }

// The build expression is pasted into both bodies, so it can use t as well as the parameters
// listed after it. With a value of 5, object_method_long sends one AT_LONG atom through
// object_method_typed, while call_method_long calls fn(x, s, 1, av, rv) itself. The array forms
// treat a null values pointer or a negative ac as an empty list, and the message is still sent.
VORL_TYPED_CALL_PAIR(parse, send_built(t, [&](long *ac, atom **av) { atom_setparse_flags(ac, av, text, 0); }), const char *text)
VORL_TYPED_CALL_PAIR(binbuf, send_built(t, [&](long *ac, atom **av) { atom_setbinbuf(ac, av, b); }), binbuf *b)
VORL_TYPED_CALL_PAIR(attrval, send_built(t, [&](long *ac, atom **av) { atom_setattrval(ac, av, attrname, source); }), symbol *attrname, void *source)
VORL_TYPED_CALL_PAIR(objval, send_built(t, [&](long *ac, atom **av) { atom_setobjval(ac, av, source); }), void *source)
VORL_TYPED_CALL_PAIR(char, send_atom(t, atom{AT_LONG, {.longval = v}}), unsigned char v)
VORL_TYPED_CALL_PAIR(long, send_atom(t, atom{AT_LONG, {.longval = v}}), long v)
VORL_TYPED_CALL_PAIR(float, send_atom(t, atom{AT_FLOAT, {.floatval = v}}), float v)
VORL_TYPED_CALL_PAIR(double, send_atom(t, atom{AT_FLOAT, {.floatval = v}}), double v)
VORL_TYPED_CALL_PAIR(sym, send_atom(t, atom{AT_SYMBOL, {.sym = v}}), symbol *v)
VORL_TYPED_CALL_PAIR(obj, send_atom(t, atom{AT_OBJECT, {.obj = static_cast<object *>(v)}}), void *v)
VORL_TYPED_CALL_PAIR(char_array, send_array(t, ac, values, atom_setchar_array), long ac, const unsigned char *values)
VORL_TYPED_CALL_PAIR(long_array, send_array(t, ac, values, atom_setlong_array), long ac, const long *values)
VORL_TYPED_CALL_PAIR(float_array, send_array(t, ac, values, atom_setfloat_array), long ac, const float *values)
VORL_TYPED_CALL_PAIR(double_array, send_array(t, ac, values, atom_setdouble_array), long ac, const double *values)
VORL_TYPED_CALL_PAIR(sym_array, send_array(t, ac, values, atom_setsym_array), long ac, symbol *const *values)
VORL_TYPED_CALL_PAIR(obj_array, send_array(t, ac, values, atom_setobj_array), long ac, void *const *values)

vorl_err call_method_typed(method fn, void *x, symbol *s, long ac, atom *av, atom *rv)
{
    // The atoms go to fn unchecked and unconverted, so fn must accept the receiver, selector,
    // count, atoms and result atom in that order. Its return value is narrowed to the error code;
    // a null fn gives VORL_ERR_INVALID_PTR. Unlike the dispatched path, nothing clears rv first.
    return direct(fn, x, s, rv).send(ac, av);
}

// With a null s, object_method_typed takes a leading symbol atom as the selector: three atoms foo
// 1 2 become the message foo with two arguments. If the first atom is no symbol, the selector is
// "list".
vorl_err object_method_format(void *x, symbol *s, atom *rv, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // The atoms live in an array local to send_format, so a method that wants them after it
    // returns must copy them.
    const vorl_err result = send_format(dispatched(x, s, rv), format, args);
    // The callee has already read from args, so all that may be done with it here is to end it,
    // before returning.
    va_end(args);
    return result;
}

vorl_err call_method_format(method fn, void *x, symbol *s, atom *rv, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    // A null fn is noticed only at the send, after the format has been read.
    const vorl_err result = send_format(direct(fn, x, s, rv), format, args);
    va_end(args);
    return result;
}
