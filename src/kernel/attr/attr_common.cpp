// attr_common.cpp: the messages every attribute answers, whatever its kind: its name, type and
// flags, its getter and setter and their calling forms, the permissions; and the attribute and filter
// classes, which come up once during the kernel's start, registered in "nobox" in a fixed order.
#include <algorithm>

#include "kernel/attr/attr_internal.h"
#include "kernel/base/object_valid.h"
#include "kernel/class/class_flags.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/dispatch/message_internal.h"
#include "kernel/obex/obex_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// The messages every attribute answers, whatever its kind: its name, type and flags,
// its getter and setter and their calling forms, the permissions, and the header set-up, deletion and
// cloning shared by the kinds' constructors, free functions and clones.
namespace {

symbol *get_ext_sym()
{
    static symbol *const s = gensym("get_ext");
    return s;
}

symbol *set_ext_sym()
{
    static symbol *const s = gensym("set_ext");
    return s;
}

bool is_ext_selector(const symbol *s) { return s == get_ext_sym() || s == set_ext_sym(); }

long flag_answer(const _attr *x, uint64_t bit) { return x && !(vorl::attr::flags_of(x) & bit) ? 1 : 0; }

// The calling-form code of the getter or setter: form 4 first, then 2, 3 and 1.
long form_code(uint64_t flags, uint64_t form1, uint64_t form2, uint64_t form3, uint64_t form4)
{
    if (flags & form4)
        return 68;
    if (flags & form2)
        return 66;
    if (flags & form3)
        return 67;
    if (flags & form1)
        return 65;
    return AT_VARARGS;
}

// What a symbol answers to "register": the registration of the attribute under the two arguments.
object *attr_register(_attr *x, symbol *name_space, symbol *name) { return object_register(name_space, name, &x->ob); }

}  // namespace

symbol *attr_getname(_attr *x) { return x ? x->name : ps_; }

symbol *attr_gettype(_attr *x) { return x ? x->type : ps_; }

method attr_getmethod(_attr *x, symbol *selector)
{
    if (!x)
        return nullptr;
    if (selector == _common_symbols->s_get)
        return x->get_filter ? vorl::as_method(attr_filterget_wrap) : x->getter;
    if (selector == _common_symbols->s_set)
        return x->set_filter ? vorl::as_method(attr_filterset_wrap) : x->setter;
    if (is_ext_selector(selector)) {
        object *fn = nullptr;
        object_obex_lookup(x, selector, &fn);
        return reinterpret_cast<method>(fn);
    }
    return nullptr;
}

long attr_getmethodtype(_attr *x, symbol *selector)
{
    if (!x)
        return AT_VARARGS;
    const uint64_t flags = vorl::attr::flags_of(x);
    if (selector == _common_symbols->s_get)
        return form_code(flags, ATTR_GETFORM_1, ATTR_GETFORM_2, ATTR_GETFORM_3, ATTR_GETFORM_4);
    if (selector == _common_symbols->s_set)
        return form_code(flags, ATTR_SETFORM_1, ATTR_SETFORM_2, ATTR_SETFORM_3, ATTR_SETFORM_4);
    return AT_VARARGS;
}

long attr_canget(_attr *x) { return flag_answer(x, ATTR_NOGET_CODE); }
long attr_canset(_attr *x) { return flag_answer(x, ATTR_NOSET_CODE); }
long attr_usercanget(_attr *x) { return flag_answer(x, ATTR_NOGET_USER); }
long attr_usercanset(_attr *x) { return flag_answer(x, ATTR_NOSET_USER); }

long attr_setname(_attr *x, symbol *name)
{
    if (x)
        x->name = name ? name : ps_;
    return 0;
}

long attr_settype(_attr *x, symbol *type)
{
    if (x)
        x->type = type && type != ps_ ? type : _common_symbols->s_atom;
    return 0;
}

