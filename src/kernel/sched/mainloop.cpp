// mainloop.cpp: the headless main loop. Requests are bits set from any thread under a small mutex
// that the waiting main thread sleeps on; a turn takes all requests at once and runs their handlers.
#include "kernel/sched/mainloop.h"

#include <condition_variable>
#include <mutex>

#include "vorl/sched.h"
#include "vorl/sysqelem.h"

namespace {

enum Request : unsigned { poll = 1, queue = 2, system_queue = 4, wake = 8 };

std::mutex s_mutex;
std::condition_variable s_requested;
unsigned s_requests = 0;

void request(unsigned bits)
{
    {
        std::lock_guard lock(s_mutex);
        s_requests |= bits;
    }
    s_requested.notify_one();
}

}  // namespace

namespace vorl::sched {

void mainloop_install()
{
    sched_set_triggerschedpollmethod([] { request(poll); });
    sched_set_triggerscheddequeuemethod([] { request(queue); });
    sysqelem_set_triggersysqelemdequeuemethod([] { request(system_queue); });
}

bool mainloop_turn(std::chrono::microseconds wait)
{
    unsigned taken;
    {
        std::unique_lock lock(s_mutex);
        s_requested.wait_for(lock, wait, [] { return s_requests != 0; });
        taken = s_requests;
        s_requests = 0;
    }
    if (taken & poll)
        sched_poll(1);
    if (taken & queue)
        sched_dequeue();
    if (taken & system_queue)
        sysqelem_dequeue();
    return (taken & (poll | queue | system_queue)) != 0;
}

void mainloop_wake() { request(wake); }

}  // namespace vorl::sched
