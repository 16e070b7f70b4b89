// class_subclass.cpp: deriving a class from another and constructing through the superclass. A
// subclass inherits its superclass's header layout, flags, methods (each marked with the class it came
// from) and attributes; its constructor may call the superclass's, whose object_alloc then makes one
// instance of the subclass (the pending class). While a superclass's method runs on an object, the
// object's "class_stack" attribute names the class whose method it is, one value per thread.
#include <cstdarg>
#include <mutex>

#include "kernel/base/attribute_calls.h"
#include "kernel/class/class_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

thread_local vorlclass *t_pending_class = nullptr;

symbol *originalfreefun_key()
{
    static symbol *const key = gensym("originalfreefun");
    return key;
}

symbol *dontinherit_key()
{
    static symbol *const key = gensym("dontinherit");
    return key;
}

symbol *class_stack_key()
{
    static symbol *const key = gensym("class_stack");
    return key;
}

bool derives_from(const vorlclass *c, const vorlclass *ancestor)
{
    for (const vorlclass *s = c ? c->superclass : nullptr; s; s = s->superclass)
        if (s == ancestor)
            return true;
    return false;
}

// The subclass's method object for an inherited entry carries clones of the superclass's method
// attributes and "derived", the superclass's name.
void mark_inherited(vorlclass *superclass, vorlclass *subclass, symbol *selector)
{
    object *inherited = class_getmethod_object(subclass, selector);
    if (!inherited) {
        error("error");
        return;
    }
    object_attrhash_apply(inherited, vorl::attr::own_table(class_getmethod_object(superclass, selector)));
    atom from;
    atom_setsym(&from, superclass->name);
    object_addattr_atoms(inherited, "derived", _common_symbols->s_symbol, 0, 1, &from);
}

// Gives the subclass a clone of the superclass's attribute unless the attribute says "dontinherit".
long inherit_attribute(_hashtab_entry *entry, vorlclass *subclass)
{
    object *attr = entry->value;
    if (object_attr_getlong(attr, dontinherit_key()))
        return 0;
    auto *clone = static_cast<object *>(object_clone(attr));
    if (clone && class_addattr(subclass, clone) != 0)
        object_free(clone);
    return 0;
}

// The object's "class_stack" attribute; when missing and asked to, a new invisible thread-specific
// one is made and added (null when the object cannot hold it).
void *class_stack_attribute(void *x, bool make)
{
    if (void *attr = object_attr_get(x, class_stack_key()))
        return attr;
    if (!make)
        return nullptr;
    // Two threads making the first super call on one object must not both add an attribute: the
    // second would replace, and so free, the first while its thread runs under it.
    static std::mutex making;
    std::lock_guard lock(making);
    if (void *attr = object_attr_get(x, class_stack_key()))
        return attr;
    void *attr = attribute_threadspecific_new(class_stack_key()->name, _common_symbols->s_long, 0, nullptr, nullptr);
    if (!attr)
        return nullptr;
    object_addattr_parse(attr, "invisible", _common_symbols->s_long, 0, "1");
    if (object_addattr(x, static_cast<object *>(attr)) != 0) {
        object_free(attr);
        return nullptr;
    }
    return attr;
}

}  // namespace

namespace vorl {

vorlclass *pending_class() { return t_pending_class; }

void set_pending_class(vorlclass *c) { t_pending_class = c; }

long class_stack_value(void *x)
{
    void *attr = x ? class_stack_attribute(x, false) : nullptr;
    method get = attr ? attr::accessor_of(attr, true) : nullptr;
    if (!get)
        return 0;
    atom value{};
    atom *av = &value;
    long ac = 1;
    return attr::call_getter(get, x, attr, &ac, &av) == 0 && ac > 0 ? atom_getlong(&value) : 0;
}

vorlclass *current_class(object *x) { return current_class(x, class_stack_value(x)); }

vorlclass *current_class(object *x, long class_stack)
{
    if (class_stack)
        return reinterpret_cast<vorlclass *>(class_stack);
    return x ? object_class(x) : nullptr;
}

}  // namespace vorl

long object_class_stack_set(void *x, long value)
{
    void *attr = x ? class_stack_attribute(x, true) : nullptr;
    method set = attr ? vorl::attr::accessor_of(attr, false) : nullptr;
    if (!set)
        return VORL_ERR_GENERIC;
    atom a;
    atom_setlong(&a, value);
    return vorl::attr::call_setter(set, x, attr, 1, &a);
}

vorl_err class_subclass(vorlclass *superclass, vorlclass *subclass)
{
    if (!superclass || !subclass)
        return VORL_ERR_INVALID_PTR;
    subclass->superclass = superclass;
    subclass->small_header = superclass->small_header;
    subclass->no_inlet = superclass->no_inlet;
    subclass->flags = superclass->flags;
    subclass->obex_offset = superclass->obex_offset;
    if (!subclass->ctor_entry->fn)
        subclass->ctor_entry->fn = superclass->ctor_entry->fn;
    // The free function is not taken over: freeing runs the superclass's after the subclass's, so a
    // copy would run it twice.
    object *freefun = nullptr;
    long flags = 0;
    if (hashtab_lookupflags(superclass->extra, originalfreefun_key(), &freefun, &flags) == 0)
        class_extra_storeflags(subclass, originalfreefun_key(), freefun, flags);
    for (int64_t i = 2; i < superclass->method_count && superclass->method_list[i].sym; ++i) {
        const messlist &entry = superclass->method_list[i];
        class_addmethod_entry(subclass, entry);
        mark_inherited(superclass, subclass, entry.sym);
    }
    hashtab_funall(superclass->attributes, reinterpret_cast<linklist_item_fn>(inherit_attribute), subclass);
    return VORL_ERR_NONE;
}

void *class_super_construct_imp(vorlclass *c, void *a1, void *a2, void *a3, void *a4, void *a5, void *a6, void *a7,
                                void *a8)
{
    vorlclass *superclass = c ? c->superclass : nullptr;
    if (!superclass)
        return nullptr;
    // Outer constructors of a deeper subclass have set it already; their instance is the one to make.
    vorlclass *const pending = vorl::pending_class();
    if (!derives_from(pending, c))
        vorl::set_pending_class(c);
    void *result = nullptr;
    symbol *name_space = class_namespace(superclass);
    vorlclass *found = class_findbyname(name_space == ps_ ? nullptr : name_space, superclass->name);
    if (found && found->ctor_entry->fn) {
        using Constructor = void *(*)(void *, void *, void *, void *, void *, void *, void *, void *);
        result = reinterpret_cast<Constructor>(found->ctor_entry->fn)(a1, a2, a3, a4, a5, a6, a7, a8);
    }
    vorl::set_pending_class(pending);
    return result;
}

void *class_super_construct(vorlclass *c, ...)
{
    va_list args;
    va_start(args, c);
    void *a[8];
    for (auto &arg : a)
        arg = va_arg(args, void *);
    va_end(args);
    return class_super_construct_imp(c, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}
