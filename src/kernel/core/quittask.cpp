// quittask.cpp: the quit tasks as a list of allocator blocks, newest first. Any thread may install or
// remove one; the shut-down runs them on the main thread, each outside the lock, so that a task may
// install another, which then runs too.
#include "kernel/core/quittask.h"

#include <cstdlib>
#include <mutex>

#include "vorl/sysmem.h"

quittask *g_quittasks = nullptr;

namespace {

std::mutex s_lock;

// Unlinks and frees the newest record that matches.
template <typename Matches>
void remove_first(Matches matches)
{
    quittask *found = nullptr;
    {
        std::lock_guard hold(s_lock);
        for (quittask **link = &g_quittasks; *link; link = &(*link)->next) {
            if (matches(**link)) {
                found = *link;
                *link = found->next;
                break;
            }
        }
    }
    sysmem_freeptr(found);
}

}  // namespace

void quittask_install(void *(*fn)(void *arg), void *arg)
{
    if (!fn)
        return;
    auto *task = static_cast<quittask *>(sysmem_newptr(sizeof(quittask)));
    // Shut-down work that cannot be recorded would be skipped silently, leaving threads running and files
    // behind: the program cannot go on without it.
    if (!task)
        std::abort();
    task->fn = fn;
    task->arg = arg;
    std::lock_guard hold(s_lock);
    task->next = g_quittasks;
    g_quittasks = task;
}

void quittask_remove(void *(*fn)(void *arg))
{
    remove_first([fn](const quittask &task) { return task.fn == fn; });
}

void quittask_remove2(void *(*fn)(void *arg), void *arg)
{
    remove_first([fn, arg](const quittask &task) { return task.fn == fn && task.arg == arg; });
}

void quittask_exec()
{
    for (;;) {
        quittask *task;
        {
            std::lock_guard hold(s_lock);
            task = g_quittasks;
            if (!task)
                return;
            g_quittasks = task->next;
        }
        task->fn(task->arg);
        sysmem_freeptr(task);
    }
}
