// registry_unique.cpp: unique names, "u" followed by three random and six counted digits. Names that
// unregistration gives back wait in a pool and are handed out again, oldest first, only once more
// than 10000 wait, so that a released name does not come back soon.
#include <atomic>
#include <cctype>
#include <cstdio>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "kernel/object/class_internal.h"
#include "kernel/object/registry_internal.h"
#include "vorl/post.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

namespace {

constexpr size_t pool_threshold = 10000;

// Released names in release order, and the same names for the membership test.
struct Pool {
    std::mutex lock;
    std::deque<symbol *> order;
    std::unordered_set<symbol *> members;
};

Pool &pool()
{
    static auto *p = new Pool;  // never destroyed: unregistration may run while the process ends
    return *p;
}

std::atomic<int64_t> s_unique_counter{0};

}  // namespace

namespace vorl::registry {

void release_unique_name(symbol *name)
{
    const bool debug = g_vorl_debug.load(std::memory_order_relaxed);
    Pool &p = pool();
    {
        std::lock_guard lock(p.lock);
        if (!p.members.insert(name).second) {
            if (debug)
                post("object_unregister: unique sym %s is already in the unique pool", name->name);
            return;
        }
        p.order.push_back(name);
    }
    if (debug)
        post("object_unregister: slating unique sym %s for reuse", name->name);
}

}  // namespace vorl::registry

symbol *symbol_unique(void)
{
    Pool &p = pool();
    symbol *reused = nullptr;
    {
        std::lock_guard lock(p.lock);
        if (p.order.size() > pool_threshold) {
            reused = p.order.front();
            p.order.pop_front();
            p.members.erase(reused);
        }
    }
    if (reused) {
        if (g_vorl_debug.load(std::memory_order_relaxed))
            post("symbol_unique: reusing %s", reused->name);
        return reused;
    }
    const int64_t count = s_unique_counter.fetch_add(1, std::memory_order_relaxed) + 1;
    char text[32];
    std::snprintf(text, sizeof text, "u%03d%06lld", static_cast<int>(rerand() % 1000), static_cast<long long>(count));
    return gensym(text);
}

long symbol_is_unique(symbol *s)
{
    if (!s || s->name[0] != 'u')
        return 0;
    for (int i = 1; i <= 9; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s->name[i])))
            return 0;
    return s->name[10] == 0 ? 1 : 0;
}
