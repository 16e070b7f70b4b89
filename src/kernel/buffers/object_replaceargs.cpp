// object_replaceargs.cpp: the "#1" ... placeholders in an object's atoms replaced by the arguments of
// the patcher that holds the object.
#include "kernel/attr/attr_internal.h"
#include "kernel/buffers/atombuf_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"

long object_replaceargs(void *x, long ac, atom *av, long keepmissing, long keepobject)
{
    const auto *cs = _common_symbols;
    object *patcher = nullptr;
    if (object_obex_lookup(x, cs->s_pound_P, &patcher) != 0 || !patcher)
        return VORL_ERR_GENERIC;
    vorl::attr::owned_atoms arguments;
    object_attr_getvalueof(patcher, cs->s_arguments, &arguments.ac, &arguments.av);
    for (long i = 0; av && i < ac; ++i)
        atom_replacearg(&av[i], arguments.ac, arguments.av, '#', keepmissing, keepobject);
    return 0;
}
