// class_method.cpp: a class's methods: adding them to its method list and method table, and
// method objects, each one method-list entry wrapped in an object, so that a class's methods can be kept
// in a table and carry attributes of their own.
#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "kernel/base/attribute_calls.h"
#include "kernel/class/class_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/base/object_valid.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Giving classes methods. Each method is kept twice: as an entry of the method list,
// which the lookup of short lists scans, and as a method object in the class's "methods" table, which
// the lookup of long lists uses and which can carry attributes of the method: those of the class's
// "sticky_method" group, and, for a method that overrides an inherited one, those of the method it
// replaces and "overridden".
namespace {

// Fills an entry's argument types from a variadic list of codes ended by 0: at most seven codes, the
// seventh reported when asked.
void read_method_types(messlist &entry, va_list args, bool report)
{
    for (int i = 0; i < 7; ++i) {
        const int code = va_arg(args, int);
        if (!code)
            return;
        entry.type[i] = static_cast<char>(code);
        if (i == 6 && report)
            bug("class_addmethod: too many args!");
    }
}

messlist make_entry(method fn, const char *selector, va_list args, bool report)
{
    messlist entry{};
    entry.sym = gensym(selector);
    entry.fn = fn;
    read_method_types(entry, args, report);
    return entry;
}

// The selector's entry in the method list itself (the class entry never matches), or null.
messlist *list_entry(vorlclass *c, symbol *selector)
{
    for (messlist *m = c->method_list + 1; m->sym; ++m)
        if (m->sym == selector)
            return m;
    return nullptr;
}

// Method lists that classes outgrew. Objects made before point into them and find their class in
// their class entry, so they are kept rather than freed. A list is given room to spare when it is
// replaced, and takes further methods in place while only its class uses it, so that a class given n
// methods one by one copies and keeps some 2n entries rather than n * n / 2.
struct RoomyList {
    const vorlclass *owner;
    int64_t capacity;
};

struct MethodLists {
    std::mutex mutex;
    std::vector<messlist *> retired;
    std::unordered_map<const messlist *, RoomyList> roomy;
};

MethodLists &method_lists()
{
    static auto *lists = new MethodLists;  // never destroyed: the retired lists stay reachable
    return *lists;
}

// Room for one more entry, in the old terminator's place.
messlist *grow_method_list(vorlclass *c)
{
    const int64_t count = c->method_count + 1;
    MethodLists &lists = method_lists();
    std::lock_guard lock(lists.mutex);
    if (const auto it = lists.roomy.find(c->method_list);
        it != lists.roomy.end() && it->second.owner == c && it->second.capacity >= count) {
        // The new terminator lies past every entry written so far, still zero.
        c->method_count = count;
        return &c->method_list[count - 2];
    }
    const int64_t capacity = std::max<int64_t>(2 * count, 8);
    auto *list = static_cast<messlist *>(sysmem_newptrclear(capacity * sizeof(messlist)));
    if (!list)
        return nullptr;
    std::memcpy(list, c->method_list, c->method_count * sizeof(messlist));
    lists.roomy.erase(c->method_list);
    lists.retired.push_back(c->method_list);
    lists.roomy.insert_or_assign(list, RoomyList{c, capacity});
    c->method_list = list;
    c->method_count = count;
    return &list[count - 2];
}

// Stores the method object under its selector, replacing (and freeing) the one the selector had; a
// method object that cannot be stored is freed.
bool store_method_object(_hashtab *methods, object *method_object)
{
    if (!method_object)
        return false;
    if (hashtab_store(methods, method_object_getname(method_object), method_object) != 0) {
        freeobject(method_object);
        return false;
    }
    return true;
}

// A method object holding a copy of the entry, with clones of the class's sticky method attributes;
// when it replaces the method object of an inherited method, also with clones of that one's
// attributes and "overridden" 1.
object *new_method_object(vorlclass *c, const messlist &entry, object *replaced)
{
    object *method_object = method_object_new_messlist(const_cast<messlist *>(&entry));
    if (!method_object)
        return nullptr;
    object_attrhash_apply(method_object, static_cast<_hashtab *>(class_extra_lookup(c, _common_symbols->s_sticky_method)));
    if (replaced && c->superclass) {
        object_attrhash_apply(method_object, vorl::attr::own_table(replaced));
        object_addattr_parse(method_object, "overridden", _common_symbols->s_long, 0, "1");
    }
    return method_object;
}

vorl_err add_method(vorlclass *c, method fn, const char *selector, va_list args)
{
    if (!c)
        return VORL_ERR_INVALID_PTR;
    messlist entry{};
    messlist_init(&entry, fn, selector, args);
    return class_addmethod_entry(c, entry);
}

}  // namespace

