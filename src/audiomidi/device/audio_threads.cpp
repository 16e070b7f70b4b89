// audio_threads.cpp: the engine's worker threads beside the device. The toolkit has no audio
// workgroup here, so joining one is a real-time request of the calling thread derived from the buffer
// period, and the token it answers keeps the thread's scheduling from before, which leaving gives
// back. Where real-time scheduling is not permitted the thread stays at its normal priority, said once
// in the log, and the join still answers a token: the device never fails for it.
#include <pthread.h>
#include <sched.h>

#include <atomic>

#include "audiomidi/device/jaudiowrapper.h"
#include "kernel/system/threads.h"
#include "logging/vorllog.h"
#include "vorl/sysparallel.h"

namespace {

struct WorkgroupToken {
    int policy;
    sched_param param;
};

uint64_t nanoseconds(double milliseconds) { return static_cast<uint64_t>(milliseconds * 1e6); }

}  // namespace

void *jaudiowrapper_audiothreadcount(_jaudiowrapper *)
{
    // No workgroup limits the threads: the machine's hardware threads.
    return reinterpret_cast<void *>(static_cast<intptr_t>(sysparallel_physical_processorcount()));
}

void *jaudiowrapper_audiothreadjoin(_jaudiowrapper *x)
{
    if (!x || !x->device)
        return nullptr;
    const double rate = x->device->getCurrentSampleRate();
    const int size = x->device->getCurrentBufferSizeSamples();
    auto *token = new WorkgroupToken;
    pthread_getschedparam(pthread_self(), &token->policy, &token->param);
    if (rate > 0 && size > 0) {
        const double period = size * 1000.0 / rate;
        if (mach_set_realtime(nanoseconds(period), nanoseconds(period / 2), nanoseconds(period)) != 0) {
            static std::atomic<bool> said{false};
            if (!said.exchange(true))
                vorllogger_log(nullptr, VORLLOG_WARN,
                               "jaudiowrapper_audiothreadjoin: real-time scheduling is not permitted, audio "
                               "threads run at normal priority");
        }
    }
    return token;
}

void *jaudiowrapper_audiothreadleave(_jaudiowrapper *x, void *token)
{
    // Left without its device too, so that no token outlives its thread's membership.
    if (!x || !token)
        return nullptr;
    auto *joined = static_cast<WorkgroupToken *>(token);
    pthread_setschedparam(pthread_self(), joined->policy, &joined->param);
    delete joined;
    return nullptr;
}
