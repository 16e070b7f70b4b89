// jpatcher_newinstance.h: the old-form box messages ("newex", "toggle", "user" and their kin) through
// which a patcher of the older text form makes its boxes, and which scripts still send.
#pragma once

#include "patcher/model/jpatcher.h"
#include "vorl/class.h"

namespace vorl::patcher {

// Keeps the "#P" binding and the default path that preparing old-form arguments changes, and puts
// both back when the scope ends.
class OldFormScope {
public:
    OldFormScope();
    ~OldFormScope();
    OldFormScope(const OldFormScope &) = delete;
    OldFormScope &operator=(const OldFormScope &) = delete;

private:
    void *patcher_;
    short path_;
};

}  // namespace vorl::patcher

// Prepares the arguments of an old-form box message: *s becomes the selector to make (a class's own
// name, "comment" for "user com", "fpic" for "vpicture") and *argv_out a new array the caller frees
// with sysmem_freeptr, starting with the patcher or, for a class made from its box dictionary alone,
// with a new dictionary the caller frees ("#P" is lent to it). Binds "#P" to the patcher and the
// default path to the patcher's; the caller restores both (OldFormScope). 0, or -1 when nothing may be made.
long jpatcher_newinstance_prepareargs(_jpatcher *p, symbol **s, long argc, atom *argv, long *argc_out, atom **argv_out);
// Makes the box of an old-form message, or a placeholder 100 x 20 at the message's x y when its class
// makes nothing; the box is the patcher's last made box. Null when nothing may be made.
t_jbox *jpatcher_newinstance(_jpatcher *p, symbol *s, long argc, atom *argv);
// The fifteen old-form box messages, registered on the patcher class.
void jpatcher_registerinternals(vorlclass *c);
// The font of an old-form box: with no font recorded for the patcher the name is the font table's for
// the box's font number, and that number is the answer; otherwise the size (when asked) is the table's
// for the recorded size code, the name the recorded one unless its number is 0 or -100 (then the
// table's, or the recorded name when the table's is empty), and the answer 0.
long jpatcher_getboxfont(_jpatcher *p, short number, double *size, symbol **name);
// Fills a box dictionary (which carries the patcher under "#P") from old-form box arguments: x, y,
// width, a font word (size code in the low 16 bits, font number above), then the box text. 0.
long jnewobj_stdargs(_dictionary *d, symbol *s, long argc, atom *argv);
