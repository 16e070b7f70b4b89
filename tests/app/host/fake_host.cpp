// fake_host.cpp: a host program for the tests of the start-up, standing for the host of the hosted
// edition and for targets the executable is never started as. With "--log trace" among its arguments
// the start-up's step lines reach standard output.
//
//   vorl_fake_host kvz <flags>                   kvz_init twice, kvz_idle, then kvz_exit; prints what
//                                                kvz_init left
//   vorl_fake_host phases <flags> <midioptions>  the early start-up, the MIDI plug-in option, the
//                                                start-up, one pass over the main queue, the shut-down
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/startup/startup.h"
#include "kernel/sched/scheduler.h"
#include "vorl/core.h"
#include "vorl/hosted.h"
#include "vorl/sched.h"

namespace {

void print_state()
{
    int64_t audio = -1;
    int64_t midi = -1;
    int64_t extra = -1;
    plug_getoptions(&audio, &midi, &extra);
    std::printf("inited %d preempt %d options %lld %lld %lld\n", g_kvz_inited, g_vorl_preempt,
                static_cast<long long>(audio), static_cast<long long>(midi), static_cast<long long>(extra));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const int flags = static_cast<int>(std::strtol(argv[2], nullptr, 0));
    if (std::strcmp(argv[1], "kvz") == 0) {
        kvz_init(flags);
        print_state();
        kvz_init(flags | VORL_TARGET_HOSTDRIVEN);
        print_state();
        kvz_idle();
        kvz_guiidle();
        kvz_exit();
        return 0;
    }
    if (std::strcmp(argv[1], "phases") == 0 && argc >= 4) {
        vorl_early_startup(flags);
        g_plug_midioptions = std::strtol(argv[3], nullptr, 0);
        vorl_startup();
        sched_dequeue();
        vorl_shutdown();
        return 0;
    }
    return 2;
}
