// quittask.h: the quit tasks, work that subsystems started on first use and must end at shut-down
// (threads to stop, tables to free): a list of records, newest first, each a block of the kernel's
// allocator, run once at shut-down.
#pragma once

#include "vorl/core.h"

struct quittask {
    quittask *next;
    void *(*fn)(void *arg);
    void *arg;
};

// The head of the list, newest first; reached under the quit tasks' lock.
extern quittask *g_quittasks;

// Runs and frees the quit tasks, the last installed first, until none is left: a task installed by a
// running task runs too. Called once by the shut-down.
void quittask_exec();
