// object_attr_query.cpp: questions about an object's attributes (permissions, defaults), clearing their
// changed marks, and sending an attribute's value to the object's "dumpout" method.
#include <cstring>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The longest attribute name a "get" message may carry.
constexpr std::size_t max_dump_name = 255;

long ask(void *x, symbol *name, symbol *question)
{
    void *attr = object_attr_get(x, name);
    return attr && vorl::attr::answers_true(attr, question) ? 1 : 0;
}

}  // namespace

long object_attr_usercanget(void *x, symbol *name) { return ask(x, name, _common_symbols->s_usercanget); }

long object_attr_usercanset(void *x, symbol *name) { return ask(x, name, _common_symbols->s_usercanset); }

long object_attr_hasdefault(void *x, symbol *name)
{
    void *attr = object_attr_get(x, name);
    return attr && (object_attr_get(attr, _common_symbols->s_default) ||
                    object_attr_get(attr, _common_symbols->s_defaultname))
               ? 1
               : 0;
}

void object_attr_cleanall(void *x)
{
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(x, &count, &names);
    for (long i = 0; i < count; ++i)
        if (auto *attr = static_cast<_attr *>(object_attr_get(x, names[i])))
            vorl::attr::remove_flags(attr, ATTR_CHANGED);
    sysmem_freeptr(names);
}

long object_attr_dumpout(void *x, symbol *s, long, atom *)
{
    if (!s || std::strlen(s->name) <= 3 || std::strncmp(s->name, "get", 3) != 0)
        return VORL_ERR_GENERIC;
    char name[max_dump_name + 1];
    strncpy_zero(name, s->name + 3, sizeof name);
    symbol *attr_name = gensym(name);
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(x, attr_name, &ac, &av) != 0)
        return VORL_ERR_GENERIC;
    vorl::call_method(x, _common_symbols->s_dumpout, attr_name, ac, av);
    sysmem_freeptr(av);
    return 0;
}

void object_attr_getdump(void *x, symbol *s, long, atom *)
{
    method dumpout = object_getmethod(x, _common_symbols->s_dumpout);
    if (!s || !dumpout || dumpout == vorl::as_method(method_false) || std::strlen(s->name) < 3)
        return;
    symbol *attr_name = gensym(s->name + 3);
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, attr_name, &ac, &av);
    vorl::as_fn<void (*)(void *, symbol *, short, atom *)>(dumpout)(x, attr_name, static_cast<short>(ac), av);
    sysmem_freeptr(av);
}
