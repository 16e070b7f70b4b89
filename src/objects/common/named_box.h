// named_box.h: the record and the steps shared by the boxes that hold one named value ("array",
// "string") and by their script-facing wrappers: making the record from its arguments, moving to
// another name, telling clients of a change, sending the name, and the attributes "name" and a
// read-only length. The value and the name are swapped together under the box's own mutex, and the
// new value is retained before the old one is released, so that a rename on one thread never frees a
// value that a message on another thread is using.
//
// A kind of value gives its traits:
//   using Value;                                    the kernel object held (_atomarray, _string)
//   static object *find_retain(symbol *name);       the value registered under the name, retained
//   static object *register_value(object *, symbol **name);
//   static object *make_empty();                    a new empty value with its own lock
//   static void release(object *value);
//   static long length(Value *value);               the count the length attribute reads
//   static symbol *length_attr();                   the attribute touched after every change
//   static void send(outlet *out, symbol *name);    the value message by name
#pragma once

#include <cstddef>
#include <initializer_list>

#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"
#include "vorl/proxy.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace vorl::valueobj {

template <typename Traits>
struct NamedBox {
    using Value = typename Traits::Value;
    object ob;
    Value *value;  // the value registered under name; one reference held
    symbol *name;
    outlet *atoms_out;  // 1 (none on a wrapper)
    outlet *value_out;  // 0 (none on a wrapper)
    void *proxy;        // inlet 1 (none on a wrapper)
    systhread_mutex lock;  // guards value and name, which a rename swaps from any thread
};

// The box's value retained for a scope, taken under the box's mutex.
template <typename Traits>
class Held {
public:
    using Value = typename Traits::Value;
    explicit Held(NamedBox<Traits> *x)
    {
        systhread_mutex_lock(x->lock);
        value_ = x->value;
        if (value_)
            object_retain(&value_->ob);
        systhread_mutex_unlock(x->lock);
    }
    ~Held()
    {
        if (value_)
            Traits::release(&value_->ob);
    }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;
    Value *get() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }

private:
    Value *value_;
};

// The name an attribute argument or setter gives: a symbol, a string's text, else the empty symbol.
symbol *name_from(long argc, const atom *argv);

// The name the box holds now, read under its mutex.
template <typename Traits>
symbol *current_name(NamedBox<Traits> *x)
{
    systhread_mutex_lock(x->lock);
    symbol *name = x->name;
    systhread_mutex_unlock(x->lock);
    return name;
}

// After a change: the length attribute touched, "modified" notified to the box's clients.
template <typename Traits>
void changed(NamedBox<Traits> *x)
{
    object_attr_touch(x, Traits::length_attr());
    object_notify(x, _common_symbols->s_modified, nullptr);
}

// Points the box at the value of the name (a fresh unique name for none or the empty symbol), making
// and registering an empty one when none exists; then tells the change.
template <typename Traits>
void set_name(NamedBox<Traits> *x, symbol *name)
{
    using Value = typename Traits::Value;
    if (!name || name == ps_)
        name = symbol_unique();
    systhread_mutex_lock(x->lock);
    if (name == x->name && x->value) {
        systhread_mutex_unlock(x->lock);
        return;
    }
    Value *previous = x->value;
    object *found = Traits::find_retain(name);
    if (!found) {
        // The value has its lock before registering shares it: another thread may find it by name at
        // once, and registering may answer with a value another thread registered first.
        symbol *registered = name;
        found = Traits::register_value(Traits::make_empty(), &registered);
        // Refused (the name held by another class, or by a value still being freed on another
        // thread): a value of no name, which receivers cannot resolve.
        if (!found)
            found = Traits::make_empty();
    }
    // The new value comes with its reference before the old one's is dropped, outside the mutex.
    x->value = reinterpret_cast<Value *>(found);
    x->name = name;
    systhread_mutex_unlock(x->lock);
    if (previous)
        Traits::release(&previous->ob);
    changed(x);
}

