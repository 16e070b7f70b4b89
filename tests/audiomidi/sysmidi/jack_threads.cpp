// jack_threads.cpp: JACK hands its port buffers from one client's thread to the next, and its lock-free
// rings from writer to reader, with semaphores and memory barriers inside its own library, which is not
// built for the thread checker: the races it reports inside libjack are not ours. Under the thread
// checker only; elsewhere the function is never asked for.
extern "C" const char *__tsan_default_suppressions() { return "race:libjack.so\n"; }
