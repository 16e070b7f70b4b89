// main_queue.h: running the main queue the way the main loop does, pass after pass until it is empty.
// One pass runs no more than the queue throttle's count of qelems, so that a test which runs a single
// pass depends on how many qelems the program's earlier tests left queued.
#pragma once

namespace vorl::test {

// Runs queue passes until the main queue is empty, or for at most `passes` of them (a qelem that sets
// itself again from its own call keeps the queue from emptying); answers whether it emptied.
bool drain_main_queue(int passes = 1000);

}  // namespace vorl::test