long attr_setmethod(_attr *x, symbol *selector, method fn)
{
    if (!x)
        return 0;
    if (selector == _common_symbols->s_get)
        x->getter = fn ? fn : reinterpret_cast<method>(object_method(x, gensym("get_default")));
    else if (selector == _common_symbols->s_set)
        x->setter = fn ? fn : reinterpret_cast<method>(object_method(x, gensym("set_default")));
    else if (is_ext_selector(selector))
        object_obex_storeflags(x, selector, reinterpret_cast<object *>(fn), HASHTAB_FLAG_NOT_OWNED);
    return 0;
}

long attr_setflags(_attr *x, long flags)
{
    if (x)
        std::atomic_ref(x->flags).store(static_cast<uint64_t>(flags), std::memory_order_relaxed);
    return 0;
}

long attr_getflags(_attr *x) { return x ? static_cast<long>(vorl::attr::flags_of(x)) : 0; }

long attr_getformat(_attr *x, void *owner, long *ac, atom **av)
{
    long n = reinterpret_cast<long>(object_method(x, _common_symbols->s_getsize));
    if (n >= 5) {
        long count = 0;
        atom *value = nullptr;
        attr_getter(x, owner, &count, &value);
        if (count && value) {
            n = count;
            sysmem_freeptr(value);
        }
    }
    n = std::min(n, 9L);
    if (n < 2)
        n = 1;
    char allocated = 0;
    const long err = atom_alloc_array(n, ac, av, &allocated);
    if (err)
        return err;
    for (long i = 0; i < n; ++i) {
        (*av)[i].type = AT_DOLLAR;
        (*av)[i].value.longval = i + 1;
    }
    *ac = n;
    return 0;
}

void attr_object_setup(_attr *x, symbol *name, symbol *type, long flags, method getter, method setter)
{
    x->name = name;
    x->type = type;
    x->flags = static_cast<uint64_t>(flags);
    x->getter = getter;
    x->setter = setter;
    x->get_filter = nullptr;
    x->set_filter = nullptr;
}

void attr_object_delete(_attr *x)
{
    if (x->get_filter)
        object_free(x->get_filter);
    if (x->set_filter)
        object_free(x->set_filter);
    x->get_filter = nullptr;
    x->set_filter = nullptr;
}

void attr_object_clone(_attr *source, _attr *clone)
{
    clone->get_filter = source->get_filter ? static_cast<object *>(object_clone(source->get_filter)) : nullptr;
    clone->set_filter = source->set_filter ? static_cast<object *>(object_clone(source->set_filter)) : nullptr;
    for (symbol *ext : {get_ext_sym(), set_ext_sym()}) {
        object *fn = nullptr;
        if (object_obex_lookup(source, ext, &fn) == 0 && fn)
            object_obex_storeflags(clone, ext, fn, HASHTAB_FLAG_NOT_OWNED);
    }
}

long attr_setup_class(vorlclass *c) { return vorl::attr::attr_setup_class(c); }

