// object_attr_setfrom.cpp: setting an object's attribute, or making an object, from a value source
// other than atoms (text, a message buffer, another object's attribute or value, a format): the lists of
// atoms such a source gives, and an attribute of one object's own made from a format in one call.
#include <cstdarg>

#include "kernel/attr/attr_internal.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/object.h"

using namespace vorl::attr;
using vorl::owned_atoms;

// The lists of atoms that attributes are set from or made with when the value
// comes as text, a message buffer, another object's attribute or value, or a format.
namespace vorl::attr {

void atoms_parsed(owned_atoms &list, const char *text) { atom_setparse_flags(&list.ac, &list.av, text ? text : "", 0); }

void atoms_of_binbuf(owned_atoms &list, binbuf *b) { atom_setbinbuf(&list.ac, &list.av, b); }

void atoms_of_attr(owned_atoms &list, void *source, symbol *source_name)
{
    object_attr_getvalueof(source, source_name, &list.ac, &list.av);
}

void atoms_of_objval(owned_atoms &list, void *source) { atom_setobjval(&list.ac, &list.av, source); }

void atoms_formatted(owned_atoms &list, const char *format, va_list args)
{
    atom_setformat_va(&list.ac, &list.av, format, args);
}

}  // namespace vorl::attr

// Setting an object's attribute, or making an object, from a value source
// other than atoms: text, a message buffer, another object's attribute or value, or a format. Each
// builds a list of atoms for the one call and frees it after.
namespace {


long set_from(void *x, symbol *name, const owned_atoms &list)
{
    return object_attr_setvalueof_imp(x, name, list.ac, list.av, 0);
}

object *new_from(symbol *name_space, symbol *class_name, const owned_atoms &list)
{
    return object_new_typed_flags(name_space, class_name, list.ac, list.av, 0);
}

}  // namespace

long object_attr_setparse(void *x, symbol *name, const char *text)
{
    owned_atoms list;
    atoms_parsed(list, text);
    return set_from(x, name, list);
}

long object_attr_setbinbuf(void *x, symbol *name, binbuf *b)
{
    owned_atoms list;
    atoms_of_binbuf(list, b);
    return set_from(x, name, list);
}

long object_attr_setattrval(void *x, symbol *name, symbol *source_name, void *source)
{
    owned_atoms list;
    atoms_of_attr(list, source, source_name);
    return set_from(x, name, list);
}

long object_attr_setobjval(void *x, symbol *name, void *source)
{
    owned_atoms list;
    atoms_of_objval(list, source);
    return set_from(x, name, list);
}

long object_attr_setformat(void *x, symbol *name, const char *format, ...)
{
    owned_atoms list;
    va_list args;
    va_start(args, format);
    atoms_formatted(list, format, args);
    va_end(args);
    return set_from(x, name, list);
}

object *object_new_parse(symbol *name_space, symbol *class_name, const char *text)
{
    owned_atoms list;
    atoms_parsed(list, text);
    return new_from(name_space, class_name, list);
}

object *object_new_binbuf(symbol *name_space, symbol *class_name, binbuf *b)
{
    owned_atoms list;
    atoms_of_binbuf(list, b);
    return new_from(name_space, class_name, list);
}

object *object_new_attrval(symbol *name_space, symbol *class_name, symbol *source_name, void *source)
{
    owned_atoms list;
    atoms_of_attr(list, source, source_name);
    return new_from(name_space, class_name, list);
}

object *object_new_objval(symbol *name_space, symbol *class_name, void *source)
{
    owned_atoms list;
    atoms_of_objval(list, source);
    return new_from(name_space, class_name, list);
}

object *object_new_format(symbol *name_space, symbol *class_name, const char *format, ...)
{
    owned_atoms list;
    va_list args;
    va_start(args, format);
    atoms_formatted(list, format, args);
    va_end(args);
    return new_from(name_space, class_name, list);
}

// Giving one object an attribute of its own whose first value is built
// from a format and its arguments, in one call.
long object_addattr_format(void *x, const char *name, symbol *type, long flags, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    auto *attr = static_cast<object *>(attribute_new_format_valist(name, type, flags, format, args));
    va_end(args);
    if (!attr)
        return -1;
    // An attribute the object did not take would be lost.
    const long err = object_addattr(x, attr);
    if (err != 0)
        freeobject(attr);
    return err;
}
