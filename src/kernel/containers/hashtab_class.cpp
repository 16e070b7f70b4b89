// hashtab_class.cpp: the classes "hashtab" and "hashtab_entry", made once. Their constructors set
// every field themselves, so new instances are not zeroed.
#include <atomic>

#include "kernel/object/class_internal.h"
#include "kernel/object/method_cast.h"
#include "kernel/containers/hashtab_internal.h"
#include "vorl/class.h"

namespace {

// Builds the two classes behind hash tables and publishes them through atomics. hashtab_initclass
// runs both builders once and stores each result with release order; table_class and entry_class
// load with acquire, so a thread that gets a pointer also sees the methods added before the store.
// Object allocation for tables and entries goes through these two accessors, so the classes must
// be made first.
std::atomic<vorlclass *> s_hashtab_class{nullptr};
std::atomic<vorlclass *> s_hashtab_entry_class{nullptr};

using vorl::as_method;

vorlclass *make_hashtab_class()
{
    // The destructor also runs when hashtab_new could not get a slot block, so it has to accept
    // null slots.
    vorlclass *c = class_new("hashtab", as_method(hashtab_new), as_method(hashtab_free), sizeof(_hashtab), nullptr,
                             AT_DIRECT, 0);
    if (!c)
        return nullptr;
    // A field added to _hashtab needs its first value in new_record, or it starts with whatever
    // the memory held.
    c->flags |= CLASS_FLAG_DONT_ZERO;
    class_adddirectmethods(c, {
        {"class_hashtab", as_method(method_true)},
        {"store", as_method(hashtab_store)},
        {"lookup", as_method(hashtab_lookup)},
        {"delete", as_method(hashtab_delete)},
        {"clear", as_method(hashtab_clear)},
        {"chuckkey", as_method(hashtab_chuckkey)},
        {"chuck", as_method(hashtab_chuck)},
        {"getsize", as_method(hashtab_getsize)},
        {"print", as_method(hashtab_print)},
        {"findfirst", as_method(hashtab_findfirst)},
        {"methodall", as_method(hashtab_methodall)},
        {"funall", as_method(hashtab_funall)},
        {"funall_sorted", as_method(hashtab_funall_sorted)},
        {"objfunall", as_method(hashtab_objfunall)},
        {"getkeys", as_method(hashtab_getkeys)},
        {"readonly", as_method(hashtab_readonly)},
        {"flags", as_method(hashtab_flags)},
        {"getflags", as_method(hashtab_getflags)},
        {"storeflags", as_method(hashtab_storeflags)},
        {"lookupflags", as_method(hashtab_lookupflags)},
        {"lookupentry", as_method(hashtab_lookupentry)},
        {"keyflags", as_method(hashtab_keyflags)},
        {"getkeyflags", as_method(hashtab_getkeyflags)},
        {"tolinklist", as_method(hashtab_tolinklist)},
    });
    return c;
}

vorlclass *make_entry_class()
{
    // Freeing an entry releases its value as the flags allow; hashtab_entry_null beforehand keeps
    // the value alive.
    vorlclass *c = class_new("hashtab_entry", as_method(hashtab_entry_new), as_method(hashtab_entry_free),
                             sizeof(_hashtab_entry), nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    c->flags |= CLASS_FLAG_DONT_ZERO;
    class_addmethod(c, as_method(hashtab_entry_forward), "forward", AT_DIRECT, 0);
    // The function is called with the entry's value, not with the entry.
    class_addmethod(c, as_method(hashtab_entry_objfun), "objfun", AT_DIRECT, 0);
    return c;
}

}  // namespace


void hashtab_initclass()
{
    // The static's initializer runs once even when threads race here. A class that could not be
    // made stays null, as later calls do not try again.
    static const bool made = [] {
        // Stored before the table class, so a thread that sees the table class finds this store
        // done too.
        s_hashtab_entry_class.store(make_entry_class(), std::memory_order_release);
        s_hashtab_class.store(make_hashtab_class(), std::memory_order_release);
        return true;
    }();
    (void)made;
}

namespace vorl::hashtab {

vorlclass *table_class() { return s_hashtab_class.load(std::memory_order_acquire); }

vorlclass *entry_class() { return s_hashtab_entry_class.load(std::memory_order_acquire); }

}  // namespace vorl::hashtab
