// jnewobj_uiclass.h: an object box whose text names an interface class becomes a box of that class: an
// interface object draws itself and cannot sit inside an object box.
#pragma once

#include <span>

#include "patcher/boxes/jnewobj.h"

struct _dictionary;

namespace vorl::patcher {

// The interface class of the namespace that the word names, whatever its case; null when it names none.
vorlclass *interface_class_named(symbol *name_space, symbol *word);

// Frees the object box and answers the box of the interface class named by the first of the typed atoms,
// made by the patcher from a dictionary of that class, the "@" attributes among the typed atoms, and the
// place, identity and order the object box's dictionary gave; null when the patcher makes none.
t_jbox *jnewobj_become_interface_box(t_jnewobj *x, _dictionary *given, std::span<const atom> typed);

}  // namespace vorl::patcher
