// registry_find.cpp: finding registered objects by name, address or single symbol, and unique
// names ("u" followed by three random and six counted digits); names that unregistration gives back wait
// in a pool and are handed out again, oldest first, only once more than 10000 wait, so that a released
// name does not come back soon.
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_set>

#include "kernel/class/class_internal.h"
#include "kernel/registry/registry_internal.h"
#include "kernel/settings/kernel_settings.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/random.h"
#include "vorl/symbol.h"

// Finding registered objects by namespace and name, by address, and by the single
// symbol "obj:namespace:name" that names a registered object in one word.
namespace {

constexpr size_t single_symbol_capacity = 2048;
constexpr char single_prefix[] = "obj:";
constexpr size_t single_prefix_length = sizeof single_prefix - 1;

// The namespace and name parts of a single symbol, or false when the text has not that form.
bool split_single(const symbol *s, symbol **name_space, symbol **name)
{
    if (!s || std::strncmp(s->name, single_prefix, single_prefix_length) != 0)
        return false;
    const char *rest = s->name + single_prefix_length;
    const char *colon = std::strchr(rest, ':');
    if (!colon)
        return false;
    char space_text[single_symbol_capacity];
    std::snprintf(space_text, sizeof space_text, "%.*s", static_cast<int>(colon - rest), rest);
    char name_text[single_symbol_capacity];
    std::snprintf(name_text, sizeof name_text, "%s", colon + 1);
    *name_space = gensym(space_text);
    *name = gensym(name_text);
    return true;
}

reg_object *registered(symbol *name_space, symbol *name)
{
    return vorl::registry::lookup(reg_object_namespace_lookup(name_space), name);
}

}  // namespace

reg_object *object_findregistered_regob(symbol *name_space, symbol *name)
{
    if (!name || name == ps_)
        return nullptr;
    if (!name_space)
        name_space = _common_symbols->s_nobox;
    _hashtab *table = reg_object_namespace_fromsym(name_space);
    symbol *pair_space = nullptr;
    symbol *pair_name = nullptr;
    if (split_single(name, &pair_space, &pair_name) && registered(pair_space, pair_name)) {
        if (pair_space != name_space) {
            object_error(nullptr,
                         "object_findregistered: looking for single sym registered object %s in namespace:%s, but "
                         "found in %s",
                         name->name, name_space->name, pair_space->name);
            return nullptr;
        }
        name = pair_name;
    }
    return vorl::registry::lookup(table, name);
}

object *object_findregistered(symbol *name_space, symbol *name)
{
    // Under the registry's lock: another thread may be ending a registration, freeing its entry.
    vorl::registry::Lock lock;
    reg_object *r = object_findregistered_regob(name_space, name);
    return r ? r->obj : nullptr;
}

object *object_findregistered_retain(symbol *name_space, symbol *name)
{
    vorl::registry::Lock lock;
    reg_object *r = object_findregistered_regob(name_space, name);
    return r && r->obj && object_retain(r->obj) == VORL_ERR_NONE ? r->obj : nullptr;
}

vorl_err object_findregisteredbyptr(symbol **name_space, symbol **name, object *x)
{
    if (!name)
        return VORL_ERR_GENERIC;
    *name = nullptr;
    if (name_space)
        *name_space = nullptr;
    mobex *m = vorl::obex::find_record(x);
    if (!m)
        return VORL_ERR_GENERIC;
    *name = m->reg_name;
    if (name_space)
        *name_space = m->reg_namespace;
    return m->reg_name ? vorl_err{VORL_ERR_NONE} : vorl_err{VORL_ERR_GENERIC};
}

symbol *vorl::registry::name_in(symbol *name_space, object *x)
{
    symbol *found_space = nullptr;
    symbol *name = nullptr;
    if (!x || object_findregisteredbyptr(&found_space, &name, x) != 0 || found_space != name_space)
        return nullptr;
    return name;
}

vorl_err object_register_getnames(symbol *name_space, long *count, symbol ***names)
{
    _hashtab *table = reg_object_namespace_fromsym(name_space);
    if (!table || !count || !names)
        return VORL_ERR_GENERIC;
    *count = 0;
    *names = nullptr;
    hashtab_getkeys(table, count, names);
    return VORL_ERR_NONE;
}

symbol *reg_object_singlesym(symbol *name_space, symbol *name)
{
    if (!name_space || !name)
        return nullptr;
    {
        // As in object_findregistered: a registration ending on another thread frees its entry.
        vorl::registry::Lock lock;
        if (!registered(name_space, name))
            return nullptr;
    }
    char text[single_symbol_capacity];
    std::snprintf(text, sizeof text, "%s%s:%s", single_prefix, name_space->name, name->name);
    return gensym(text);
}

symbol *reg_object_singlesymbyptr(object *x)
{
    mobex *m = vorl::obex::find_record(x);
    return m && (vorl::obex::flags(m) & MOBEX_REGISTERED) ? reg_object_singlesym(m->reg_namespace, m->reg_name)
                                                          : nullptr;
}

vorl_err reg_object_singlesym_split_resolve(symbol *s, symbol **name_space, symbol **name, object **obj)
{
    symbol *space_part = nullptr;
    symbol *name_part = nullptr;
    vorl::registry::Lock lock;
    reg_object *r = split_single(s, &space_part, &name_part) ? registered(space_part, name_part) : nullptr;
    const bool found = r && r->obj;
    if (name_space)
        *name_space = found ? space_part : nullptr;
    if (name)
        *name = found ? name_part : nullptr;
    if (obj)
        *obj = found ? r->obj : nullptr;
    return found ? vorl_err{VORL_ERR_NONE} : vorl_err{VORL_ERR_GENERIC};
}

// Unique names, "u" followed by three random and six counted digits. Names that
// unregistration gives back wait in a pool and are handed out again, oldest first, only once more
// than 10000 wait, so that a released name does not come back soon.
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
    const bool debug = vorl::kernel::kernel_settings().debug;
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
        if (vorl::kernel::kernel_settings().debug)
            post("symbol_unique: reusing %s", reused->name);
        return reused;
    }
    const int64_t count = s_unique_counter.fetch_add(1, std::memory_order_relaxed) + 1;
    // "u", three random digits, then the count in six digits at least. Written by hand: every box asks
    // for one, and formatting through printf cost more than the rest of the name's making.
    char text[32] = "u000000000";
    const auto random = static_cast<unsigned>(rerand() % 1000);
    text[1] = static_cast<char>('0' + random / 100);
    text[2] = static_cast<char>('0' + random / 10 % 10);
    text[3] = static_cast<char>('0' + random % 10);
    char digits[24];
    const char *end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    const auto length = static_cast<size_t>(end - digits);
    char *start = length < 6 ? text + 10 - length : text + 4;
    std::memcpy(start, digits, length);
    start[length] = '\0';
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
