// class.cpp: making and freeing class records. A method list begins with the class entry (whose
// selector slot holds the class itself, so that an object pointing at entry 1 finds its class in the
// entry before) and the "classname" entry, then one entry per method, then a terminator with a null
// selector.
#include <cstdarg>
#include <cstring>

#include "kernel/object/class_internal.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

std::atomic<bool> g_vorl_debug{false};

namespace {

// The type bytes of the class entry: "xebo" read as a little-endian word, which tells a class made by
// class_new from one made by the old installer interface.
constexpr char class_entry_marker[8] = {'x', 'e', 'b', 'o', 0, 0, 0, 0};

// At most six constructor types; a "whole message" or "not callable" code ends the list.
void read_constructor_types(messlist &entry, int type, va_list args)
{
    for (int i = 0, code = type; i < 6 && code; ++i, code = va_arg(args, int)) {
        entry.type[i] = static_cast<char>(code);
        if (code == AT_VARARGS || code == AT_DIRECT || code == AT_VARARGS_RESULT)
            break;
    }
}

bool made_by_class_new(const vorlclass *c)
{
    return c->method_list && std::memcmp(c->method_list[0].type, class_entry_marker, sizeof class_entry_marker) == 0;
}

}  // namespace

long method_false(void *) { return 0; }

long method_true(void *) { return 1; }

void object_zero(void *, ...) {}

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
    va_list args;
    va_start(args, type);
    read_constructor_types(*c->ctor_entry, type, args);
    va_end(args);

    c->method_list[0].sym = reinterpret_cast<symbol *>(c);
    std::memcpy(c->method_list[0].type, class_entry_marker, sizeof class_entry_marker);
    c->method_list[1].sym = gensym("classname");
    c->method_list[1].fn = vorl::as_method(object_classname);
    c->method_list[1].type[0] = AT_DIRECT;
    c->method_count = 3;
    return c;
}

vorl_err class_free(vorlclass *c)
{
    if (!c)
        return VORL_ERR_INVALID_PTR;
    // A second name or a copy shares the list, the tables and the constructor entry of the class it
    // was made from: only its own record is its to free.
    if (!(c->flags & CLASS_FLAG_ALIAS)) {
        // The tables first: values they free may still need the class's list.
        if (c->attributes)
            freeobject(&c->attributes->ob);
        if (c->extra)
            freeobject(&c->extra->ob);
        // class_new allocates the constructor entry; the old installer's may lie in another list.
        if (made_by_class_new(c))
            sysmem_freeptr(c->ctor_entry);
        sysmem_freeptr(c->method_list);
    }
    sysmem_freeptr(c);
    return VORL_ERR_NONE;
}

symbol *class_nameget(vorlclass *c) { return c ? c->name : nullptr; }

void class_obexoffset_set(vorlclass *c, long offset)
{
    if (c)
        c->obex_offset = offset;
}

long class_obexoffset_get(vorlclass *c) { return c ? c->obex_offset : 0; }
