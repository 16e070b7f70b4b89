// attribute_new_value.cpp: value attributes made with their first value, from native values, atoms,
// text, a message buffer, another object's attribute or value, or a format; and such attributes made
// and attached to a class or an object in one call. Classes describe their attributes with these
// (labels, styles, defaults), so an empty "symbol" value is one empty symbol rather than nothing.
#include <cstdarg>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace vorl::attr {

// Only the type "symbol" gets a substitute for an empty list: with ac 0 the attribute is set to
// one empty symbol, while a list of another type is passed on empty. The atoms stay the caller's,
// as nothing here frees av, and the result of the set is not looked at.
void *attribute_new_holding(const char *name, symbol *type, long flags, long ac, atom *av)
{
    void *attr = attribute_new(name, type, flags, nullptr, nullptr);
    if (!attr)
        return nullptr;
    // Declared outside the branch because av may point at it until the set below has returned.
    atom empty{};
    if (ac <= 0 && type == _common_symbols->s_symbol) {
        atom_setsym(&empty, ps_);
        ac = 1;
        av = &empty;
    }
    call_method(attr, _common_symbols->s_set, nullptr, ac, av);
    return attr;
}

}  // namespace vorl::attr

namespace {

// There is always exactly one atom, so the substitution for empty lists is not needed and the set
// is sent directly. Returns null when the attribute could not be made.
void *new_with_one(const char *name, symbol *type, long flags, const atom &a)
{
    void *attr = attribute_new(name, type, flags, nullptr, nullptr);
    if (attr)
        vorl::call_method(attr, _common_symbols->s_set, nullptr, 1L, &a);
    return attr;
}

// The list is only lent for the call; it remains with the function that declared it, which must
// keep it alive until this returns.
void *new_from(const char *name, symbol *type, long flags, const vorl::owned_atoms &list)
{
    return vorl::attr::attribute_new_holding(name, type, flags, list.ac, list.av);
}

// The answer of attaching a new attribute; one that could not be attached is freed.
long attached(void *attr, long err)
{
    // Any nonzero code counts as failure. The attribute is gone afterwards, so callers hand back
    // the code alone and must not use the pointer again.
    if (err)
        object_free(attr);
    return err;
}

// A null attribute means that making it failed; the answer is then the generic error and the class
// is left as it was.
long add_to_class(vorlclass *c, void *attr)
{
    return attr ? attached(attr, class_addattr(c, static_cast<object *>(attr))) : long{VORL_ERR_GENERIC};
}

// Same contract as add_to_class, but the attribute goes to this one object and not to its class.
long add_to_object(void *x, void *attr)
{
    return attr ? attached(attr, object_addattr(x, static_cast<object *>(attr))) : long{VORL_ERR_GENERIC};
}

}  // namespace

// The symbol is wrapped in one atom and stored as given, whatever the declared type; any
// conversion is left to the attribute's setter.
void *attribute_new_sym(const char *name, symbol *type, long flags, symbol *value)
{
    atom a;
    atom_setsym(&a, value);
    return new_with_one(name, type, flags, a);
}

void *attribute_new_long(const char *name, symbol *type, long flags, long value)
{
    atom a;
    atom_setlong(&a, value);
    return new_with_one(name, type, flags, a);
}

void *attribute_new_float(const char *name, symbol *type, long flags, double value)
{
    atom a;
    atom_setfloat(&a, value);
    return new_with_one(name, type, flags, a);
}

void *attribute_new_obj(const char *name, symbol *type, long flags, void *value)
{
    atom a;
    atom_setobj(&a, value);
    return new_with_one(name, type, flags, a);
}

// The caller keeps ownership of av, in contrast to the makers below, which build a list of their
// own.
void *attribute_new_atoms(const char *name, symbol *type, long flags, long ac, atom *av)
{
    return vorl::attr::attribute_new_holding(name, type, flags, ac, av);
}

// A null text is parsed as an empty one. If that leaves no atoms, an attribute of the type
// "symbol" still ends up with one empty symbol.
void *attribute_new_parse(const char *name, symbol *type, long flags, const char *text)
{
    vorl::owned_atoms list;
    vorl::attr::atoms_parsed(list, text);
    return new_from(name, type, flags, list);
}

void *attribute_new_binbuf(const char *name, symbol *type, long flags, binbuf *b)
{
    vorl::owned_atoms list;
    vorl::attr::atoms_of_binbuf(list, b);
    return new_from(name, type, flags, list);
}

// Mind the order of the arguments: the name comes before the source here, but after it in
// atoms_of_attr. Both are pointers, and a symbol pointer converts to void * without complaint.
void *attribute_new_attrval(const char *name, symbol *type, long flags, symbol *source_name, void *source)
{
    vorl::owned_atoms list;
    vorl::attr::atoms_of_attr(list, source, source_name);
    return new_from(name, type, flags, list);
}

void *attribute_new_objval(const char *name, symbol *type, long flags, void *source)
{
    vorl::owned_atoms list;
    vorl::attr::atoms_of_objval(list, source);
    return new_from(name, type, flags, list);
}

// The arguments are read once and args is indeterminate afterwards, so a caller must not use it
// again except to end it with va_end.
void *attribute_new_format_valist(const char *name, symbol *type, long flags, const char *format, va_list args)
{
    vorl::owned_atoms list;
    vorl::attr::atoms_formatted(list, format, args);
    return new_from(name, type, flags, list);
}

void *attribute_new_format(const char *name, symbol *type, long flags, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    void *attr = attribute_new_format_valist(name, type, flags, format, args);
    va_end(args);
    return attr;
}

long class_addattr_atoms(vorlclass *c, const char *name, symbol *type, long flags, long ac, atom *av)
{
    return add_to_class(c, attribute_new_atoms(name, type, flags, ac, av));
}

long class_addattr_parse(vorlclass *c, const char *name, symbol *type, long flags, const char *text)
{
    return add_to_class(c, attribute_new_parse(name, type, flags, text));
}

// Variable arguments cannot be passed on to another variadic function, so this starts its own
// va_list and calls the valist form instead of attribute_new_format.
long class_addattr_format(vorlclass *c, const char *name, symbol *type, long flags, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    void *attr = attribute_new_format_valist(name, type, flags, format, args);
    va_end(args);
    return add_to_class(c, attr);
}

// Returns 0 once the attribute is attached; otherwise the error, with no attribute left for the
// caller to free.
long object_addattr_atoms(void *x, const char *name, symbol *type, long flags, long ac, atom *av)
{
    return add_to_object(x, attribute_new_atoms(name, type, flags, ac, av));
}

long object_addattr_parse(void *x, const char *name, symbol *type, long flags, const char *text)
{
    return add_to_object(x, attribute_new_parse(name, type, flags, text));
}
