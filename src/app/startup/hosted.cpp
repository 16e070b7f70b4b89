// hosted.cpp: the hosted edition's entry points. The host owns the main loop: kvz_init runs the
// phases once and turns overdrive on (the timer thread runs the scheduler, the poll handler idles), and
// the host's idle calls service the main queue.
#include "vorl/hosted.h"

#include "app/core/vorlapplication.h"
#include "app/startup/startup.h"
#include "kernel/sched/scheduler.h"
#include "vorl/core.h"
#include "vorl/sched.h"

int8_t g_kvz_inited = 0;

void kvz_init(int flags)
{
    if (!(flags & VORL_TARGET_HOSTDRIVEN) || g_kvz_inited)
        return;
    g_kvz_inited = 1;
    vorl_early_startup(flags);
    vorl_startup();
    vorlapplication_init();
    g_vorl_preempt = 1;
}

void kvz_exit()
{
    if ((vorl_target_flags_get() & VORL_TARGET_HOSTDRIVEN) && g_kvz_inited)
        vorl_shutdown();
}

void kvz_idle() { sched_dequeue(); }

void kvz_guiidle() {}

void plug_getoptions(int64_t *audio, int64_t *midi, int64_t *extra)
{
    *audio = g_plug_audiooptions;
    *midi = g_plug_midioptions;
    *extra = g_plug_extraoptions;
}
