// files_settings.cpp: the one record of the file layer's settings, each field kept atomically so that
// lookups on other threads read it as they did the switch of its own.
#include "files/settings/files_settings.h"

#include <atomic>

namespace vorl::files {

namespace {

constexpr Settings kDefaults{};

struct StoredSettings {
    std::atomic<long> enablepathcache{kDefaults.enablepathcache};
    std::atomic<long> slowbutcompletesearching{kDefaults.slowbutcompletesearching};
    std::atomic<long> collectiveexclusive{kDefaults.collectiveexclusive};
    std::atomic<long> resolvealias{kDefaults.resolvealias};
};

constinit StoredSettings stored;

}  // namespace

Settings files_settings()
{
    return {stored.enablepathcache.load(std::memory_order_relaxed),
            stored.slowbutcompletesearching.load(std::memory_order_relaxed),
            stored.collectiveexclusive.load(std::memory_order_relaxed),
            stored.resolvealias.load(std::memory_order_relaxed)};
}

void files_set_settings(const Settings &settings)
{
    stored.enablepathcache.store(settings.enablepathcache, std::memory_order_relaxed);
    stored.slowbutcompletesearching.store(settings.slowbutcompletesearching, std::memory_order_relaxed);
    stored.collectiveexclusive.store(settings.collectiveexclusive, std::memory_order_relaxed);
    stored.resolvealias.store(settings.resolvealias, std::memory_order_relaxed);
}

}  // namespace vorl::files
