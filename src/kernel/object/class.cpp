// class.cpp: classes and their method lists. A list begins with the class entry (whose selector slot
// holds the class itself, so that an object pointing at entry 1 finds its class in the entry before)
// and the "classname" entry, then one entry per method, then a terminator with a null selector.
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <vector>

#include "kernel/object/post_internal.h"
#include "vorl/class.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The type bytes of the class entry: "xebo" read as a little-endian word, which tells a class made by
// class_new from one made by the old installer interface.
constexpr char class_entry_marker[8] = {'x', 'e', 'b', 'o', 0, 0, 0, 0};
constexpr int fixed_entries = 2;  // the class entry and the "classname" entry

// Fills an entry's argument types from a variadic list of codes ended by 0: at most seven codes.
void read_method_types(messlist &entry, va_list args)
{
    std::memset(entry.type, 0, sizeof entry.type);
    for (int i = 0; i < 7; ++i) {
        const int code = va_arg(args, int);
        if (!code)
            return;
        entry.type[i] = static_cast<char>(code);
        if (i == 6)
            bug("class_addmethod: too many args!");
    }
}

messlist *find_entry(vorlclass *c, symbol *selector)
{
    for (int64_t i = fixed_entries; i < c->method_count - 1; ++i)
        if (c->method_list[i].sym == selector)
            return &c->method_list[i];
    return nullptr;
}

// Method lists that classes outgrew. Objects point into them, so they are kept rather than freed:
// their fixed entries still lead those objects to their class.
void retire_method_list(messlist *list)
{
    static std::mutex mutex;
    static auto *retired = new std::vector<messlist *>;  // never destroyed: the lists stay reachable
    std::lock_guard lock(mutex);
    retired->push_back(list);
}

// Room for one more entry.
bool grow_method_list(vorlclass *c)
{
    const int64_t count = c->method_count + 1;
    auto *list = static_cast<messlist *>(sysmem_newptrclear(count * sizeof(messlist)));
    if (!list)
        return false;
    std::memcpy(list, c->method_list, c->method_count * sizeof(messlist));
    retire_method_list(c->method_list);
    c->method_list = list;
    c->method_count = count;
    return true;
}

}  // namespace

long method_false(void *) { return 0; }

long method_true(void *) { return 1; }

vorlclass *class_new(const char *name, method new_fn, method free_fn, long size, method menu_fn, int type, ...)
{
    auto *c = static_cast<vorlclass *>(sysmem_newptrclear(sizeof(vorlclass)));
    if (!c)
        return nullptr;
    c->name = c->file_name = gensym(name);
    c->free_fn = free_fn;
    c->instance_size = size;
    c->menu_fn = menu_fn;

    c->ctor_entry = static_cast<messlist *>(sysmem_newptrclear(sizeof(messlist)));
    c->method_list = static_cast<messlist *>(sysmem_newptrclear(3 * sizeof(messlist)));
    if (!c->ctor_entry || !c->method_list) {
        object_post(nullptr, "class_new: could not allocate messlist handle");
        sysmem_freeptr(c->ctor_entry);
        sysmem_freeptr(c->method_list);
        sysmem_freeptr(c);
        return nullptr;
    }
    c->ctor_entry->sym = c->name;
    c->ctor_entry->fn = new_fn;
    // At most six constructor types; a "whole message" or "not callable" code ends the list.
    va_list args;
    va_start(args, type);
    for (int i = 0, code = type; i < 6 && code; ++i, code = va_arg(args, int)) {
        c->ctor_entry->type[i] = static_cast<char>(code);
        if (code == AT_VARARGS || code == AT_DIRECT || code == AT_VARARGS_RESULT)
            break;
    }
    va_end(args);

    c->method_list[0].sym = reinterpret_cast<symbol *>(c);
    std::memcpy(c->method_list[0].type, class_entry_marker, sizeof class_entry_marker);
    c->method_list[1].sym = gensym("classname");
    c->method_list[1].fn = reinterpret_cast<method>(object_classname);
    c->method_list[1].type[0] = AT_DIRECT;
    c->method_count = 3;
    return c;
}

vorl_err class_addmethod(vorlclass *c, method fn, const char *selector, ...)
{
    if (!c)
        return VORL_ERR_INVALID_PTR;
    symbol *sym = gensym(selector);
    messlist *entry = find_entry(c, sym);
    if (!entry) {
        if (!grow_method_list(c))
            return VORL_ERR_OUT_OF_MEM;
        entry = &c->method_list[c->method_count - 2];  // the old terminator's place
    }
    entry->sym = sym;
    entry->fn = fn;
    va_list args;
    va_start(args, selector);
    read_method_types(*entry, args);
    va_end(args);
    return VORL_ERR_NONE;
}

vorl_err class_free(vorlclass *c) { return c ? VORL_ERR_NONE : VORL_ERR_INVALID_PTR; }

symbol *class_nameget(vorlclass *c) { return c->name; }

void class_obexoffset_set(vorlclass *c, long offset) { c->obex_offset = offset; }

long class_obexoffset_get(vorlclass *c) { return c ? c->obex_offset : 0; }
