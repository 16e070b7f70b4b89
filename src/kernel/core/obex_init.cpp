// obex_init.cpp: the kernel's object machinery comes up once, in a fixed order, during the core
// initialisation: containers, class namespaces, the registry, the global scheduler and the kernel's
// own classes.
#include "kernel/core/init.h"

#include <initializer_list>

#include "vorl/symbol.h"

namespace {
bool s_obex_initialised = false;
}  // namespace

int obex_init()
{
    if (s_obex_initialised)
        return 0;
    s_obex_initialised = true;
    for (const char *name : {"default", "object_clone", "methods", "stdargs", "all", "time", "#S", "stylenames",
                             "parentstyle", "##fresh_#B##"})
        gensym(name);
    return 0;
}
