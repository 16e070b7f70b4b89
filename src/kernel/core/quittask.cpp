// quittask.cpp: the quit tasks: work that subsystems started on first use and must end at shut-down
// (threads to stop, tables to free), run once the scheduler has closed.
#include "kernel/core/quittask.h"

#include <mutex>
#include <utility>
#include <vector>

namespace {

struct QuitTask {
    void *(*fn)(void *);
    void *arg;
};

std::mutex s_mutex;
std::vector<QuitTask> s_tasks;  // in the order installed

}  // namespace

void quittask_install(void *(*fn)(void *arg), void *arg)
{
    if (!fn)
        return;
    std::lock_guard lock(s_mutex);
    s_tasks.push_back({fn, arg});
}

void quittask_run()
{
    std::vector<QuitTask> tasks;
    {
        std::lock_guard lock(s_mutex);
        tasks = std::exchange(s_tasks, {});
    }
    for (auto task = tasks.rbegin(); task != tasks.rend(); ++task)
        task->fn(task->arg);
}
