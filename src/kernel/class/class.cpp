// class.cpp: making and freeing class records, the method lookup on a class that every dispatch
// path uses, the class flags other layers ask about by name, lists of file types made from flag bits,
// a class's table of extra values by symbol key (sticky attributes, adornments), and the class of an
// object checked for validity.
#include <cstdarg>
#include <cstring>

#include "kernel/class/class_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/object_valid.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Making and freeing class records. A method list begins with the class entry (whose
// selector slot holds the class itself, so that an object pointing at entry 1 finds its class in the
// entry before) and the "classname" entry, then one entry per method, then a terminator with a null
// selector.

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

void stdinletinfo(object *, void *, long index, char *cold)
{
    if (index != 0 && cold)
        *cold = 1;
}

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
        class_method_list_forget_room(c->method_list);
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

// The method lookup on a class that every dispatch path uses. Short lists are
// scanned; long lists of registered classes are looked up in the method table, whose slot is the
// selector's address modulo the slot count.
messlist *class_lookup_entry(const vorlclass *c, const symbol *selector)
{
    if (!c || !c->method_list)
        return nullptr;
    if (c->method_table && c->method_count > class_hashed_lookup_threshold) {
        // Registration made the table read-only, so its slot lists are walked without their locks.
        const _hashtab_entry *entry = vorl::hashtab::find_entry_readonly(c->method_table, selector);
        return entry && entry->value ? &reinterpret_cast<method_object *>(entry->value)->entry : nullptr;
    }
    for (messlist *m = c->method_list + 1; m->sym; ++m)
        if (m->sym == selector)
            return m;
    return nullptr;
}

// Reading and setting the class flags that other layers ask about by name: box
// classes, user-interface classes and classes that take multi-touch events.
namespace {

long has_flag(const vorlclass *c, uint64_t flag) { return c && (c->flags & flag) ? 1 : 0; }

void add_flag(vorlclass *c, uint64_t flag)
{
    if (c)
        c->flags |= flag;
}

}  // namespace

long class_is_box(vorlclass *c) { return has_flag(c, CLASS_FLAG_BOX); }

long class_is_ui(vorlclass *c) { return has_flag(c, CLASS_FLAG_UI); }

void class_set_ui(vorlclass *c) { add_flag(c, CLASS_FLAG_UI); }

long class_is_multitouch(vorlclass *c) { return has_flag(c, CLASS_FLAG_MULTITOUCH); }

void class_set_multitouch(vorlclass *c) { add_flag(c, CLASS_FLAG_MULTITOUCH); }

// Lists of four-character file types, made from flag bits, that searches for
// externals and documents take.
namespace {

using vorl::fourcc;

struct TypeGroup {
    long flag;
    uint32_t codes[8];
    int count;
};

constexpr TypeGroup type_groups[] = {
    {0x2, {fourcc("iLaX")}, 1},
    {0x1,
     {fourcc("JSON"), fourcc("vrlb"), fourcc("TEXT"), fourcc("JoxX"), fourcc("mPrj"), fourcc("mZip"), fourcc("mLsn"),
      fourcc("mPak")},
     8},
    {0x4, {fourcc("qj@c")}, 1},
    {0x8, {fourcc("kvxd")}, 1},
    {0x10, {fourcc("qj@s")}, 1},
    {0x20, {fourcc("gDSP"), fourcc("gPLQ")}, 2},
    {0x40, {fourcc("vSnp")}, 1},
};

}  // namespace

void typelist_make(uint32_t *types, long flags, short *count)
{
    short n = 0;
    for (const TypeGroup &group : type_groups)
        if (flags & group.flag)
            for (int i = 0; i < group.count; ++i)
                types[n++] = group.codes[i];
    *count = n;
}

short typelist_included(uint32_t type, uint32_t *types, short count)
{
    if (count <= 0)
        return 1;
    for (short i = 0; i < count; ++i)
        if (types[i] == type)
            return 1;
    return 0;
}

// A class's table of extra values by symbol key, and what is kept in it: sticky
// attributes, adornments.
namespace {

// The class's extra table, made with slotcount slots when missing; null when it cannot be made.
_hashtab *extra_table(vorlclass *c, long slotcount)
{
    if (!c->extra)
        c->extra = hashtab_new(slotcount);
    return c->extra;
}

}  // namespace

_hashtab *class_extra_subtable(vorlclass *c, symbol *key, bool readonly, long slotcount)
{
    if (auto *table = static_cast<_hashtab *>(class_extra_lookup(c, key)))
        return table;
    _hashtab *table = hashtab_new(slotcount);
    if (!table)
        return nullptr;
    if (readonly)
        hashtab_readonly(table, 1);
    if (class_extra_store(c, key, &table->ob) != 0) {
        freeobject(&table->ob);
        return nullptr;
    }
    return table;
}

void *class_extra_lookup(vorlclass *c, symbol *key)
{
    object *value = nullptr;
    if (c && key)
        hashtab_lookup(c->extra, key, &value);
    return value;
}

vorl_err class_extra_storeflags(vorlclass *c, symbol *key, object *value, long flags)
{
    if (!c || !key || !value)
        return VORL_ERR_INVALID_PTR;
    _hashtab *extra = extra_table(c, HASHTAB_DEFAULT_SLOTCOUNT);
    if (!extra)
        return VORL_ERR_GENERIC;
    return hashtab_storeflags(extra, key, value, flags) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err class_extra_store(vorlclass *c, symbol *key, object *value)
{
    return class_extra_storeflags(c, key, value, 0);
}

vorl_err class_sticky(vorlclass *c, symbol *sticky_name, symbol *attr_name, object *attr)
{
    if (!c || !sticky_name || !attr_name || !attr)
        return VORL_ERR_INVALID_PTR;
    _hashtab *sticky = class_extra_subtable(c, sticky_name, true, 0);
    if (!sticky)
        return VORL_ERR_GENERIC;
    return hashtab_store(sticky, attr_name, attr) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err class_sticky_clear(vorlclass *c, symbol *sticky_name, symbol *attr_name)
{
    if (!c || !sticky_name)
        return VORL_ERR_GENERIC;
    auto *sticky = static_cast<_hashtab *>(class_extra_lookup(c, sticky_name));
    if (!sticky)
        return VORL_ERR_GENERIC;
    if (!attr_name || attr_name == _common_symbols->s_all)
        return hashtab_delete(c->extra, sticky_name);
    return hashtab_delete(sticky, attr_name);
}

vorl_err class_addadornment(vorlclass *c, object *adornment)
{
    if (!c || !adornment)
        return VORL_ERR_INVALID_PTR;
    _hashtab *adornments = class_extra_subtable(c, _common_symbols->s_adornments, false, 0);
    if (!adornments)
        return VORL_ERR_INVALID_PTR;
    // A bad object is reported by object_classname and kept under the empty symbol.
    hashtab_store(adornments, object_classname(adornment), adornment);
    return VORL_ERR_NONE;
}

object *class_adornment_get(vorlclass *c, symbol *class_name)
{
    object *value = nullptr;
    hashtab_lookup(static_cast<_hashtab *>(class_extra_lookup(c, _common_symbols->s_adornments)), class_name,
                   &value);
    return value;
}

vorlclass *vorl::object_class_checked(void *x)
{
    if (!object_isvalid(static_cast<object *>(x))) {
        object_error(nullptr, "object_class_internal: bad object %x",
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(x)));
        return nullptr;
    }
    return object_class(x);
}
