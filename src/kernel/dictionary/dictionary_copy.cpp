// dictionary_copy.cpp: moving entries between dictionaries. Copies are deep for what the source owns
// and shallow for what it borrows, and go through the ordinary store, so the destination keeps the
// place of keys it had, appends new ones in the source's order and frees the owned values it replaces.
// The source is walked in insertion order under its lock.
#include <cstring>
#include <utility>

#include "kernel/dictionary/dictionary_build.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::dictionary;

namespace {

// A copy of a memory block's bytes, owned by the destination like the original was by the source.
atom copied_block(const atom &value)
{
    atom copy{};
    copy.type = AT_OBJECT;
    const size_t size = sysmem_ptrsize(value.value.obj);
    void *block = size ? sysmem_newptr(size) : nullptr;
    if (block)
        std::memcpy(block, value.value.obj, size);
    copy.value.obj = static_cast<object *>(block);
    return copy;
}

// The shared step of every copy: who names the operation in the report of a value without a clone.
void copy_entry(_dictionary_entry *e, _dictionary *dst, const char *who)
{
    atom value = e->value;
    long flags = 0;
    if (value.type == AT_OBJECT) {
        if (!owns_value(e->flags)) {
            flags = static_cast<long>(e->flags);  // Borrowed: both dictionaries share the object.
        } else if (e->flags & DICTIONARY_ENTRY_MEMORY) {
            value = value.value.obj ? copied_block(value) : value;
            flags = DICTIONARY_ENTRY_MEMORY;
        } else {
            object *original = value.value.obj;
            value.value.obj = original ? static_cast<object *>(object_clone(original)) : nullptr;
            if (!value.value.obj)
                cpost("%s: non-clonable entity for key %s; class is %s", who, e->key->name,
                      original ? object_classname(original)->name : "<NULL>");
        }
    }
    dictionary_appendatom_flags(dst, e->key, &value, flags);
}

long dictionary_clone_cb_imp(_dictionary_entry *e, _dictionary *dst, long only_existing)
{
    if (!only_existing || dictionary_hasentry(dst, e->key))
        copy_entry(e, dst, "dictionary_clone_cb");
    return 0;
}

long dictionary_clone_cb(_dictionary_entry *e, _dictionary *dst) { return dictionary_clone_cb_imp(e, dst, 0); }

long dictionary_clone_nonunique_cb(_dictionary_entry *e, _dictionary *dst) { return dictionary_clone_cb_imp(e, dst, 1); }

long dictionary_copyunique_cb(_dictionary_entry *e, _dictionary *dst)
{
    if (!dictionary_hasentry(dst, e->key))
        copy_entry(e, dst, "dictionary_copyunique_cb");
    return 0;
}

struct SomeEntries {
    symbol **keys;
    _dictionary *dst;
};

long dictionary_clone_some_entries_cb(_dictionary_entry *e, SomeEntries *some)
{
    for (symbol **k = some->keys; *k; ++k)
        if (*k == e->key)
            return dictionary_clone_cb_imp(e, some->dst, 0);
    return 0;
}

template <typename Arg>
void walk(_dictionary *src, long (*fn)(_dictionary_entry *, Arg *), Arg *arg)
{
    dictionary_funall(src, vorl::as_method(fn), arg);
}

bool distinct(_dictionary *src, _dictionary *dst) { return src && dst && src != dst; }

}  // namespace

_dictionary *dictionary_clone(_dictionary *d)
{
    if (!d)
        return nullptr;
    _dictionary *clone = dictionary_new();
    if (clone)
        dictionary_clone_to_existing(d, clone);
    return clone;
}

vorl_err dictionary_clone_to_existing(_dictionary *src, _dictionary *dst)
{
    if (!distinct(src, dst))
        return VORL_ERR_GENERIC;
    // Source before destination, the order every copying walk takes them in.
    Lock hold_src(src);
    Lock hold_dst(dst);
    dictionary_clear(dst);
    // The same slot count lets a clone keep the source's key-table order too.
    set_slot_count(dst, static_cast<long>(slot_count(src)));
    walk(src, dictionary_clone_cb, dst);
    return VORL_ERR_NONE;
}

vorl_err dictionary_copy_to_existing(_dictionary *src, _dictionary *dst)
{
    if (!distinct(src, dst))
        return VORL_ERR_GENERIC;
    walk(src, dictionary_clone_cb, dst);
    return VORL_ERR_NONE;
}

vorl_err dictionary_merge_to_existing(_dictionary *src, _dictionary *dst) { return dictionary_copy_to_existing(src, dst); }

vorl_err dictionary_copy_nonunique_to_existing(_dictionary *src, _dictionary *dst)
{
    if (!distinct(src, dst))
        return VORL_ERR_GENERIC;
    walk(src, dictionary_clone_nonunique_cb, dst);
    return VORL_ERR_NONE;
}

vorl_err dictionary_copyunique(_dictionary *dst, _dictionary *src)
{
    if (dst)
        walk(src, dictionary_copyunique_cb, dst);
    return VORL_ERR_NONE;
}

vorl_err dictionary_copyentries(_dictionary *src, _dictionary *dst, symbol **keys)
{
    if (!dst || !keys)
        return VORL_ERR_NONE;
    SomeEntries some{keys, dst};
    walk(src, dictionary_clone_some_entries_cb, &some);
    return VORL_ERR_NONE;
}

namespace {

void follow_locking(_dictionary *d)
{
    const long readonly = d->locking ? 0 : 1;
    if (d->keys)
        hashtab_readonly(d->keys, readonly);
    if (d->entries)
        linklist_readonly(d->entries, readonly);
}

}  // namespace

void vorl::dictionary::swap_contents(_dictionary *a, _dictionary *b)
{
    if (!distinct(a, b))
        return;
    Lock hold_a(a);
    Lock hold_b(b);
    std::swap(a->keys, b->keys);
    std::swap(a->entries, b->entries);
    follow_locking(a);
    follow_locking(b);
}
