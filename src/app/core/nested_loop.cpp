// nested_loop.cpp: the application's nested main loops. A loop serves the scheduler's main-thread
// queue in passes a short wait apart, so that queued calls, deferred messages and the commands that
// end the loop keep running while the call that started it waits.
#include "app/core/nested_loop.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "vorl/sched.h"

namespace {

// Running loops, and the quits asked for that no loop has taken yet.
std::atomic<int> s_running{0};
std::atomic<int> s_quits{0};

constexpr auto pass_interval = std::chrono::milliseconds(2);

bool take_quit()
{
    int pending = s_quits.load();
    while (pending > 0)
        if (s_quits.compare_exchange_weak(pending, pending - 1))
            return true;
    return false;
}

}  // namespace

void vorlapp_run_nested()
{
    s_running.fetch_add(1);
    while (!take_quit()) {
        sched_dequeue();
        if (s_quits.load() == 0)
            std::this_thread::sleep_for(pass_interval);
    }
    s_running.fetch_sub(1);
}

void vorlapp_quit_nested()
{
    if (s_quits.load() < s_running.load())
        s_quits.fetch_add(1);
}
