// key_commands.h: the key commands of each context ("patcher", ...), defined by the global object's
// "definecommand" messages at start-up and read by the views when a key is typed or the key-command
// menu opens. An entry is an atom record: [0] the number of arguments after the message, [1] a free
// slot (0), [2] the message, then its arguments, then two spare atoms the caller may fill (a point).
#pragma once

#include "vorl/atom.h"

namespace vorl::desktop::menus {

// Defines key k of context c to send message m with the arguments (replacing an earlier definition);
// for "insertobj" the class named by the first argument is remembered as inserted by k.
void keycommand_define(symbol *key, symbol *context, symbol *message, long argc, const atom *argv);
// The entry of the key in the context (its atoms), or null.
atom *keycommand_lookup(symbol *context, symbol *key);
// Instructions of a defined key: stored only for an existing definition; null when none.
void keycommand_setinstructions(symbol *context, symbol *key, symbol *text);
symbol *keycommand_instructions(symbol *context, symbol *key);
// Forgets every definition (between tests).
void keycommands_clear();

}  // namespace vorl::desktop::menus

// The listed key commands of the context for patchers of the class namespace, ordered by key ignoring
// case: two new arrays (freed with sysmem_freeptr) of the keys and their instructions (empty when
// none); a count of 0 and no arrays for an unknown context or none listed.
void interface_getkeycommands(symbol *name_space, symbol *context, long *count, symbol ***keys,
                              symbol ***instructions);
// Whether an entry applies in a patcher of the namespace: menus and zoom keys always, everything in
// "box", an object insertion when its class exists in the namespace.
long interface_keycommand_enabled(const atom *entry, symbol *name_space);
// The key that inserts the class, or null.
symbol *interface_lookupinsertobj(symbol *class_name);
