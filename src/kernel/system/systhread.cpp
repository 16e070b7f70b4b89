// systhread.cpp: making, joining and naming threads. Every thread made here starts in
// systhread_threadproc, which applies the requested priority and sets flush-to-zero and
// denormals-are-zero before it runs the caller's entry function.
#include <errno.h>
#include <time.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

#include "kernel/system/systhread_internal.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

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