namespace vorl::attr {

void add_direct_methods(vorlclass *c, std::initializer_list<method_entry> methods)
{
    for (const method_entry &m : methods)
        class_addmethod(c, m.fn, m.selector, AT_DIRECT, 0);
}

long attr_setup_class(vorlclass *c)
{
    add_direct_methods(c, {
        {as_method(attr_getname), "getname"},
        {as_method(attr_gettype), "gettype"},
        {as_method(attr_getmethod), "getmethod"},
        {as_method(attr_getmethodtype), "getmethodtype"},
        {as_method(attr_canget), "canget"},
        {as_method(attr_canset), "canset"},
        {as_method(attr_usercanget), "usercanget"},
        {as_method(attr_usercanset), "usercanset"},
        {as_method(attr_filterget), "filterget"},
        {as_method(attr_filterset), "filterset"},
        {as_method(attr_get_filterset), "get_filterset"},
        {as_method(attr_getter), "get"},
        {as_method(attr_setter), "set"},
        {as_method(attr_gettext), "gettext"},
        {as_method(attr_setname), "setname"},
        {as_method(attr_settype), "settype"},
        {as_method(attr_setmethod), "setmethod"},
        {as_method(attr_setflags), "setflags"},
        {as_method(attr_getflags), "getflags"},
        {as_method(attr_getformat), "getformat"},
        {as_method(attr_register), "register"},
        {as_method(method_true), "class_attribute"},
    });
    return 0;
}

vorlclass *attr_class_new(const char *name, method ctor, method free_fn, long size, long obex_offset,
                          std::initializer_list<method_entry> kind_methods)
{
    vorlclass *c = class_new(name, ctor, free_fn, size, nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    class_obexoffset_set(c, obex_offset);
    vorl::attr::attr_setup_class(c);
    add_direct_methods(c, kind_methods);
    return c;
}

symbol *name_of(void *attr) { return static_cast<symbol *>(object_method(attr, _common_symbols->s_getname)); }

bool answers_true(void *attr, symbol *question) { return object_method(attr, question) != nullptr; }

// Every read and write of a value asks its attribute for the accessor. Where the attribute's class
// answers "getmethod" with the common answer and no object of the class has methods of its own, the
// answer is read here rather than sent as a message, which would look the method up the same way and
// then call it; a class or object that answers otherwise still gets the message.
method accessor_of(void *attr, bool reads)
{
    const auto *cs = _common_symbols;
    symbol *selector = reads ? cs->s_get : cs->s_set;
    auto *x = static_cast<object *>(attr);
    if (object_isvalid(x) && x->method_ptr && vorl::dispatch::made_by_class_new(x)) {
        vorlclass *c = object_class(x);
        if (!(class_flags(c) & CLASS_FLAG_OBJECT_METHODS)) {
            const messlist *m = class_lookup_entry(c, cs->s_getmethod);
            if (m && m->fn == as_method(attr_getmethod))
                return attr_getmethod(static_cast<_attr *>(attr), selector);
        }
    }
    return reinterpret_cast<method>(call_method(attr, cs->s_getmethod, selector));
}

// What object_obex_lookup answers for "attributes", read straight from the slot of the store's record
// that keeps it: every attribute access asks for it first.
_hashtab *own_table(void *x)
{
    const mobex *m = vorl::obex::find_record(x);
    return m ? reinterpret_cast<_hashtab *>(std::atomic_ref(const_cast<mobex *>(m)->attributes_slot)
                                                .load(std::memory_order_acquire))
             : nullptr;
}

object *table_lookup(_hashtab *table, symbol *name)
{
    if (!table)
        return nullptr;
    // A class's table is read-only once made, and every access to one of its instances' attributes
    // searches it.
    if (vorl::hashtab::is_readonly(table)) {
        const _hashtab_entry *entry = vorl::hashtab::find_entry_readonly(table, name);
        return entry ? entry->value : nullptr;
    }
    object *attr = nullptr;
    hashtab_lookup(table, name, &attr);
    return attr;
}

}  // namespace vorl::attr

namespace vorl::attr {

void setup_new(_attr *x, const char *name, symbol *type, long flags, method getter, method setter,
               method kind_getter, method kind_setter)
{
    attr_object_setup(x, gensym(name ? name : ""), type, flags, getter ? getter : kind_getter,
                      setter ? setter : kind_setter);
}

symbol *stored_value_type(symbol *type) { return !type || type == ps_ ? _common_symbols->s_atom : type; }

}  // namespace vorl::attr

// The attribute classes and the filter classes come up once, during the kernel's start,
// registered in "nobox" in a fixed order.
long attr_init()
{
    using namespace vorl::attr;
    for (vorlclass *c : {value_class(), threadspecific_class(), offset_class(), offset_array_class(),
                         filter_clip_class(), filter_proc_class()})
        class_register(_common_symbols->s_nobox, c);
    for (const char *name : {"atom_long", "get_ext", "set_ext"})
        gensym(name);
    return 0;
}
