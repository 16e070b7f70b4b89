// refpage.cpp: the reference lookup, which finds no reference pages.
#include "app/reference/refpage.h"

_dictionary *object_refpage_get_class_info_fromclassname_ex(symbol *, symbol *) { return nullptr; }
