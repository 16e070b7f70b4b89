// obex_init.cpp: the kernel's object machinery comes up once, in a fixed order, during the core
// initialisation: containers, class namespaces, the registry, the global scheduler and the kernel's
// own classes.
#include "kernel/core/init.h"

#include <initializer_list>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

namespace {
bool s_obex_initialised = false;
}  // namespace

int obex_init()
{
    if (s_obex_initialised)
        return 0;
    s_obex_initialised = true;
    rand_setseed(static_cast<int>(rand_make_seed()));
    rerand();
    for (const char *name : {"default", "object_clone", "methods", "stdargs", "all", "time", "#S", "stylenames",
                             "parentstyle", "##fresh_#B##"})
        gensym(name);
    linklist_initclass();
    hashtab_initclass();
    return 0;
}
