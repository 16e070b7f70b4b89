// typedmess.cpp: typed messages: the selector is looked up on the object (falling back on its
// "anything" method), the atoms are tested and converted against the method's types, and the method
// is called in its own shape. Messages to the constructor object make objects: their method takes no
// receiver, and what it answers is kept as the newest object.
#include "kernel/object/class_internal.h"
#include "kernel/object/message_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/object/post_internal.h"
#include "kernel/object/qnew.h"
#include "vorl/commonsyms.h"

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

// What answers a selector the object has no method for.
[[gnu::noinline]] messlist *fallback(vorlclass *c, long nofallback)
{
    // Attribute messages by name join here with the attribute layer, and "obj:" references to
    // registered objects with the registry.
    return nofallback ? nullptr : class_lookup_entry(c, _common_symbols->s_anything);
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
        return fallback(c, nofallback);
    return m->type[0] != AT_DIRECT ? m : typed_face(x, c, m, s);
}

inline messlist *find_or_report(object *x, symbol *s, long nofallback)
{
    messlist *m = find_typed_entry(x, s, nofallback);
    if (!m) [[unlikely]]
        object_error(x, "doesn't understand \"%s\"", name_of(s));
    return m;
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
    // Refusals of a constructor are not posted: the constructor object keeps them in its extension
    // store, which joins with the object extension layer.
    if (checked == missing_arguments || checked == bad_arguments) {
        if (!constructor)
            object_error(ob, checked == missing_arguments ? "missing arguments for message \"%s\""
                                                          : "bad arguments for message \"%s\"",
                         name_of(s));
        return nullptr;
    }
    if (checked != accepted && checked != extra_arguments)
        return nullptr;
    if (!constructor) {
        if (checked == extra_arguments)
            object_warn(ob, "extra arguments for message \"%s\"", name_of(s));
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

void *typedmess(void *x, symbol *s, long ac, atom *av)
{
    messlist *m = find_or_report(static_cast<object *>(x), s, 0);
    return m ? typedmess_fun(x, m, s, ac, av) : nullptr;
}
