// object_attr_setfrom.cpp: setting an object's attribute, or making an object, from a value source
// other than atoms: text, a message buffer, another object's attribute or value, or a format. Each
// builds a list of atoms for the one call and frees it after.
#include <cstdarg>

#include "kernel/attr/attr_internal.h"
#include "vorl/object.h"

namespace {

using namespace vorl::attr;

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
