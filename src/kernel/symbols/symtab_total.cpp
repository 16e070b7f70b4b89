// symtab_total.cpp: the size of the symbol table, as the global object's "size" message reports it.
#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"
#include "vorl/post.h"

using namespace vorl::symtab;

long symtab_total()
{
    long made = 0;
    if (systhread_mutex_newlock(&g_symtab_critical, SYSTHREAD_MUTEX_NORMAL) == 0) {
        for (std::size_t i = 0; i < bucket_slot_count; ++i) {
            for (const runtime_symbol *r = buckets[i].load(std::memory_order_relaxed); r; r = r->link)
                ++made;
        }
        systhread_mutex_unlock(g_symtab_critical);
    }
    // Posting may make symbols, so it happens after the lock is released.
    post("%lld static symbols", static_cast<long long>(static_slot_count));
    return static_cast<long>(static_slot_count) + made;
}
