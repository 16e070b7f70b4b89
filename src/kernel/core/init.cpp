// init.cpp: the kernel's start. vorl_core_init fixes the target flags, starts the log, takes the
// thread marks, builds the symbol table and then brings the kernel up in one fixed order, each step
// timed in the log. The order matters: the log needs the flags and the application name, the symbol
// table's lazily made mutex needs the creation lock, every class needs the object machinery, and the
// timer thread starts only once everything it may reach exists.
#include "kernel/core/init.h"

#include "kernel/base/editor_target.h"
#include "vorl/retired.h"
#include "kernel/inout/proxy.h"

#include <atomic>
#include <initializer_list>
#include <mutex>

#include "logging/vorllog.h"
#include "kernel/core/quittask.h"
#include "kernel/startup/startup_table.h"
#include "kernel/base/timed_step.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/object/object_internal.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/sched/defer.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/qelem.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "kernel/symbols/patcher_symbols.h"
#include "kernel/symbols/symtab.h"
#include "kernel/utils/strutil.h"
#include "vorl/charset.h"
#include "kernel/system/threads.h"
#include "platform/process.h"
#include "vorl/core.h"
#include "vorl/itm.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"
#include "vorl/version.h"

int8_t g_vorl_safemode = 0;

void utils_init() { ps_willfree = gensym("willfree"); }

namespace {

std::atomic<int> s_vorl_target_flags{0};

void bind_thing(const char *name, void *thing) { gensym(name)->thing = thing; }

}  // namespace

int vorl_target_flags_get(void) { return s_vorl_target_flags.load(std::memory_order_relaxed); }

int vorl_target_flags_exchange(int flags) { return s_vorl_target_flags.exchange(flags, std::memory_order_relaxed); }

int vorl_core_is_vorl_target_editor(void)
{
    return (vorl_target_flags_get() & kEditorTargets) ? 1 : 0;
}

int vorl_core_is_vorl_target_kvz(void) { return (vorl_target_flags_get() & VORL_TARGET_HOSTED) ? 1 : 0; }

void q38_enable_asan_options()
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "asan default options: %s", "detect_container_overflow=0");
}

void vorl_core_init_base()
{
    static std::once_flag once;
    std::call_once(once, [] {
        systhread_key_create(&s_systhread_istimerthread, nullptr);
        systhread_key_create(&s_systhread_isaudiothread, nullptr);
        systhread_key_create(&s_systhread_inaudioperform, nullptr);
        s_systhread_mainthread.store(systhread_self(), std::memory_order_relaxed);
        // Before the first symbol: the symbol table's own mutex is made lazily under this lock.
        systhread_mutex_new(&s_systhread_newlock_mutex, SYSTHREAD_MUTEX_NORMAL);
        mess_init();
    });
}

void vorl_core_init(int flags)
{
    using vorl::timed_step;

    s_vorl_target_flags.fetch_or(flags, std::memory_order_relaxed);
    vorl::startup::step("path_initappname")();
    vorl::logging_init(vorl::logging_options_from_arguments(vorl::platform::process_arguments()),
                       vorl_target_flags_get());
    vorllogger_log(nullptr, VORLLOG_INFO, "Vorl is starting: %s", VORL_VERSION_TEXT);
    q38_enable_asan_options();
    vorl_core_init_base();
    bind_thing("##is_vorl_target_editor##", reinterpret_cast<void *>(vorl_core_is_vorl_target_editor));
    bind_thing("##is_vorl_target_kvz##", reinterpret_cast<void *>(vorl_core_is_vorl_target_kvz));

    vorl::startup::run("path_getappfileref");
    timed_step("utils_init", utils_init);
    timed_step("defer_init", defer_init);
    timed_step("obex_init", obex_init);
    timed_step("weakptr_initclass", weakptr_initclass);
    timed_step("qnew_init", qnew_init);
    timed_step("globalsymbol_initclass", globalsymbol_initclass);
    timed_step("charset_init", charset_init);
    vorl::startup::run("jsonreader_initclass");
    vorl::startup::run("jsonwriter_initclass");
    timed_step("inletoutlet_init", [] {
        for (const char *name : {"<empty>", "array", "emptyarray", "emptystring", "fixfix", "freelinesconnectedto",
                                 "vorlapplication", "outlet_root", "stack", "tracing"})
            gensym(name);
    });
    timed_step("msg_stack_init", msg_stack_init);
    vorl::startup::run("fileformat_init");
    vorl::startup::run("path_init");
    timed_step("eventcontext_startup", eventcontext_startup);

    eventcontext_begin(1, 0, 0, nullptr);  // the start-up context spans the next steps
    timed_step("sched_init", sched_init);
    timed_step("syscrypto_init", syscrypto_init);
    timed_step("itm_initclass", itm_initclass);
    vorl::startup::run("sysmidi_initclass");
    vorl::startup::run("jmidifile_initclass");
    timed_step("proxy_initclass", proxy_initclass);
    timed_step("sched_start", systimer_start);
    timed_step("eventreporter_init", eventreporter_init);
    eventcontext_end_imp(eventcontext_get());

    timed_step("jpatcher_kernel_syms_init", jpatcher_kernel_syms_init);
}

void vorl_core_deinit()
{
    sched_close();
    quittask_exec();
    vorllogger_log(nullptr, VORLLOG_TRACE, "Vorl is quitting\n");
    logging_shutdown();
}