void messlist_init(messlist *entry, method fn, const char *selector, va_list args)
{
    *entry = make_entry(fn, selector, args, true);
}

void class_method_list_forget_room(const messlist *list)
{
    MethodLists &lists = method_lists();
    std::lock_guard lock(lists.mutex);
    lists.roomy.erase(list);
}

_hashtab *class_methods_table(vorlclass *c)
{
    symbol *key = _common_symbols->s_methods;
    if (auto *methods = static_cast<_hashtab *>(class_extra_lookup(c, key)))
        return methods;
    _hashtab *methods = hashtab_new(vorl::hashtab::kMethodTableSlotCount);
    if (!methods)
        return nullptr;
    bool complete = true;
    for (messlist *m = c->method_list + 1; m->sym && complete; ++m)
        complete = store_method_object(methods, method_object_new_messlist(m));
    if (!complete || class_extra_store(c, key, &methods->ob) != 0) {
        freeobject(&methods->ob);
        return nullptr;
    }
    return methods;
}

vorl_err class_addmethod_entry(vorlclass *c, const messlist &entry)
{
    // Without a table (the containers are not up yet) the list alone holds the methods; the table is
    // made from it later.
    _hashtab *methods = class_methods_table(c);
    object *existing = nullptr;
    if (!(c->flags & CLASS_FLAG_FROZEN_METHODS)) {
        // A selector the class knows is overwritten in place (left alone when only the table has it).
        messlist *slot = list_entry(c, entry.sym);
        const bool known = methods ? hashtab_lookup(methods, entry.sym, &existing) == 0 : slot != nullptr;
        if (!known && !(slot = grow_method_list(c)))
            return VORL_ERR_OUT_OF_MEM;
        if (slot)
            *slot = entry;
    }
    if (methods && !store_method_object(methods, new_method_object(c, entry, existing)))
        return VORL_ERR_OUT_OF_MEM;
    return VORL_ERR_NONE;
}

vorl_err class_addmethod(vorlclass *c, method fn, const char *selector, ...)
{
    va_list args;
    va_start(args, selector);
    const vorl_err err = add_method(c, fn, selector, args);
    va_end(args);
    return err;
}

vorl_err class_replacemethod(vorlclass *c, method fn, const char *selector, ...)
{
    if (!c)
        return VORL_ERR_INVALID_PTR;
    const uint64_t frozen = c->flags & CLASS_FLAG_FROZEN_METHODS;
    c->flags &= ~static_cast<uint64_t>(CLASS_FLAG_FROZEN_METHODS);
    va_list args;
    va_start(args, selector);
    const vorl_err err = add_method(c, fn, selector, args);
    va_end(args);
    c->flags |= frozen;
    return err;
}

