// hashtab_walk.cpp: walks over every entry of a table (keys, finds, calls, gathering into lists, slot
// by slot in index order), messages sent to the values, and what a table tells about itself.
#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/base/method_words.h"
#include "vorl/message.h"
#include "kernel/symbols/symtab.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::hashtab;

// Walks over every entry of a table: keys, finds, calls, gathering into lists.
// All go slot by slot in index order and through each slot's list from its head.
namespace {

_hashtab_entry *as_entry(void *item) { return static_cast<_hashtab_entry *>(item); }

struct KeyFill {
    symbol **keys;
    long capacity;
    long written;
};

long put_key(void *entry, void *fill)
{
    auto &f = *static_cast<KeyFill *>(fill);
    if (f.written == f.capacity)
        return 1;
    f.keys[f.written++] = as_entry(entry)->key;
    return 0;
}

struct Call {
    linklist_item_fn fn;
    void *arg;
};

long call_objfun(void *entry, void *call)
{
    const auto &c = *static_cast<Call *>(call);
    hashtab_entry_objfun(as_entry(entry), c.fn, c.arg);
    return 0;
}

long null_value(void *entry, void *)
{
    hashtab_entry_null(as_entry(entry));
    return 0;
}

struct Gathering {
    _linklist *list;
    bool entries;
};

long gather(void *entry, void *gathering)
{
    auto &g = *static_cast<Gathering *>(gathering);
    if (!g.list && !(g.list = linklist_new()))
        return 0;
    linklist_append(g.list, g.entries ? entry : as_entry(entry)->value);
    return 0;
}

_linklist *gather_into(_hashtab *x, _linklist *list, bool entries)
{
    Gathering g{list, entries};
    hashtab_funall(x, gather, &g);
    return g.list;
}

long sorted_walk(_hashtab *x, linklist_item_fn fn, void *arg, linklist_cmp_fn cmp, long stop)
{
    _linklist *list = hashtab_entriestolinklist(x, nullptr);
    if (!list)
        return 0;
    linklist_sort(list, cmp);
    linklist_funall_imp(list, fn, arg, stop);
    linklist_chuck(list);
    return 0;
}

struct Copy {
    _hashtab *to;
    bool failed;
};

long copy_entry(void *entry, void *copy)
{
    auto &c = *static_cast<Copy *>(copy);
    if (hashtab_copyentry(as_entry(entry), c.to) != 0)
        c.failed = true;
    return 0;
}

long adopt_entry(void *entry, void *table)
{
    as_entry(entry)->table = static_cast<_hashtab *>(table);
    return 0;
}

// Frees a table whose entries' values belong elsewhere.
void discard(_hashtab *x)
{
    null_all_values(x);
    freeobject(&x->ob);
}

}  // namespace

namespace vorl::hashtab {

void null_all_values(_hashtab *x) { hashtab_funall(x, null_value, nullptr); }

}  // namespace vorl::hashtab

long hashtab_getkeys(_hashtab *x, long *count, symbol ***keys)
{
    if (!x || !count || !keys)
        return 0;
    const long total = hashtab_getsize(x);
    if (!total) {
        *count = 0;
        *keys = nullptr;
        return 0;
    }
    if (*count == 0 || !*keys) {
        *keys = static_cast<symbol **>(sysmem_newptr(total * sizeof(symbol *)));
        *count = *keys ? total : 0;
    }
    KeyFill fill{*keys, std::max(*count, 0L), 0};
    for_each_slot_list(x, [&fill](int64_t, _linklist *list) {
        if (fill.written < fill.capacity)
            linklist_funall_break(list, put_key, &fill);
    });
    *count = fill.written;
    return 0;
}

long hashtab_cmpfn(void *entry, void *record)
{
    const auto &r = *static_cast<hashtab_test_record *>(record);
    return r.test(as_entry(entry)->value, r.arg);
}

long hashtab_findfirst(_hashtab *x, void **value, linklist_item_fn test, void *arg)
{
    if (!x || !value)
        return -1;
    *value = nullptr;
    if (!slots_of(x))
        return -1;
    hashtab_test_record record{test, arg};
    for (int64_t slot = 0; slot < x->slotcount; ++slot) {
        void *entry = nullptr;
        if (linklist_findfirst(slot_list(x, slot), &entry, hashtab_cmpfn, &record) >= 0) {
            *value = as_entry(entry)->value;
            return 0;
        }
    }
    return -1;
}

long hashtab_funall(_hashtab *x, linklist_item_fn fn, void *arg)
{
    for_each_slot_list(x, [fn, arg](int64_t, _linklist *list) { linklist_funall(list, fn, arg); });
    return 0;
}

