// object_attr_query.cpp: questions and small services about an object's attributes: permissions
// and defaults, clearing changed marks, sending a value to "dumpout", touching an attribute (marking it
// modified and telling the object's clients without changing its value), the list of names an editor
// offers, and the accessors of attributes that no longer do anything.
#include <array>
#include <cstring>

#include "kernel/attr/attr_internal.h"
#include "kernel/base/method_call.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Questions about an object's attributes (permissions, defaults), clearing their
// changed marks, and sending an attribute's value to the object's "dumpout" method.
namespace {

// The longest attribute name a "get" message may carry.
constexpr std::size_t max_dump_name = 255;

long ask(void *x, symbol *name, symbol *question)
{
    void *attr = object_attr_get(x, name);
    return attr && vorl::attr::answers_true(attr, question) ? 1 : 0;
}

}  // namespace

long object_attr_usercanget(void *x, symbol *name) { return ask(x, name, _common_symbols->s_usercanget); }

long object_attr_usercanset(void *x, symbol *name) { return ask(x, name, _common_symbols->s_usercanset); }

long object_attr_hasdefault(void *x, symbol *name)
{
    void *attr = object_attr_get(x, name);
    return attr && (object_attr_get(attr, _common_symbols->s_default) ||
                    object_attr_get(attr, _common_symbols->s_defaultname))
               ? 1
               : 0;
}

void object_attr_cleanall(void *x)
{
    // Most marks are clear already: reading the word costs less than clearing it in place.
    vorl::attr::for_each_attribute(
        x,
        [](object *attr, void *) {
            auto *a = reinterpret_cast<_attr *>(attr);
            if (vorl::attr::flags_of(a) & ATTR_CHANGED)
                vorl::attr::remove_flags(a, ATTR_CHANGED);
        },
        nullptr);
}

long object_attr_dumpout(void *x, symbol *s, long, atom *)
{
    if (!s || std::strlen(s->name) <= 3 || std::strncmp(s->name, "get", 3) != 0)
        return VORL_ERR_GENERIC;
    char name[max_dump_name + 1];
    strncpy_zero(name, s->name + 3, sizeof name);
    symbol *attr_name = gensym(name);
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(x, attr_name, &ac, &av) != 0)
        return VORL_ERR_GENERIC;
    vorl::call_method(x, _common_symbols->s_dumpout, attr_name, ac, av);
    sysmem_freeptr(av);
    return 0;
}

void object_attr_getdump(void *x, symbol *s, long, atom *)
{
    method dumpout = object_getmethod(x, _common_symbols->s_dumpout);
    if (!s || !dumpout || dumpout == vorl::as_method(method_false) || std::strlen(s->name) < 3)
        return;
    symbol *attr_name = gensym(s->name + 3);
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, attr_name, &ac, &av);
    vorl::as_fn<void (*)(void *, symbol *, short, atom *)>(dumpout)(x, attr_name, static_cast<short>(ac), av);
    sysmem_freeptr(av);
}

// Touching attributes: marking one modified and telling the object's clients, as a
// set through the object interface would, without changing its value.
namespace {

// A touch text names at most this many attributes.
constexpr long touch_max_atoms = 256;

}  // namespace

long object_attr_touch(void *x, symbol *name)
{
    auto *attr = static_cast<_attr *>(object_attr_get(x, name));
    if (!attr)
        return -1;
    vorl::attr::add_flags(attr, ATTR_CHANGED);
    return object_notify(x, _common_symbols->s_attr_modified, attr);
}

long object_attr_touch_parse(void *x, const char *text)
{
    std::array<atom, touch_max_atoms> atoms{};
    long ac = touch_max_atoms;
    atom *av = atoms.data();
    atom_setparse(&ac, &av, text);
    for (long i = 0; i < ac; ++i)
        if (symbol *name = atom_getsym(&atoms[i]); name != ps_ && object_attr_get(x, name))
            object_attr_touch(x, name);
    return -1;
}

// The list of attribute names an editor offers for reading and changing: no
// aliases, nothing hidden for the object, hidden from the quick reference or obsolete, and on request
// no box attributes or no class attributes.
namespace {

long property(void *attr, const char *name) { return object_attr_getlong(attr, gensym(name)); }

// Whether a user may see and change the attribute on this object (flags as object_getattrlist).
bool offered(void *x, symbol *name, long flags)
{
    vorlclass *c = object_class(x);
    static symbol *const autosave = gensym("autosave");
    if ((flags & 2) && (name == autosave || class_attr_get(c, name)))
        return false;
    void *attr = object_attr_get(x, name);
    if (!attr || object_attr_get(attr, _common_symbols->s_alias))
        return false;
    const auto *cs = _common_symbols;
    if (!vorl::call_method(attr, cs->s_usercanget) || !vorl::call_method(attr, cs->s_usercanset))
        return false;
    if (object_attr_getinvisible(x, name) || property(attr, "hidefromquickref") || property(attr, "obsolete"))
        return false;
    return !((flags & 1) && property(attr, "jboxattr"));
}

}  // namespace

long object_getattrlist(void *x, long flags, _linklist **out)
{
    if (!out)
        return VORL_ERR_INVALID_PTR;
    long count = 0;
    symbol **names = nullptr;
    object_attr_getnames(x, &count, &names);
    for (long i = 0; i < count; ++i) {
        if (!offered(x, names[i], flags))
            continue;
        if (!*out) {
            // The names are symbols: the list must neither free them nor send them messages.
            *out = linklist_new();
            if (!*out)
                break;
            linklist_flags(*out, 2);
        }
        linklist_append(*out, names[i]);
    }
    sysmem_freeptr(names);
    return 0;
}

// Accessors and a method for attributes and messages that classes still accept but
// that no longer do anything: reading gives an empty value, writing stores nothing.
long object_attr_obsolete_getter(void *, void *, long *ac, atom **av)
{
    if (ac)
        *ac = 0;
    if (av)
        *av = nullptr;
    return 0;
}

long object_attr_obsolete_setter(void *, void *, long, atom *) { return 0; }

void object_method_obsolete(void *) {}
