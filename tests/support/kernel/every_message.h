// every_message.h: test classes that hear every message through one function of the "anything" form:
// bang with no atoms, int and float with their value as the one atom, list and any other message as
// they come.
#pragma once

#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::test {

template <typename T, void (*Heard)(T *, symbol *, long, atom *)>
void class_hear_every_message(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(+[](T *x) { Heard(x, _common_symbols->s_bang, 0, nullptr); }), "bang", 0);
    class_addmethod(c, as_method(+[](T *x, long n) {
                        atom a;
                        atom_setlong(&a, n);
                        Heard(x, _common_symbols->s_int, 1, &a);
                    }),
                    "int", AT_LONG, 0);
    class_addmethod(c, as_method(+[](T *x, double f) {
                        atom a;
                        atom_setfloat(&a, f);
                        Heard(x, _common_symbols->s_float, 1, &a);
                    }),
                    "float", AT_FLOAT, 0);
    class_addmethod(c, as_method(Heard), "list", AT_VARARGS, 0);
    class_addmethod(c, as_method(Heard), "anything", AT_VARARGS, 0);
}

}  // namespace vorl::test
