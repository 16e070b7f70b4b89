// obex_internal.h: the record every extension store carries (the mobex) and the calls the kernel's
// other object parts use to reach it: finding an object's store, its flags, its fast slots, its
// reference count and its registration and attachment fields.
#pragma once

#include <atomic>
#include <cstdint>

#include "vorl/obex.h"

struct reg_object;

// Bits of the mobex's flags.
enum : uint64_t {
    MOBEX_SELF_ATTACHED = 0x1,  // the object is told its own notifications
    MOBEX_REGISTERED = 0x2,
    MOBEX_HAS_CLIENTS = 0x4,
    MOBEX_OWNS_CLOCKS = 0x10,
    MOBEX_OWNS_QELEMS = 0x20,
    MOBEX_CONSOLE_PURGE = 0x40,  // the object posted to the console
    MOBEX_OWNS_TEXT_SIZES = 0x80,  // the text-sizes slot holds a block the store frees
    MOBEX_BEING_FREED = 0x100
};

// What the kernel knows of an object beyond its class. The flags, the retain count and the cached
// notify method are read and written atomically; the registration fields change under the registry's
// mutex.
struct mobex {
    uint64_t flags;
    symbol *reg_namespace;
    symbol *reg_name;
    method notify_method;  // the object's "notify", mobex_notify_unknown until looked up, null for none
    object *attributes_slot;
    object *patcher_slot;
    object *box_slot;
    object *time_slot;
    int32_t retain_count;
    object *scheduler_slot;
    int64_t server_count;
    void *servers;  // the one server, or a list of them from two on
    reg_object *regob;
    // "boxtextinfo": the text sizes a box made while its patcher was hidden keeps until it is first
    // shown. Every box of a loaded patcher keeps one, and as the table's only key it would cost a slot
    // list with its lock, an element and an entry; the record has room for the word anyway.
    object *text_sizes_slot;
};

// The value of notify_method before the object's "notify" was looked up.
inline const method mobex_notify_unknown = reinterpret_cast<method>(intptr_t{74});

namespace vorl::obex {

// The object's store, or null (null or invalid object, no place, none yet).
_hashtab *find(void *x);
// The record of a store, or of an object's store; null when there is none.
inline mobex *record(const _hashtab *obex) { return obex ? static_cast<mobex *>(obex->spare) : nullptr; }
inline mobex *find_record(void *x) { return record(find(x)); }

inline uint64_t flags(const mobex *m)
{
    return std::atomic_ref(const_cast<mobex *>(m)->flags).load(std::memory_order_acquire);
}
inline void set_flags(mobex *m, uint64_t bits)
{
    std::atomic_ref(m->flags).fetch_or(bits, std::memory_order_acq_rel);
}
inline void clear_flags(mobex *m, uint64_t bits)
{
    std::atomic_ref(m->flags).fetch_and(~bits, std::memory_order_acq_rel);
}
// Makes a store for a valid object that has a place for one and puts it there: the store, or null
// when it cannot be made or the place was taken meanwhile.
_hashtab *make_and_place(object *x);
// Frees a store that never reached its place, or left it: its record, then its table.
void discard(_hashtab *store);

// Sets bits on the object's record, making its store when missing (clocks and qelems mark owners so).
void mark(void *x, uint64_t bits);

inline std::atomic_ref<int32_t> retain_count(mobex *m) { return std::atomic_ref(m->retain_count); }

// The store's place: whether an object of the class can have one at all.
bool can_have_store(const vorlclass *c);

// Whether an object is an "obex_container", the stand-in head of an inlet chain that only keeps the
// owner's store.
bool is_container(const void *x);


// Set by obex_init: on entry (objects may get stores from then on) and at its successful end
// (registration freezes classes' method and attribute objects from then on).
extern std::atomic<bool> s_initialised;
extern std::atomic<bool> s_complete;

}  // namespace vorl::obex

namespace vorl {

// The box and the patcher the object sits in, as kept in its extension store ("#B", "#P"); null when
// it has none.
object *object_box(object *x);
object *object_patcher(object *x);

}  // namespace vorl

