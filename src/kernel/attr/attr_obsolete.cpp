// attr_obsolete.cpp: accessors and a method for attributes and messages that classes still accept but
// that no longer do anything: reading gives an empty value, writing stores nothing.
#include "vorl/attribute.h"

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
