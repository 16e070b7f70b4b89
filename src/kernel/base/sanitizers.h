// sanitizers.h: whether this build runs under the address or the thread sanitizer. GCC says so by
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__; clang before version 16 (Debian 12's is 14) defines
// neither, and says so only through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VORL_SANITIZE_ADDRESS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORL_SANITIZE_ADDRESS 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define VORL_SANITIZE_THREAD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VORL_SANITIZE_THREAD 1
#endif
#endif