// Makes the record of the class from its arguments: the attribute arguments applied ("@name" attaches
// to or creates the named value), else a fresh unique name drawn before anything else. *plain gets
// the count of leading arguments before the first attribute argument.
template <typename Traits>
NamedBox<Traits> *make_record(vorlclass *c, long argc, atom *argv, long *plain)
{
    *plain = attr_args_offset(static_cast<short>(argc), argv);
    symbol *fresh = symbol_unique();
    auto *x = static_cast<NamedBox<Traits> *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->value = nullptr;
    x->name = nullptr;
    x->atoms_out = nullptr;
    x->value_out = nullptr;
    x->proxy = nullptr;
    x->lock = nullptr;
    systhread_mutex_new(&x->lock, 0);
    attr_args_process(x, static_cast<short>(argc - *plain), argv + *plain);
    if (!x->value)
        set_name(x, fresh);
    return x;
}

// Drops the record's reference to its value and frees its mutex.
template <typename Traits>
void free_record(NamedBox<Traits> *x)
{
    if (x->value)
        Traits::release(&x->value->ob);
    x->value = nullptr;
    if (x->lock)
        systhread_mutex_free(x->lock);
    x->lock = nullptr;
}

// What a box has beyond a wrapper's record: outlets dumpout (kept in the extension, rightmost), atoms
// and value, and the cold right inlet. Made after the record, so the initial value is never sent.
template <typename Traits>
void make_box_ports(NamedBox<Traits> *x)
{
    object_obex_store(x, _common_symbols->s_dumpout, reinterpret_cast<object *>(outlet_new(x, nullptr)));
    x->atoms_out = outlet_new(x, nullptr);
    x->value_out = outlet_new(x, nullptr);
    x->proxy = proxy_new(x, 1, nullptr);
}

// Frees what the record and the box's ports hold.
template <typename Traits>
void free_box(NamedBox<Traits> *x)
{
    free_record(x);
    if (x->proxy)
        object_free(x->proxy);
}

// A script-facing method: its selector, function (taking the whole message and a returned atom) and
// whether it carries the method attribute "atomex" 1 that the script host reads.
struct ScriptMethod {
    const char *selector;
    method fn;
    bool atomex;
};

// Gives a wrapper class its script methods, "atomex_constructor", the value-aware flag and the flag
// the script host reads, and registers it in "nobox".
void register_wrapper(vorlclass *c, std::initializer_list<ScriptMethod> methods);

// The value message with the name out of outlet 0, when the box has it.
template <typename Traits>
void send_name(NamedBox<Traits> *x)
{
    if (x->value_out)
        Traits::send(x->value_out, current_name(x));
}

template <typename Traits>
long set_name_attr(NamedBox<Traits> *x, void *, long argc, atom *argv)
{
    set_name(x, name_from(argc, argv));
    return 0;
}

template <typename Traits>
long get_length_attr(NamedBox<Traits> *x, void *, long *argc, atom **argv)
{
    long length = 0;
    if (Held<Traits> value{x})
        length = Traits::length(value.get());
    if (!*argc || !*argv) {
        *argv = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*argv)
            return VORL_ERR_OUT_OF_MEM;
    }
    *argc = 1;
    atom_setlong(*argv, length);
    return VORL_ERR_NONE;
}

// The attribute "name" (with its inspector label, when one is given).
template <typename Traits>
void add_name_attribute(vorlclass *c, const char *label)
{
    class_addattr(c, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, nullptr,
                                                          vorl::as_method(set_name_attr<Traits>),
                                                          offsetof(NamedBox<Traits>, name))));
    if (label)
        class_attr_addattr_format(c, "name", "label", _common_symbols->s_symbol, 0, "s", gensym(label));
}

// A read-only attribute of the value's length under the name.
template <typename Traits>
void add_length_attribute(vorlclass *c, const char *name)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, _common_symbols->s_long, ATTR_NOSET_CODE | ATTR_NOSET_USER,
                                                         vorl::as_method(get_length_attr<Traits>), nullptr)));
}

}  // namespace vorl::valueobj
