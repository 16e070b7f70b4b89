// nested_loop.cpp: the application's nested main loops. A loop runs the main thread's handlers
// (poll, queue pass, system-queue pass) as the scheduler asks for them, so that clocks, queued calls,
// deferred messages and the commands that end the loop keep running while the call that started it
// waits.
#include "app/core/nested_loop.h"

#include <atomic>
#include <chrono>

#include "kernel/sched/mainloop.h"

namespace {

// Running loops, and the quits asked for that no loop has taken yet.
std::atomic<int> s_running{0};
std::atomic<int> s_quits{0};

// A quit from another thread wakes the loop; this bounds the wait only as a safeguard.
constexpr auto longest_wait = std::chrono::milliseconds(50);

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
    while (!take_quit())
        vorl::sched::mainloop_turn(longest_wait);
    s_running.fetch_sub(1);
}

void vorlapp_quit_nested()
{
    if (s_quits.load() < s_running.load()) {
        s_quits.fetch_add(1);
        vorl::sched::mainloop_wake();
    }
}
