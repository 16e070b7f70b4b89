// attr_value_sources.cpp: the lists of atoms that attributes are set from or made with when the value
// comes as text, a message buffer, another object's attribute or value, or a format.
#include "kernel/attr/attr_internal.h"
#include "vorl/atomformat.h"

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
