// class_parameter_methods.cpp: message methods that run through the parameter system: the class's own
// function does the work, and while parameter mode is on an optional function before and after it
// runs, or the message becomes the object's "valueof".
#include <cstdarg>
#include <map>
#include <mutex>
#include <vector>

#include "kernel/base/method_cast.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::as_fn;
using vorl::as_method;

namespace {

// One selector's functions for a class. All three stay null when the method was added with flag
// 0x8000, and pre and post also stay null on the flag 4 path, so each one is tested before it is
// called.
struct Functions {
    method real = nullptr;
    method pre = nullptr;
    method post = nullptr;
};

std::mutex g_mutex;
// Class first, then selector. class_parameter_addmethod writes the entries and
// parameter_get_methods reads them, both holding g_mutex. Adding the same selector to the same
// class again replaces its entry.
std::map<const vorlclass *, std::map<symbol *, Functions>> g_methods;

// The functions of the selector's entry, else of "anything": the real one always, the pre and post
// ones only while parameter mode is on.
void parameter_get_methods(vorlclass *c, symbol *selector, long enabled, method *real, method *pre, method *post)
{
    *real = *pre = *post = nullptr;
    std::lock_guard hold(g_mutex);
    const auto of_class = g_methods.find(c);
    if (of_class == g_methods.end())
        return;
    auto entry = of_class->second.find(selector);
    // For example, a "list" message in a class that has registered only "anything" runs the
    // function of that entry.
    if (entry == of_class->second.end())
        entry = of_class->second.find(_common_symbols->s_anything);
    if (entry == of_class->second.end())
        return;
    *real = entry->second.real;
    if (enabled) {
        *pre = entry->second.pre;
        *post = entry->second.post;
    }
}

}  // namespace

long class_parameter_addmethod(vorlclass *c, method fn, const char *selector, long flags, ...)
{
    if (!c)
        return -2;
    symbol *s = gensym(selector);
    Functions functions;
    method wrapper = fn;
    va_list args;
    va_start(args, flags);
    // With 0x8000 the class gets fn itself as its method, so messages go straight to it, and the
    // entry stored below holds null functions.
    if (!(flags & 0x8000)) {
        functions.real = fn;
        // The order of the variable arguments is fixed: with flag 4 the wrapper comes first, and
        // flags 1 and 2 are not looked at; without it the pre and then the post function come
        // first, as far as their flags are set. The argument types follow, ended by 0.
        if (flags & 4) {
            wrapper = va_arg(args, method);
        } else {
            // The wrapper must have the signature that the selector's message is delivered with,
            // so bang, int and float have their own and other selectors share the one that takes a
            // selector and atoms.
            if (s == _common_symbols->s_bang)
                wrapper = as_method(parameter_default_bang);
            else if (s == _common_symbols->s_int)
                wrapper = as_method(parameter_default_int);
            else if (s == _common_symbols->s_float)
                wrapper = as_method(parameter_default_float);
            else
                wrapper = as_method(parameter_default_anything);
            if (flags & 1)
                functions.pre = va_arg(args, method);
            if (flags & 2)
                functions.post = va_arg(args, method);
        }
    }
    long types[7] = {};
    int count = 0;
    // Reading goes on to the closing 0, but only the first seven types are kept. Unused places
    // stay 0, so two types are passed on as those two followed by zeros.
    for (int type = va_arg(args, int); type != 0; type = va_arg(args, int))
        if (count < 7)
            types[count++] = type;
    va_end(args);
    // A class with frozen methods gets no new method, yet its functions are still stored and the
    // result is still 0.
    if (!(c->flags & CLASS_FLAG_FROZEN_METHODS))
        class_addmethod(c, wrapper, selector, types[0], types[1], types[2], types[3], types[4], types[5], types[6], 0);
    std::lock_guard hold(g_mutex);
    g_methods[c][s] = functions;
    return 0;
}

namespace {

bool enabled(object *x) { return object_attr_getlong(x, g_parameter_symbols.parameter_enable) != 0; }

// The message as the object's value, read back so that the object and its parameter agree.
void set_valueof(object *x, long ac, atom *av)
{
    object_attr_setvalueof(x, g_parameter_symbols.valueof, ac, av);
    long n = 0;
    atom *back = nullptr;
    object_attr_getvalueof(x, g_parameter_symbols.valueof, &n, &back);
    // The read itself is what counts here; the atoms it allocated are only released.
    sysmem_freeptr(back);
}

}  // namespace

long parameter_default_int(object *x, long n)
{
    // The mode is read once, so the choice of functions and the write to "valueof" agree even if a
    // called function switches the mode.
    const bool on = enabled(x);
    method real, pre, post;
    parameter_get_methods(object_class(x), _common_symbols->s_int, on, &real, &pre, &post);
    using fn = long (*)(object *, long);
    // The result of pre replaces the number for all that follows: if pre turns 12 into 10, the
    // real function, post and "valueof" all get 10.
    if (on && pre)
        n = as_fn<fn>(pre)(x, n);
    if (real)
        as_fn<fn>(real)(x, n);
    if (on) {
        // A post function takes the place of the write to "valueof"; without one the value is
        // stored here.
        if (post) {
            as_fn<fn>(post)(x, n);
        } else {
            atom a;
            atom_setlong(&a, n);
            set_valueof(x, 1, &a);
        }
    }
    return 0;
}

long parameter_default_float(object *x, double f)
{
    const bool on = enabled(x);
    method real, pre, post;
    parameter_get_methods(object_class(x), _common_symbols->s_float, on, &real, &pre, &post);
    if (on && pre)
        f = as_fn<double (*)(object *, double)>(pre)(x, f);
    if (real)
        as_fn<void (*)(object *, double)>(real)(x, f);
    if (on) {
        if (post) {
            as_fn<void (*)(object *, double)>(post)(x, f);
        } else {
            atom a;
            atom_setfloat(&a, f);
            set_valueof(x, 1, &a);
        }
    }
    return 0;
}

long parameter_default_anything(object *x, symbol *s, long ac, atom *av)
{
    const bool on = enabled(x);
    method real, pre, post;
    parameter_get_methods(object_class(x), s, on, &real, &pre, &post);
    using fn = void (*)(object *, symbol *, long, atom *);
    // Unlike the int and float forms, this pre returns nothing: it can change atoms in place, but
    // the selector and count stay as they came.
    if (on && pre)
        as_fn<fn>(pre)(x, s, ac, av);
    if (real)
        as_fn<fn>(real)(x, s, ac, av);
    if (!on)
        return 0;
    if (post) {
        as_fn<fn>(post)(x, s, ac, av);
    } else if (s == _common_symbols->s_list) {
        set_valueof(x, ac, av);
    } else {
        // One extra atom holds the selector in front: "foo 1 2" is stored as the three atoms foo,
        // 1 and 2, and a bare "foo" as one atom.
        std::vector<atom> message(static_cast<std::size_t>(ac) + 1);
        atom_setsym(&message[0], s);
        for (long i = 0; i < ac; ++i)
            message[static_cast<std::size_t>(i) + 1] = av[i];
        set_valueof(x, ac + 1, message.data());
    }
    return 0;
}

long parameter_default_bang(object *x)
{
    method real, pre, post;
    parameter_get_methods(object_class(x), _common_symbols->s_bang, enabled(x), &real, &pre, &post);
    // The real function runs in either mode, and "valueof" is not written, since a bang brings no
    // value to store.
    if (real)
        as_fn<void (*)(object *)>(real)(x);
    return 0;
}
