// ptest.cpp: the box classes of the parameter tests.
#include "ptest.h"

#include <algorithm>
#include <cstring>

#include "kernel/base/method_cast.h"
#include "support/parameters/parameter_start.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace vorl::test {

namespace {

using vorl::as_method;

// Declared ahead because build() names it as the constructor, while its body needs g_ptest, which
// is defined after build().
void *ptest_make(symbol *, long, atom *);

// Reports at least one atom: with nothing held the answer is a single 0.0, with three atoms held
// it is those three. If the array cannot be had, it returns an error before writing any value.
long ptest_getvalueof(PTest *x, long *ac, atom **av)
{
    char alloc = 0;
    const long n = std::max(1L, x->held_count);
    if (atom_alloc_array(n, ac, av, &alloc) != 0)
        return -4;
    if (x->held_count == 0)
        atom_setfloat(*av, 0);
    else
        std::copy(x->held, x->held + x->held_count, *av);
    *ac = n;
    return 0;
}

long ptest_setvalueof(PTest *x, long ac, atom *av)
{
    // held has room for 16 atoms, so a longer list is cut: of 20 atoms the first 16 are kept. The
    // limit must follow the array's size.
    x->held_count = std::min(ac, 16L);
    std::copy(av, av + x->held_count, x->held);
    ++x->sets;
    return 0;
}

void ptest_helpname(PTest *, char *text) { std::strcpy(text, "slider"); }

// Builds the class but leaves registering to the caller, which chooses the namespace. NoGetter
// leaves "getvalueof" out, so such an object takes values but cannot report them.
vorlclass *build(const char *name, PTestShape shape)
{
    vorlclass *c = class_new(name, as_method(ptest_make), nullptr, sizeof(PTest), nullptr, AT_VARARGS, 0);
    class_obexoffset_set(c, offsetof(PTest, obex));
    if (shape != PTestShape::NoGetter)
        class_addmethod(c, as_method(ptest_getvalueof), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(ptest_setvalueof), "setvalueof", AT_DIRECT, 0);
    class_addmethod(c, as_method(ptest_helpname), "helpname", AT_DIRECT, 0);
    const auto *cs = _common_symbols;
    class_addattr(c, static_cast<object *>(attr_offset_new("min", cs->s_float64, 0, nullptr, nullptr, offsetof(PTest, min))));
    class_addattr(c, static_cast<object *>(attr_offset_new("max", cs->s_float64, 0, nullptr, nullptr, offsetof(PTest, max))));
    class_addattr(c, static_cast<object *>(attr_offset_new("size", cs->s_long, 0, nullptr, nullptr, offsetof(PTest, size))));
    if (shape == PTestShape::OwnEnable)
        class_addattr(c, static_cast<object *>(attr_offset_new("parameter_enable", cs->s_long, 0, nullptr, nullptr,
                                                               offsetof(PTest, sets))));
    return c;
}

// The class ptest_make falls back on when the name it is given is in neither namespace.
vorlclass *g_ptest = nullptr;

void *ptest_make(symbol *s, long, atom *)
{
    // One constructor serves all the classes built here, so the class is found from the name used:
    // "box" first, then "nobox". A name registered in both gives the "box" class.
    vorlclass *c = class_findbyname(_common_symbols->s_box, s);
    if (!c)
        c = class_findbyname(_common_symbols->s_nobox, s);
    auto *x = static_cast<PTest *>(object_alloc(c ? c : g_ptest));
    if (x) {
        x->max = 127;
        x->size = 2;
    }
    return x;
}

}  // namespace

vorlclass *ptest_class()
{
    static vorlclass *const c = [] {
        // The parameter system is started before the class is built and registered, so no "ptest"
        // can exist without it.
        start_parameters();
        g_ptest = build("ptest", PTestShape::Plain);
        class_register(_common_symbols->s_box, g_ptest);
        return g_ptest;
    }();
    return c;
}

vorlclass *make_ptest_like(const char *name, const char *name_space, PTestShape shape)
{
    // Makes sure the parameter system runs and g_ptest is set, even when a test never asks for
    // "ptest" itself.
    ptest_class();
    vorlclass *c = build(name, shape);
    class_register(gensym(name_space), c);
    return c;
}

PTest *ptest_new() { return static_cast<PTest *>(ptest_make(gensym("ptest"), 0, nullptr)); }

std::string held_text(const PTest *x)
{
    // A null text with size 0 asks atom_gettext to allocate the buffer, which is therefore freed
    // here once it has been copied into the string.
    char *text = nullptr;
    long size = 0;
    atom_gettext(x->held_count, const_cast<atom *>(x->held), &size, &text, 0);
    std::string result = text ? text : "";
    sysmem_freeptr(text);
    return result;
}

}  // namespace vorl::test
