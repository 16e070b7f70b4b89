// main_queue.cpp: the main queue run until it is empty.
#include "support/kernel/main_queue.h"

#include "kernel/sched/qelem.h"
#include "vorl/sched.h"

namespace vorl::test {

namespace {

bool queue_empty()
{
    const sched::QueueLock lock;
    return sched::g_main_queue.first() == nullptr;
}

}  // namespace

bool drain_main_queue(int passes)
{
    for (int pass = 0; pass < passes && !queue_empty(); ++pass)
        sched_dequeue();
    return queue_empty();
}

}  // namespace vorl::test
