// nested_loop.cpp: the application's nested main loops. A loop runs the main thread's handlers
// (poll, queue pass, system-queue pass) as the scheduler asks for them, so that clocks, queued calls,
// deferred messages and the commands that end the loop keep running while the call that started it
// waits.
#include "app/core/nested_loop.h"

#include <atomic>
#include <chrono>
#include <csignal>

#include "kernel/sched/mainloop.h"

namespace {

// Running loops, and the quits asked for that no loop has taken yet.
std::atomic<int> s_running{0};
std::atomic<int> s_quits{0};

// The signal caught, written by the handler: a lock-free store is all a handler may do here.
std::atomic<int> s_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

void on_quit_signal(int signal) { s_signal.store(signal, std::memory_order_relaxed); }

// A quit from another thread wakes the loop; a signal cannot, so the wait is bounded.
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
    while (!take_quit() && !vorlapp_quit_signal())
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

void vorlapp_run() { vorlapp_run_nested(); }

void vorlapp_catch_quit_signals()
{
    struct sigaction action = {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

int vorlapp_quit_signal() { return s_signal.load(std::memory_order_relaxed); }
