// jpatcher_editlock.h: the edit lock of a patcher tree, the word that lifts it, and abstractions made
// editable in place.
#pragma once

#include "patcher/model/jpatcher.h"

// "noedit": sets the edit lock of the patcher and of every subpatcher below it.
void jpatcher_noedit(_jpatcher *p);
// "allowedit": with the unlock word, clears the edit lock of the patcher and every subpatcher below it;
// any other word does nothing.
void jpatcher_allowedit(_jpatcher *p, symbol *word);
// The unlock word of "allowedit": a setting, "kindly" unless the environment variable
// VORL_ALLOWEDIT_WORD names another when it is first asked for, or set_unlock_word changed it.
namespace vorl::patcher {
symbol *unlock_word();
void set_unlock_word(symbol *word);
}  // namespace vorl::patcher
// "allowmod": marks the nearest patcher loaded from a file, from this one outwards, and its embedded
// subpatchers editable in place; the step that marks a patcher of the walk when it has no file of its own.
void jpatcher_allowmod(_jpatcher *p);
long jpatcher_allowmod_fun(_jpatcher *x, void *);
// The edit-lock messages ("noedit", "allowedit"), registered with the attribute "noedit".
void jpatcher_editlock_addmethods(vorlclass *c);
