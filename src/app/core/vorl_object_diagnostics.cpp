// vorl_object_diagnostics.cpp: the global object's diagnostics and self-tests for developers and
// support: counts posted to the console, the argument-passing tests, the allocator benchmark and the
// switches of the kernel's debugging aids. The messages that stop or break the process act only in the
// development target, and breaking into a debugger only when one is attached, so that a patcher cannot
// end a user's session with them.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "desktop/file_dialogs.h"
#include "files/collective/xpcoll.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "kernel/settings/kernel_settings.h"
#include "kernel/core/init.h"
#include "kernel/dictionary/dictionary_count.h"
#include "kernel/inout/send.h"
#include "kernel/sched/scheduler.h"
#include "kernel/symbols/symtab.h"
#include "kernel/system/memory.h"
#include "remote/protocol/remote_message.h"
#include "vorl/clock.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/random.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysmidi.h"
#include "vorl/systhread.h"
#include "vorl/systime.h"

namespace {

// Switches of the process these messages own; no layer of this build reads them yet. The debug switch
// is the kernel's, which the kernel and the MIDI input queue read.
struct DiagnosticFlags {
    int8_t notypeinfo = 0;
    int8_t remotelog = 0;
};
DiagnosticFlags s_flags;

bool development() { return (vorl_target_flags_get() & VORL_TARGET_DEVELOPMENT) != 0; }

void vorl_debug(t_vorl *, long on)
{
    if (vorl_debug_is_debugger_attached())
        std::raise(SIGTRAP);
    vorl::kernel::Settings settings = vorl::kernel::kernel_settings();
    settings.debug = on != 0;
    vorl::kernel::kernel_set_settings(settings);
    post(on ? "turning on debugging" : "turning off debugging");
}

void vorl_size(t_vorl *) { post("%lld symbols in memory", static_cast<long long>(symtab_total())); }

void vorl_goto(t_vorl *, long month, long day, long year)
{
    _datetime date{};
    date.year = static_cast<uint32_t>(year);
    date.month = static_cast<uint32_t>(month);
    date.day = static_cast<uint32_t>(day);
    post("%llx", static_cast<unsigned long long>(systime_datetoseconds(&date)));
}

void vorl_formats(t_vorl *) { fileformat_printlist(); }
void vorl_dumpxpcolls(t_vorl *, long level) { xpcoll_setdebug(level); }
void vorl_midilist(t_vorl *) { sysmidi_listinfo(); }
void vorl_purgemididevices(t_vorl *) { sysmidi_purge_missing(); }
void vorl_dictinstances(t_vorl *) { dictionary_postinstances(); }
void vorl_takedump(t_vorl *) { sched_takedump(); }
void vorl_printthreads(t_vorl *) {}
void vorl_printqueue(t_vorl *) { sched_printqueue(); }
void vorl_printsymvalue(t_vorl *, symbol *s)
{
    post("%s value %lx (%ld)", s->name, reinterpret_cast<unsigned long>(s->thing), reinterpret_cast<long>(s->thing));
}
void vorl_notypeinfo(t_vorl *, long on) { s_flags.notypeinfo = on != 0; }
void vorl_mempagealign(t_vorl *, long on) { sysmem_setmempagealign(on != 0); }

// Writes every byte of a small block in the page-aligned mode and frees it: an allocator that hands
// out less than it was asked for shows here under a memory checker.
void vorl_mempagetest(t_vorl *)
{
    if (!development())
        return;
    constexpr size_t size = 74;
    if (auto *block = static_cast<char *>(sysmem_newptr(size))) {
        std::memset(block, 0x5a, size);
        sysmem_freeptr(block);
    }
}

// "test2floats" to "test5floats": the floats as they arrived, "f1=..., f2=..." up to the count.
template <int Count>
void vorl_testfloats(t_vorl *, symbol *, long ac, atom *av)
{
    std::string line;
    char value[64];
    for (int i = 0; i < Count; ++i) {
        std::snprintf(value, sizeof value, "%sf%d=%f", i ? ", " : "", i + 1, i < ac ? atom_getfloat(av + i) : 0.0);
        line += value;
    }
    post("%s", line.c_str());
}

void vorl_postobjectcasts(t_vorl *, long on)
{
    vorl::kernel::Settings settings = vorl::kernel::kernel_settings();
    settings.postobjectcasts = on != 0;
    vorl::kernel::kernel_set_settings(settings);
}
void vorl_debugipc(t_vorl *, long on)
{
    s_flags.remotelog = on != 0;
    vorl::remote::set_remote_log(on != 0);
}
// The process's safe mode itself, which the start-up also sets.
void vorl_safemode(t_vorl *, long on) { g_vorl_safemode = on != 0; }
void vorl_testing_dialogsuppress(t_vorl *, long on) { g_vorl_testing_dialogsuppress = on != 0; }

void vorl_crash(t_vorl *)
{
    if (development())
        __builtin_trap();
}
void vorl_debugbreak(t_vorl *)
{
    if (development() && vorl_debug_is_debugger_attached())
        std::raise(SIGTRAP);
}

void vorl_setcontext(t_vorl *, long n) { utils_setcontext(nullptr, n); }
void vorl_usecontext(t_vorl *, long on) { utils_usecontext(static_cast<int>(on)); }
// For code that must not act while objects are being freed: how deeply freeing is nested now.
long vorl_within_freeobject(t_vorl *) { return within_freeobject(); }

// "midi": the MIDI layer's object bound to "#SM" takes the rest as a message.
void vorl_midi(t_vorl *, symbol *, long ac, atom *av)
{
    auto *midi = static_cast<object *>(gensym("#SM")->thing);
    if (ac > 0 && av && atom_gettype(av) == AT_SYMBOL && midi)
        typedmess(midi, atom_getsym(av), ac - 1, av + 1);
}

// The allocator benchmark: four series of sizes, each timed allocation by allocation.
struct Series {
    const char *entering;
    const char *result;
    long modulo;
    long offset;
    bool megabytes;
};
constexpr Series k_series[] = {
    {"entering getbytes iteration in %s thread%s\n",
     "in %s thread%s; size < SYSMEM_ZAZ_GETBYTES\n \t\t  zaz alloc time: %.3f ms for %ld bytes; avg alloc time: "
     "%.3f ms (%lu bytes)\n \t\t  zaz delloc time: %.3f ms for %ld bytes; avg dealloc time: %.3f ms\n",
     32735, 0, false},
    {"entering 1. > getbytes iteration in %s thread%s\n", nullptr, 32735, 32736, true},
    {"entering 2. > getbytes iteration in %s thread%s\n", nullptr, 1048576, 1048576, true},
    {"entering 3. > getbytes iteration in %s thread%s\n", nullptr, 1048576, 20971521, true},
};
constexpr const char *k_large_result =
    "in %s thread%s; size > SYSMEM_ZAZ_GETBYTES\n \t\t  zaz alloc time: %.3f ms for %ld bytes; avg alloc time: "
    "%.3f ms (%.4f MB)\n \t\t  zaz delloc time: %.3f ms for %ld bytes; avg dealloc time: %.3f ms\n";
constexpr size_t k_records = 10240;

struct Record {
    int64_t size;
    double alloc_ms;
    double free_ms;
};

double elapsed_ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void run_series(const Series &series, std::vector<Record> &records, const char *thread, const char *inpoll)
{
    cpost(series.entering, thread, inpoll);
    for (Record &r : records) {
        r.size = rerand() % series.modulo + series.offset;
        auto start = std::chrono::steady_clock::now();
        void *block = sysmem_newptr(static_cast<size_t>(r.size));
        r.alloc_ms = elapsed_ms(start);
        start = std::chrono::steady_clock::now();
        sysmem_freeptr(block);
        r.free_ms = elapsed_ms(start);
    }
    const auto slowest_alloc = std::max_element(records.begin(), records.end(),
                                                [](const Record &a, const Record &b) { return a.alloc_ms < b.alloc_ms; });
    const auto slowest_free = std::max_element(records.begin(), records.end(),
                                               [](const Record &a, const Record &b) { return a.free_ms < b.free_ms; });
    double alloc_sum = 0, free_sum = 0, size_sum = 0;
    for (const Record &r : records) {
        alloc_sum += r.alloc_ms;
        free_sum += r.free_ms;
        size_sum += static_cast<double>(r.size);
    }
    const double n = static_cast<double>(records.size());
    if (series.megabytes)
        cpost(k_large_result, thread, inpoll, slowest_alloc->alloc_ms, static_cast<long>(slowest_alloc->size),
              alloc_sum / n, size_sum / n / 1048576.0, slowest_free->free_ms, static_cast<long>(slowest_free->size),
              free_sum / n);
    else
        cpost(series.result, thread, inpoll, slowest_alloc->alloc_ms, static_cast<long>(slowest_alloc->size),
              alloc_sum / n, static_cast<unsigned long>(size_sum / n), slowest_free->free_ms,
              static_cast<long>(slowest_free->size), free_sum / n);
}

void membench_pass()
{
    const bool main = systhread_ismainthread() != 0;
    const char *thread = main ? "main" : systhread_istimerthread() ? "timer" : "other";
    const char *inpoll = main && s_sched_inpoll.load() ? " (isinpoll)" : "";
    std::vector<Record> records(k_records, Record{});
    for (const Series &series : k_series)
        run_series(series, records, thread, inpoll);
}

void free_clock(vorlclock *c, symbol *, long, atom *) { clock_free(c); }

// The clock of the second pass while it waits; a second "membench" before it fires reuses it.
vorlclock *s_membench_clock = nullptr;

// The second pass, run where the scheduler runs clocks. The clock is freed on the main queue once its
// call has returned, since the scheduler may still hold it until then.
void membench_tick(t_vorl *)
{
    membench_pass();
    defer_low(s_membench_clock, vorl::as_method(free_clock), nullptr, 0, nullptr);
    s_membench_clock = nullptr;
}

void vorl_membench(t_vorl *x)
{
    rand_setseed(0);
    rerand();
    cpost(g_vorl_preempt ? "membench: overdrive is on\n" : "membench: overdrive is off\n");
    if (!s_membench_clock)
        s_membench_clock = clock_new(x, vorl::as_method(membench_tick));
    clock_delay(s_membench_clock, 0);
    membench_pass();
}

}  // namespace

