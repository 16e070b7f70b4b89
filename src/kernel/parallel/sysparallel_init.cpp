// sysparallel_init.cpp: the parallel task's classes and the process-wide choices of its pools, made on
// the first task. Whether a priority class gets pools of its own depends on how the application was
// started: a hosting application keeps its own threads apart from ours.
#include <atomic>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/parallel/sysparallel.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::system::parallel {

namespace {

Switches read_switches()
{
    object *application = static_cast<object *>(gensym("vorl")->thing);
    const bool hosted = !(vorl_target_flags_get() & VORL_TARGET_EMBEDDED) &&
                        class_findbyname(_common_symbols->s_nobox, gensym("zarnwind")) &&
                        !(application && zgetfn(application, gensym("savefile")));
    return {true, true, false, !hosted};
}

// An attribute reading and writing the field at offset. The times are steady-clock milliseconds held
// as doubles, so they are read and written as such.
void add_field(vorlclass *c, const char *name, symbol *type, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, static_cast<long>(offset))));
}

void make_classes()
{
    using vorl::as_method;
    vorlclass *task = class_new("sysparallel_task", as_method(sysparallel_task_new), as_method(sysparallel_task_free),
                                sizeof(_sysparallel_task), nullptr, AT_DIRECT, 0);
    class_obexoffset_set(task, offsetof(_sysparallel_task, obex));
    class_addmethod(task, as_method(sysparallel_task_execute), "execute", 0);
    class_addmethod(task, as_method(sysparallel_task_cancel), "cancel", 0);
    class_addmethod(task, as_method(sysparallel_task_workerproc), "workerproc", AT_DIRECT, 0);
    class_addmethod(task, as_method(sysparallel_task_data), "data", AT_DIRECT, 0);
    const auto *cs = _common_symbols;
    add_field(task, "benchmark", cs->s_char, offsetof(_sysparallel_task, benchmark));
    add_field(task, "priority", cs->s_char, offsetof(_sysparallel_task, priority));
    add_field(task, "iteration", cs->s_long, offsetof(_sysparallel_task, iteration));
    add_field(task, "begintime", cs->s_float64, offsetof(_sysparallel_task, begintime));
    add_field(task, "endtime", cs->s_float64, offsetof(_sysparallel_task, endtime));
    class_register(_common_symbols->s_nobox, task);

    vorlclass *worker = class_new("sysparallel_worker", as_method(sysparallel_worker_new), as_method(sysparallel_worker_free),
                                  sizeof(_sysparallel_worker), nullptr, AT_DIRECT, 0);
    class_obexoffset_set(worker, offsetof(_sysparallel_worker, obex));
    class_addmethod(worker, as_method(sysparallel_worker_execute), "execute", 0);
    add_field(worker, "id", cs->s_long, offsetof(_sysparallel_worker, id));
    add_field(worker, "begintime", cs->s_float64, offsetof(_sysparallel_worker, begintime));
    add_field(worker, "endtime", cs->s_float64, offsetof(_sysparallel_worker, endtime));
    class_register(_common_symbols->s_nobox, worker);
}

struct State {
    Switches switches;
    vorlclass *task_class;
    vorlclass *worker_class;
    // The shared pools: made once, never torn down, their threads parked for the process's life.
    _sysparallel_pool *low, *medium, *high;
};

const State &state()
{
    static const State s = [] {
        make_classes();
        for (const char *name : {"audiothreadcount", "audiothreadjoin", "audiothreadleave"})
            gensym(name);
        return State{read_switches(), class_findbyname(_common_symbols->s_nobox, gensym("sysparallel_task")),
                     class_findbyname(_common_symbols->s_nobox, gensym("sysparallel_worker")),
                     new _sysparallel_pool, new _sysparallel_pool, new _sysparallel_pool};
    }();
    return s;
}

}  // namespace

const Switches &switches() { return state().switches; }
vorlclass *task_class() { return state().task_class; }
vorlclass *worker_class() { return state().worker_class; }

_sysparallel_pool *shared_pool(int8_t priority)
{
    const State &s = state();
    return priority == SYSPARALLEL_PRIORITY_HIGH ? s.high : priority == SYSPARALLEL_PRIORITY_MEDIUM ? s.medium : s.low;
}

}  // namespace vorl::system::parallel

void sysparallel_init() { vorl::system::parallel::state(); }
