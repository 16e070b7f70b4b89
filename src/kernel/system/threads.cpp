// threads.cpp: making, joining and naming threads, thread-specific keys, the thread marks with the
// questions and counters built on them, the portable priority scale, and real-time scheduling of the
// calling thread with its log lines. Every thread made here starts in systhread_threadproc, which applies
// the requested priority and sets flush-to-zero and denormals-are-zero before it runs the caller's entry
// function. Keys of this layer never run destructors: a value left on an ending thread is the owner's to
// release.
#include <cstdint>
#include <cstring>
#include <errno.h>
#include <sched.h>
#include <time.h>
#include <xmmintrin.h>

#include "kernel/system/threads.h"
#include "logging/vorllog.h"
#include "platform/realtime.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

// Making, joining and naming threads. Every thread made here starts in
// systhread_threadproc, which applies the requested priority and sets flush-to-zero and
// denormals-are-zero before it runs the caller's entry function.
namespace {

// Handed to the new thread as a pointer block, which it frees.
struct ThreadRecord {
    systhread_entry entry;
    void *arg;
    int32_t priority;
};

constexpr size_t max_thread_name = 15;

void sleep_for(timespec duration)
{
    while (nanosleep(&duration, &duration) == EINTR) {
    }
}

}  // namespace

void *systhread_threadproc(void *record)
{
    auto *start = static_cast<ThreadRecord *>(record);
    systhread_entry entry = start->entry;
    void *arg = start->arg;
    int priority = start->priority;
    sysmem_freeptr(start);
    if (priority)
        systhread_setpriority(pthread_self(), priority);
    systhread_eliminatedenormals();
    return entry(arg);
}

void systhread_shutdown() {}

long systhread_create(systhread_entry entry, void *arg, long, long priority, long, systhread *thread)
{
    auto *record = static_cast<ThreadRecord *>(sysmem_newptr(sizeof(ThreadRecord)));
    if (!record)
        return -1;
    record->entry = entry;
    record->arg = arg;
    record->priority = static_cast<int32_t>(priority);
    systhread made;
    int err = pthread_create(&made, nullptr, systhread_threadproc, record);
    if (err) {
        sysmem_freeptr(record);
        return err;
    }
    if (thread)
        *thread = made;
    return 0;
}

long systhread_join(systhread thread, int *retval)
{
    if (!thread)
        return -1;
    void *result = nullptr;
    int err = pthread_join(thread, &result);
    if (!err && retval)
        *retval = static_cast<int>(reinterpret_cast<intptr_t>(result));
    return err;
}

// The platform's timed join either joins the thread or leaves it untouched, so a thread that ends just
// as the time runs out is never joined without its caller knowing.
long systhread_timedjoin(systhread thread, int *retval, int milliseconds)
{
    if (!thread)
        return -1;
    timespec deadline;
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += milliseconds / 1000;
    deadline.tv_nsec += (milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000;
    } else if (deadline.tv_nsec < 0) {
        deadline.tv_sec -= 1;
        deadline.tv_nsec += 1000000000;
    }
    void *result = nullptr;
    int err = pthread_timedjoin_np(thread, &result, &deadline);
    if (err == ETIMEDOUT)
        return VORL_ERR_TIMEOUT;
    if (err)
        return -1;
    if (retval)
        *retval = static_cast<int>(reinterpret_cast<intptr_t>(result));
    return 0;
}

long systhread_detach(systhread thread) { return pthread_detach(thread); }
int systhread_equal(systhread a, systhread b) { return pthread_equal(a, b); }
systhread systhread_self(void) { return pthread_self(); }
void systhread_exit(long result) { pthread_exit(reinterpret_cast<void *>(result)); }

void systhread_sleep(long n)
{
    if (n > 0)
        sleep_for({n / 1000, (n % 1000) * 1000000});
    else
        sleep_for({-n / 1000000, (-n % 1000000) * 1000});
}

void systhread_set_name(const char *name)
{
    if (!name)
        return;
    char cut[max_thread_name + 1] = {};
    std::strncpy(cut, name, max_thread_name);
    pthread_setname_np(pthread_self(), cut);
}

void systhread_eliminatedenormals(void)
{
    _mm_setcsr(_mm_getcsr() | 0x8000);  // flush to zero
    _mm_setcsr(_mm_getcsr() | 0x0040);  // denormals are zero
}

long systhread_terminate(void) { return 0; }

// Thread-specific keys. Keys of this layer never run destructors: a value left on an
// ending thread is the owner's to release.
long systhread_key_create(systhread_key *key, void (*destructor)(void *))
{
    if (destructor) {
        object_error(nullptr, "systhread_key_create: destructor must be NULL!");
        return -1;
    }
    if (!key)
        return -1;
    return pthread_key_create(key, nullptr);
}

