// kernel_settings.cpp: the one record of the kernel's settings, each field kept atomically so that the
// threads that read it (the scheduler's, the loaders') read it as they did the switch of its own.
#include "kernel/settings/kernel_settings.h"

#include <atomic>

namespace vorl::kernel {

namespace {

constexpr Settings kDefaults{};

struct StoredSettings {
    std::atomic<bool> debug{kDefaults.debug};
    std::atomic<bool> postobjectcasts{kDefaults.postobjectcasts};
    std::atomic<bool> externalpriority{kDefaults.externalpriority};
    std::atomic<uint64_t> debug_autostepinterval{kDefaults.debug_autostepinterval};
};

constinit StoredSettings stored;

}  // namespace

Settings kernel_settings()
{
    return {stored.debug.load(std::memory_order_relaxed), stored.postobjectcasts.load(std::memory_order_relaxed),
            stored.externalpriority.load(std::memory_order_relaxed),
            stored.debug_autostepinterval.load(std::memory_order_relaxed)};
}

void kernel_set_settings(const Settings &settings)
{
    stored.debug.store(settings.debug, std::memory_order_relaxed);
    stored.postobjectcasts.store(settings.postobjectcasts, std::memory_order_relaxed);
    stored.externalpriority.store(settings.externalpriority, std::memory_order_relaxed);
    stored.debug_autostepinterval.store(settings.debug_autostepinterval, std::memory_order_relaxed);
}

}  // namespace vorl::kernel
