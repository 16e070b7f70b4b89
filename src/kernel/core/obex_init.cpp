// obex_init.cpp: the kernel's object machinery comes up once, in a fixed order, during the core
// initialisation: containers, class namespaces, the registry, the global scheduler and the kernel's
// own classes.
#include "kernel/core/init.h"

#include <initializer_list>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/object/class_internal.h"
#include "kernel/object/message_internal.h"
#include "kernel/sched/scheduler.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

namespace {

bool s_obex_initialised = false;

// The list class keeps its record to itself; a list of its own shows it.
vorlclass *linklist_class()
{
    _linklist *probe = linklist_new();
    vorlclass *c = object_class(probe);
    object_free(probe);
    return c;
}

}  // namespace

int obex_init()
{
    if (s_obex_initialised)
        return 0;
    s_obex_initialised = true;
    rand_setseed(static_cast<int>(rand_make_seed()));
    rerand();
    mess_fixed_init();
    for (const char *name : {"default", "object_clone", "methods", "stdargs", "all", "time", "#S", "stylenames",
                             "parentstyle", "##fresh_#B##"})
        gensym(name);
    linklist_initclass();
    hashtab_initclass();
    if (!class_namespace_init()) {
        object_error(nullptr, "couldn't make class namespace");
        return -1;
    }
    for (vorlclass *c : {linklist_class(), vorl::hashtab::table_class(), vorl::hashtab::entry_class()})
        class_register(_common_symbols->s_nobox, c);
    method_object_initclass();
    scheduler_initclass();
    vorl::sched::make_global_scheduler();
    return 0;
}
