// method_table.h: a class's table of method objects, through which the attributes of its methods
// are read.
#pragma once

#include "vorl/class.h"
#include "vorl/hashtab.h"

// The class's table of method objects ("methods" in its extra table). When missing it is made from
// the method list, so that it holds every method the list holds; null while the containers are not
// up or when it cannot be made.
_hashtab *class_methods_table(vorlclass *c);
