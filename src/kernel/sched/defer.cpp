// defer.cpp: calls handed to the main thread.
#include "kernel/sched/defer.h"

#include "vorl/symbol.h"

void defer_init() { gensym("idlepriority"); }
