// typedmess.cpp: typed messages: the selector is looked up on the object (falling back on its
// "anything" method), the atoms are tested and converted against the method's types, and the method
// is called in its own shape. Messages to the constructor object make objects: their method takes no
// receiver, and what it answers is kept as the newest object.
#include <cstring>

#include "kernel/inout/inlet.h"
#include "kernel/object/class_internal.h"
#include "kernel/object/message_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/post/post.h"
#include "kernel/object/qnew.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/registry.h"

using namespace vorl::dispatch;

namespace {

enum : long { accepted = 0, bad_arguments = -1, extra_arguments = -2, missing_arguments = -3 };

// A method that takes no atoms answers through its typed face, where it has one.
[[gnu::noinline]] messlist *typed_face(object *x, vorlclass *c, messlist *m, symbol *s)
{
    if (c->flags & CLASS_FLAG_OBJECT_METHODS)
        return object_typedwrapper_get(x, s);
    messlist *wrapper = class_typedwrapper_get(c, s);
    return wrapper ? wrapper : m;
}

bool is_reference(const symbol *s) { return s && std::strncmp(s->name, "obj:", 4) == 0; }

messlist *anything_entry(vorlclass *c) { return class_lookup_entry(c, _common_symbols->s_anything); }

// A message named by the single symbol of a registered object ("obj:namespace:name") is looked up
// by that object's class name instead; null when that finds nothing but "anything".
messlist *reference_entry(object *x, vorlclass *c, symbol *s)
{
    object *referred = nullptr;
    if (reg_object_singlesym_split_resolve(s, nullptr, nullptr, &referred) != VORL_ERR_NONE)
        return nullptr;
    symbol *class_name = object_classname(referred);
    if (class_name == ps_)
        return nullptr;
    static symbol *const array = gensym("array");
    messlist *m = nullptr;
    if (class_name == _common_symbols->s_atomarray)
        m = typedmess_lookup_quiet(x, array, 0);
    if (!m || m == anything_entry(c))
        m = typedmess_lookup(x, class_name, 0);
    return m != anything_entry(c) ? m : nullptr;
}

// What answers a selector the object has no method for: an attribute, a reference to a registered
// object, or the "anything" method.
[[gnu::noinline]] messlist *fallback(object *x, vorlclass *c, symbol *s, long nofallback)
{
    if (!(c->flags & CLASS_FLAG_NOATTRIBUTES)) {
        void *attr = nullptr;
        long isget = 0;
        if (object_attr_method(x, s, &attr, &isget)) {
            nofallback = 0;
            const auto *cs = _common_symbols;
            if (object_method(attr, isget ? cs->s_usercanget : cs->s_usercanset))
                return isget ? &g_mess_attr_getdump : &g_mess_attr_setvalueof;
        }
    }
    if (nofallback)
        return nullptr;
    if (is_reference(s))
        if (messlist *m = reference_entry(x, c, s))
            return m;
    return anything_entry(c);
}

// The entry of typedmess_lookup_quiet, kept small for the common case of a method of the object's own.
inline messlist *find_typed_entry(object *x, symbol *s, long nofallback)
{
    if (!vorl::object_isvalid(x)) [[unlikely]] {
        bug("typedmess: %s: corrupt object", name_of(s));
        return nullptr;
    }
    vorlclass *c = class_of(x);
    messlist *m = own_entry(x, c, s);
    if (!m) [[unlikely]]
        return fallback(x, c, s, nofallback);
    return m->type[0] != AT_DIRECT ? m : typed_face(x, c, m, s);
}

// The object named when a message to x is refused: an inlet passes what it gets on for its owner, so
// its owner is named.
object *refused_by(object *x) { return vorl::object_isvalid(x) ? inlet_owner_or_self(x) : x; }

inline messlist *find_or_report(object *x, symbol *s, long nofallback)
{
    messlist *m = find_typed_entry(x, s, nofallback);
    if (!m) [[unlikely]]
        object_error(refused_by(x), "doesn't understand \"%s\"", name_of(s));
    return m;
}

// Records a refused constructor call on the constructor object, where the patcher layer reads it.
void record_refusal(object *constructor, long checked, symbol *s)
{
    static symbol *const missing = gensym("missingarguments");
    static symbol *const bad = gensym("badarguments");
    object_obex_storeflags(constructor, checked == missing_arguments ? missing : bad, reinterpret_cast<object *>(s),
                           HASHTAB_FLAG_NOT_OBJECT);
}

// Calls the entry's method with the atoms checked and converted against its types.
void *call_checked(object *ob, messlist *m, symbol *s, long ac, atom *av)
{
    const bool constructor = ob && ob == g_vorl_qnewobj.load(std::memory_order_acquire);
    if (m->type[0] == AT_VARARGS) {
        if (!constructor)
            return reinterpret_cast<void *(*)(void *, symbol *, long, atom *)>(m->fn)(ob, s, ac, av);
        void *made = reinterpret_cast<void *(*)(symbol *, long, atom *)>(m->fn)(s, ac, av);
        g_vorl_newest.store(static_cast<object *>(made), std::memory_order_release);
        return made;
    }
    atom converted[converted_capacity];
    long count = 0;
    const long checked = typedmess_checkandconverttypes(m, ac, av, &count, converted);
    if (checked == missing_arguments || checked == bad_arguments) {
        if (constructor)
            record_refusal(ob, checked, s);
        else
            object_error(refused_by(ob),
                         checked == missing_arguments ? "missing arguments for message \"%s\""
                                                      : "bad arguments for message \"%s\"",
                         name_of(s));
        return nullptr;
    }
    if (checked != accepted && checked != extra_arguments)
        return nullptr;
    if (!constructor) {
        if (checked == extra_arguments)
            object_warn(refused_by(ob), "extra arguments for message \"%s\"", name_of(s));
        return ob_funcall(m->fn, ob, s, count, converted);
    }
    void *made = funcall(m->fn, s, count, converted);
    g_vorl_newest.store(static_cast<object *>(made), std::memory_order_release);
    if (checked == extra_arguments) {
        if (made)
            object_warn(static_cast<object *>(made), "extra arguments creating object");
        else
            object_warn(ob, "extra arguments for message \"%s\"", name_of(s));
    }
    return made;
}

// A message named by a registered object's single symbol goes to the method found for it: objects of
// the named-value namespaces get the single symbol itself before the atoms, others without atoms get
// the registered name.
void *call_with_reference(object *ob, messlist *m, symbol *s, long ac, atom *av)
{
    symbol *name_space = nullptr;
    symbol *name = nullptr;
    if (reg_object_singlesym_split_resolve(s, &name_space, &name, nullptr) != VORL_ERR_NONE)
        return call_checked(ob, m, s, ac, av);
    static symbol *const array = gensym("array");
    const bool named_value = name_space == _common_symbols->s_dictionary || name_space == array ||
                             name_space == _common_symbols->s_string;
    if (!named_value && ac != 0)
        return call_checked(ob, m, s, ac, av);
    atom local[2];
    const long count = named_value ? ac + 1 : 1;
    atom *args = atom_dynamic_start(local, 2, count);
    if (!args)
        return nullptr;
    atom_setsym(args, named_value ? s : name);
    for (long i = 1; i < count; ++i)
        args[i] = av[i - 1];
    void *result = call_checked(ob, m, m->sym, count, args);
    atom_dynamic_end(local, args);
    return result;
}

}  // namespace

messlist *typedmess_lookup_quiet(void *x, symbol *s, long nofallback)
{
    return find_typed_entry(static_cast<object *>(x), s, nofallback);
}

messlist *typedmess_lookup(void *x, symbol *s, long nofallback)
{
    return find_or_report(static_cast<object *>(x), s, nofallback);
}

void *typedmess_fun(void *x, messlist *m, symbol *s, long ac, atom *av)
{
    if (!m || !m->fn)
        return nullptr;
    auto *ob = static_cast<object *>(x);
    if (is_reference(s) && vorl::object_isvalid(ob) && m != anything_entry(class_of(ob))) [[unlikely]]
        return call_with_reference(ob, m, s, ac, av);
    return call_checked(ob, m, s, ac, av);
}

void *typedmess(void *x, symbol *s, long ac, atom *av)
{
    messlist *m = find_or_report(static_cast<object *>(x), s, 0);
    return m ? typedmess_fun(x, m, s, ac, av) : nullptr;
}
