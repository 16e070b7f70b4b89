// sysatomic.h: the full memory fence that orders the filling of shared records before their publication.
#pragma once

#include <atomic>

inline void sysatomic_memorybarrier() { std::atomic_thread_fence(std::memory_order_seq_cst); }