// A tracer is attached when the kernel names its process in the status file.
long vorl_debug_is_debugger_attached(void)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stol(line.substr(std::strlen("TracerPid:"))) != 0;
    return 0;
}

void vorl_add_diagnostic_messages(vorlclass *c)
{
    using vorl::as_method;
    struct Entry {
        const char *name;
        method fn;
        short args[5];
        bool listed;
    };
    const Entry entries[] = {
        {"debug", as_method(vorl_debug), {AT_LONG_OPT}, true},
        {"size", as_method(vorl_size), {}, true},
        {"goto", as_method(vorl_goto), {AT_LONG, AT_LONG, AT_LONG}, false},
        {"formats", as_method(vorl_formats), {}, false},
        {"dumpxpcolls", as_method(vorl_dumpxpcolls), {AT_LONG}, false},
        {"midilist", as_method(vorl_midilist), {}, false},
        {"dict:instances", as_method(vorl_dictinstances), {}, false},
        {"takedump", as_method(vorl_takedump), {}, false},
        {"printthreads", as_method(vorl_printthreads), {}, false},
        {"printqueue", as_method(vorl_printqueue), {}, false},
        {"printsymvalue", as_method(vorl_printsymvalue), {AT_SYMBOL}, false},
        {"notypeinfo", as_method(vorl_notypeinfo), {AT_LONG}, true},
        {"membench", as_method(vorl_membench), {}, false},
        {"mempagealign", as_method(vorl_mempagealign), {AT_LONG_OPT}, false},
        {"mempagetest", as_method(vorl_mempagetest), {}, false},
        {"test2floats", as_method(vorl_testfloats<2>), {AT_VARARGS}, false},
        {"test3floats", as_method(vorl_testfloats<3>), {AT_VARARGS}, false},
        {"test4floats", as_method(vorl_testfloats<4>), {AT_VARARGS}, false},
        {"test5floats", as_method(vorl_testfloats<5>), {AT_VARARGS}, false},
        {"postobjectcasts", as_method(vorl_postobjectcasts), {AT_LONG_OPT}, true},
        {"debugipc", as_method(vorl_debugipc), {AT_LONG}, false},
        {"safemode", as_method(vorl_safemode), {AT_LONG}, false},
        {"testing_dialogsuppress", as_method(vorl_testing_dialogsuppress), {AT_LONG_OPT}, false},
        {"crash", as_method(vorl_crash), {}, false},
        {"debugbreak", as_method(vorl_debugbreak), {}, false},
        {"setcontext", as_method(vorl_setcontext), {AT_LONG}, false},
        {"usecontext", as_method(vorl_usecontext), {AT_LONG}, false},
        {"within_freeobject", as_method(vorl_within_freeobject), {AT_DIRECT}, false},
        {"midi", as_method(vorl_midi), {AT_VARARGS}, true},
        {"purgemididevices", as_method(vorl_purgemididevices), {}, true},
    };
    for (const Entry &e : entries) {
        class_addmethod(c, e.fn, e.name, e.args[0], e.args[1], e.args[2], e.args[3], e.args[4], 0);
        if (e.listed)
            vorl_method_listed(c, e.name);
    }
}
