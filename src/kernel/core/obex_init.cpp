// obex_init.cpp: the kernel's object machinery comes up once, in a fixed order, during the core
// initialisation: containers, class namespaces, the registry, the global scheduler and the kernel's
// own classes. Objects get extension stores from its start on. At quit its services end.
#include "kernel/core/init.h"

#include <initializer_list>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/containers/multigraph_internal.h"
#include "kernel/containers/quickmap_internal.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/inout/outlet.h"
#include "kernel/class/class_internal.h"
#include "kernel/registration/registration_internal.h"
#include "kernel/dispatch/message_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/containers/symobject.h"
#include "kernel/startup/startup_table.h"
#include "kernel/sched/scheduler.h"
#include "kernel/system/backgroundtask.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

namespace {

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
    if (vorl::obex::s_initialised.exchange(true, std::memory_order_acq_rel))
        return 0;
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
    string_initclass();
    atomarray_init();
    dictionary_initclass();
    if (!reg_object_tables_init()) {
        object_error(nullptr, "couldn't make registered object namespace");
        return -1;
    }
    method_object_initclass();
    vorl::inout::dll_class();
    attr_init();
    scheduler_initclass();
    vorl::sched::make_global_scheduler();
    reg_object_init();
    object_reference_initclass();
    quickmap_initclass();
    symobject_initclass();
    multinode_init();
    multigraph_initclass();
    vorl::startup::step("obfile_init")();
    vorl::obex::s_complete.store(true, std::memory_order_release);
    return 0;
}

// The end of the extension layer at quit: background tasks, the application's
// parameter state and the class reference loader go.
void obex_shutdown(void)
{
    backgroundtask_terminate();
    vorlcore_parameter_free();
    class_ref_loader_release();
}