vorl_err class_addtypedwrapper(vorlclass *c, method fn, const char *selector, ...)
{
    if (!c)
        return VORL_ERR_INVALID_PTR;
    symbol *key = _common_symbols->s_typedwrapper;
    auto *wrappers = static_cast<_hashtab *>(class_extra_lookup(c, key));
    if (!wrappers) {
        wrappers = hashtab_new(0);
        if (!wrappers)
            return VORL_ERR_INVALID_PTR;
        if (class_extra_store(c, key, &wrappers->ob) != 0) {
            freeobject(&wrappers->ob);
            return VORL_ERR_INVALID_PTR;
        }
    }
    auto *entry = static_cast<messlist *>(sysmem_newptr(sizeof(messlist)));
    if (!entry)
        return VORL_ERR_INVALID_PTR;
    va_list args;
    va_start(args, selector);
    *entry = make_entry(fn, selector, args, false);
    va_end(args);
    if (hashtab_storeflags(wrappers, entry->sym, reinterpret_cast<object *>(entry), HASHTAB_FLAG_MEMORY) != 0) {
        sysmem_freeptr(entry);
        return VORL_ERR_INVALID_PTR;
    }
    return VORL_ERR_NONE;
}

object *class_getmethod_object(vorlclass *c, symbol *selector)
{
    if (!c || !selector)
        return nullptr;
    _hashtab *methods =
        c->method_table ? c->method_table : static_cast<_hashtab *>(class_extra_lookup(c, _common_symbols->s_methods));
    object *value = nullptr;
    hashtab_lookup(methods, selector, &value);
    return value;
}

// Method objects, each one method-list entry wrapped in an object, so that a
// class's methods can be kept in a table and carry attributes of their own. The class is made on
// first need, since every class given a method needs it, the kernel's own containers included.
namespace {

std::atomic<vorlclass *> s_method_object_class{nullptr};

method_object *body(object *x) { return reinterpret_cast<method_object *>(x); }

// The class is published before its methods are added: adding them makes method objects of it.
vorlclass *method_object_class()
{
    if (vorlclass *c = s_method_object_class.load(std::memory_order_acquire))
        return c;
    static std::once_flag once;
    std::call_once(once, [] {
        vorlclass *c = class_new("method_object", vorl::as_method(method_object_new), vorl::as_method(method_object_free),
                                 sizeof(method_object), nullptr, AT_DIRECT, 0);
        if (!c)
            return;
        s_method_object_class.store(c, std::memory_order_release);
        class_adddirectmethods(c, {{"object_clone", vorl::as_method(object_clone_generic)},
                                   {"getname", vorl::as_method(method_object_getname)},
                                   {"setname", vorl::as_method(method_object_setname)},
                                   {"getmesslist", vorl::as_method(method_object_getmesslist)},
                                   {"setmesslist", vorl::as_method(method_object_setmesslist)}});
    });
    return s_method_object_class.load(std::memory_order_acquire);
}

}  // namespace

bool is_method_object(const object *x)
{
    return vorl::object_isvalid(x) && object_class(const_cast<object *>(x)) == method_object_class();
}

void method_object_initclass() { class_register(_common_symbols->s_nobox, method_object_class()); }

object *method_object_new_messlist(messlist *entry)
{
    auto *x = static_cast<method_object *>(object_alloc(method_object_class()));
    if (x && entry)
        x->entry = *entry;
    return x ? &x->ob : nullptr;
}

object *method_object_new(method fn, const char *selector, ...)
{
    messlist entry{};
    if (fn && selector) {
        va_list args;
        va_start(args, selector);
        messlist_init(&entry, fn, selector, args);
        va_end(args);
    }
    return method_object_new_messlist(&entry);
}

void method_object_free(object *) {}

symbol *method_object_getname(object *x) { return body(x)->entry.sym; }

void method_object_setname(object *x, symbol *selector) { body(x)->entry.sym = selector; }

messlist *method_object_getmesslist(object *x) { return &body(x)->entry; }

void method_object_setmesslist(object *x, messlist *entry) { body(x)->entry = *entry; }

method method_object_getmethod(object *x) { return body(x)->entry.fn; }

void method_object_setmethod(object *x, method fn) { body(x)->entry.fn = fn; }
