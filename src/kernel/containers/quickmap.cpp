// quickmap.cpp: the two-way map over two hash tables that own nothing. The approximate lookup sorts
// every entry on each call, which suits the small tables it serves (the transport's 25 note values).
#include <atomic>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/quickmap_internal.h"
#include "kernel/base/direct_methods.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

constexpr long table_slots = 59;
constexpr long keys_only = HASHTAB_FLAG_NOT_OBJECT;  // 2: never freed, never sent messages

std::atomic<vorlclass *> s_quickmap_class{nullptr};

symbol *as_key(void *key) { return static_cast<symbol *>(key); }
int64_t as_number(void *key) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(key)); }
void *as_word(int64_t n) { return reinterpret_cast<void *>(static_cast<intptr_t>(n)); }

_hashtab *new_table()
{
    _hashtab *t = hashtab_new(table_slots);
    hashtab_flags(t, keys_only);
    return t;
}

}  // namespace

void quickmap_initclass()
{
    if (s_quickmap_class.load(std::memory_order_acquire))
        return;
    using vorl::as_method;
    vorlclass *c = class_new("quickmap", as_method(quickmap_new), as_method(quickmap_free), sizeof(_quickmap),
                             nullptr, 0);
    class_adddirectmethods(c, {
        {"add", as_method(quickmap_add)},
        {"drop", as_method(quickmap_drop)},
        {"lookup_key1", as_method(quickmap_lookup_key1)},
        {"lookup_key2", as_method(quickmap_lookup_key2)},
        {"lookup_key2_approximate", as_method(quickmap_lookup_key2_approximate)},
    });
    class_register(_common_symbols->s_nobox, c);
    s_quickmap_class.store(c, std::memory_order_release);
}

_quickmap *quickmap_new(void)
{
    auto *x = static_cast<_quickmap *>(object_alloc(s_quickmap_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    x->bykey1 = new_table();
    x->bykey2 = new_table();
    return x;
}

void quickmap_free(_quickmap *x)
{
    object_free(x->bykey1);
    object_free(x->bykey2);
}

long quickmap_add(_quickmap *x, void *key1, void *key2)
{
    hashtab_storeflags(x->bykey1, as_key(key1), static_cast<object *>(key2), 0);
    return hashtab_storeflags(x->bykey2, as_key(key2), static_cast<object *>(key1), 0);
}

long quickmap_drop(_quickmap *x, void *key1, void *key2)
{
    hashtab_chuckkey(x->bykey1, as_key(key1));
    return hashtab_chuckkey(x->bykey2, as_key(key2));
}

long quickmap_lookup_key1(_quickmap *x, void *key1, void **key2)
{
    return hashtab_lookup(x->bykey1, as_key(key1), reinterpret_cast<object **>(key2));
}

long quickmap_lookup_key2(_quickmap *x, void *key2, void **key1)
{
    return hashtab_lookup(x->bykey2, as_key(key2), reinterpret_cast<object **>(key1));
}

void quickmap_readonly(_quickmap *x, long readonly)
{
    hashtab_readonly(x->bykey1, readonly);
    hashtab_readonly(x->bykey2, readonly);
}

long quickmap_compare_keys_numeric(void *a, void *b)
{
    return as_number(static_cast<_hashtab_entry *>(a)->key) < as_number(static_cast<_hashtab_entry *>(b)->key) ? 1
                                                                                                                 : 0;
}

long quickmap_find_p2(void *entry, void *search)
{
    auto *s = static_cast<quickmap_search *>(search);
    const int64_t key = as_number(static_cast<_hashtab_entry *>(entry)->key);
    if (s->previous <= s->target && s->target <= key)
        s->result = key;
    s->previous = key;
    return 0;
}

long quickmap_lookup_key2_approximate(_quickmap *x, void *key2, void **key1, void **found)
{
    *found = key2;
    if (key1 && quickmap_lookup_key2(x, key2, key1) == 0)
        return 0;
    _linklist *entries = hashtab_entriestolinklist(x->bykey2, nullptr);
    quickmap_search search{as_number(key2), -1, -1};
    linklist_sort(entries, quickmap_compare_keys_numeric);
    linklist_funall(entries, quickmap_find_p2, &search);
    linklist_chuck(entries);
    if (search.result == -1)
        return -1;
    *found = as_word(search.result);
    return key1 && quickmap_lookup_key2(x, as_word(search.result), key1) == 0 ? 0 : -1;
}