long systhread_key_delete(systhread_key key) { return pthread_key_delete(key); }
void *systhread_getspecific(systhread_key key) { return pthread_getspecific(key); }
long systhread_setspecific(systhread_key key, const void *value) { return pthread_setspecific(key, value); }

// Storage of the thread marks, and the questions and counters built on them.
systhread_key s_systhread_istimerthread;
systhread_key s_systhread_isaudiothread;
systhread_key s_systhread_inaudioperform;
std::atomic<systhread> s_systhread_mainthread;
systhread_mutex s_systhread_newlock_mutex;

namespace {

intptr_t counter(systhread_key key) { return reinterpret_cast<intptr_t>(pthread_getspecific(key)); }

int add_to_counter(systhread_key key, intptr_t delta)
{
    return pthread_setspecific(key, reinterpret_cast<void *>(counter(key) + delta));
}

}  // namespace

int systhread_ismainthread(void)
{
    return pthread_equal(pthread_self(), s_systhread_mainthread.load(std::memory_order_relaxed)) ? 1 : 0;
}

int systhread_istimerthread(void) { return pthread_getspecific(s_systhread_istimerthread) ? 1 : 0; }
int systhread_isaudiothread(void) { return counter(s_systhread_isaudiothread) ? 1 : 0; }
int systhread_inaudioperform(void) { return counter(s_systhread_inaudioperform) ? 1 : 0; }
int systhread_markasaudiothread_begin(void) { return add_to_counter(s_systhread_isaudiothread, 1); }
int systhread_markasaudiothread_end(void) { return add_to_counter(s_systhread_isaudiothread, -1); }
int systhread_inaudioperform_begin(void) { return add_to_counter(s_systhread_inaudioperform, 1); }
int systhread_inaudioperform_end(void) { return add_to_counter(s_systhread_inaudioperform, -1); }

// The portable thread priority scale and its application to running threads.
namespace vorl::system {

int priority_to_platform(int priority, int minimum, int maximum)
{
    double x = (priority - priority_lowest) / double(priority_highest - priority_lowest);
    return static_cast<int>(x * maximum + (1.0 - x) * minimum);
}

int priority_from_platform(int platform, int minimum, int maximum)
{
    if (minimum == maximum)
        return 0;
    double b = (platform - double(minimum)) / (double(maximum) - double(minimum));
    return static_cast<int>(b * priority_highest + (1.0 - b) * priority_lowest);
}

}  // namespace vorl::system

long systhread_setpriority(systhread thread, int priority)
{
    int policy;
    sched_param param;
    int err = pthread_getschedparam(thread, &policy, &param);
    if (err)
        return err;
    param.sched_priority = vorl::system::priority_to_platform(priority, sched_get_priority_min(policy),
                                                              sched_get_priority_max(policy));
    return pthread_setschedparam(thread, policy, &param);
}

int systhread_getpriority(systhread thread)
{
    int policy;
    sched_param param;
    if (pthread_getschedparam(thread, &policy, &param))
        return 0;
    return vorl::system::priority_from_platform(param.sched_priority, sched_get_priority_min(policy),
                                                sched_get_priority_max(policy));
}

// Real-time scheduling of the calling thread and its log lines.
namespace {

uint64_t nanoseconds(double milliseconds) { return static_cast<uint64_t>(milliseconds * 1000000.0); }
double milliseconds(uint64_t nanoseconds) { return static_cast<double>(nanoseconds) * 1e-6; }

}  // namespace

int mach_set_realtime(uint64_t period, uint64_t computation, uint64_t constraint)
{
    return vorl::platform::set_time_constraint({period, computation, constraint, false});
}

void mach_dump_realtime_constraints(const char *label)
{
    vorl::platform::TimeConstraint policy;
    if (vorl::platform::get_time_constraint(policy)) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "mach_dump_realtime_constraints: error from thread_policy_get");
        return;
    }
    vorllogger_log(nullptr, VORLLOG_INFO,
                   "%s: thread policy set to period=%.2f computation=%.2f constraint=%.2f preemptible=%s\n", label,
                   milliseconds(policy.period), milliseconds(policy.computation), milliseconds(policy.constraint),
                   policy.preemptible ? "true" : "false");
}

void systhread_setrealtime(double period, double computation, double constraint)
{
    if (mach_set_realtime(nanoseconds(period), nanoseconds(computation), nanoseconds(constraint)) == -1)
        vorllogger_log(nullptr, VORLLOG_ERROR, "systhread_setrealtime(%.3f, %.3f, %.3f): failed", period, computation,
                       constraint);
    mach_dump_realtime_constraints("mactimer");
}
