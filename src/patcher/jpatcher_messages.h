// jpatcher_messages.h: the patcher's messages that lock and unlock editing, make abstractions editable,
// move and size boxes together, and turn the old form's box arguments into a box dictionary.
#pragma once

#include "patcher/jpatcher.h"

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
// subpatchers editable in place.
void jpatcher_allowmod(_jpatcher *p);
// "moveboxes" and "sizeboxes" rectangle-name dx dy box...: move (or size) each named box's rectangle of
// that name; moving the patching rectangles moves the cords' midpoints with the boxes. Fewer than four
// arguments: -1. Moving answers what setting the last rectangle answered; sizing answers 0.
long jpatcher_moveboxes(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_sizeboxes(_jpatcher *p, symbol *s, long argc, atom *argv);
// "snaptogrid_notify": announces "snaptogrid" to the views.
void jpatcher_snaptogrid_notify(_jpatcher *p);

// The font of an old-form box: with no font recorded for the patcher the name is the font table's for
// the box's font number, and that number is the answer; otherwise the size (when asked) is the table's
// for the recorded size code, the name the recorded one unless its number is 0 or -100 (then the
// table's, or the recorded name when the table's is empty), and the answer 0.
long jpatcher_getboxfont(_jpatcher *p, short number, double *size, symbol **name);
// Fills a box dictionary (which carries the patcher under "#P") from old-form box arguments: x, y,
// width, a font word (size code in the low 16 bits, font number above), then the box text. 0.
long jnewobj_stdargs(_dictionary *d, symbol *s, long argc, atom *argv);