long hashtab_objfunall(_hashtab *x, linklist_item_fn fn, void *arg)
{
    Call call{fn, arg};
    return hashtab_funall(x, call_objfun, &call);
}

long hashtab_funall_sorted(_hashtab *x, linklist_item_fn fn, void *arg, linklist_cmp_fn cmp)
{
    return sorted_walk(x, fn, arg, cmp, 0);
}

long hashtab_funall_sorted_break(_hashtab *x, linklist_item_fn fn, void *arg, linklist_cmp_fn cmp)
{
    return sorted_walk(x, fn, arg, cmp, 1);
}

_linklist *hashtab_tolinklist(_hashtab *x, _linklist *list) { return gather_into(x, list, false); }

_linklist *hashtab_entriestolinklist(_hashtab *x, _linklist *list) { return gather_into(x, list, true); }

long hashtab_copyentry(_hashtab_entry *entry, _hashtab *table)
{
    return hashtab_storeflags(table, entry->key, entry->value, entry->flags | HASHTAB_STORE_ADD_NEW);
}

long hashtab_setslotcount(_hashtab *x, long slotcount)
{
    if (!x)
        return -1;
    if (!x->slots) {
        x->slotcount = slot_count_for(slotcount);
        return 0;
    }
    _hashtab *fresh = hashtab_new(slotcount);
    if (!fresh)
        return -1;
    fresh->readonly = x->readonly;
    fresh->flags = x->flags;
    Copy copy{fresh, false};
    hashtab_funall(x, copy_entry, &copy);
    if (copy.failed) {
        discard(fresh);
        return -1;
    }
    std::swap(x->slotcount, fresh->slotcount);
    std::swap(x->slots, fresh->slots);
    hashtab_funall(x, adopt_entry, x);
    discard(fresh);
    return 0;
}

// Sending a message to the values of a table: every entry is sent "forward"
// by the walk of its slot list, and passes the message on to its value when the value may receive it.
void *hashtab_entry_forward(_hashtab_entry *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5,
                            void *p6, void *p7)
{
    const int64_t flags = x->flags | (x->table ? x->table->flags : 0);
    if ((flags & (HASHTAB_FLAG_NOT_OBJECT | HASHTAB_FLAG_MEMORY)) || !vorl::hashtab::is_object(x->value))
        return nullptr;
    return object_method_imp(x->value, s, p1, p2, p3, p4, p5, p6, p7, nullptr);
}

long hashtab_methodall_imp(_hashtab *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                           void *p7)
{
    vorl::hashtab::for_each_slot_list(x, [=](int64_t, _linklist *list) {
        linklist_methodall_imp(list, _common_symbols->s_forward, s, p1, p2, p3, p4, p5, p6, p7);
    });
    return 0;
}

long hashtab_methodall(_hashtab *x, symbol *s, ...)
{
    void *p[7];
    va_list args;
    va_start(args, s);
    vorl::read_words(args, p);
    va_end(args);
    return hashtab_methodall_imp(x, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
}

// What a table tells about itself: the spread of its keys over the slots, and
// the report of a key stored twice against the caller's wish.
namespace vorl::hashtab {

void report_collision(symbol *key)
{
    char number[24];
    const char *text = number;
    // A key may be any number or address: only a symbol's name may be printed.
    if (symbol_isinterned(key))
        text = key->name;
    else
        std::snprintf(number, sizeof number, "%" PRIdPTR, reinterpret_cast<intptr_t>(key));
    cpost("hashtab_storeflags: collison (%s)\n", text);
}

}  // namespace vorl::hashtab

void hashtab_print(_hashtab *x)
{
    if (!x)
        return;
    long total = 0;
    long used = 0;
    long most = 0;
    vorl::hashtab::for_each_slot_list(x, [&](int64_t slot, _linklist *list) {
        const long entries = linklist_getsize(list);
        object_post(nullptr, "slot[%d] contains %d entries", static_cast<int>(slot), static_cast<int>(entries));
        total += entries;
        ++used;
        most = std::max(most, entries);
    });
    object_post(nullptr, "total size is %d entries", static_cast<int>(total));
    object_post(nullptr, "using %d out of %d slots", static_cast<int>(used), static_cast<int>(x->slotcount));
    // A table whose slots never received a key has no average to divide out.
    object_post(nullptr, "average entries per non-empty slot is %f",
                used ? static_cast<double>(total) / static_cast<double>(used) : 0.0);
    object_post(nullptr, "maximum entries in a slot is %d", static_cast<int>(most));
}
