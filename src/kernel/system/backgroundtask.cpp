// backgroundtask.cpp: the background-task layer. No task is ever started yet, so ending it has
// nothing to join.
#include "kernel/system/backgroundtask.h"

void backgroundtask_terminate() {}
