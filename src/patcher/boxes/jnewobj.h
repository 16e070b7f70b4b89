// jnewobj.h: the object box, class "newobj" (alias "newex"): a plain box whose text names a class and
// its arguments; the object made from the text is held inside it as the box's wrapped object.
#pragma once

#include "vorl/jpatcher_api.h"

struct _dictionary;

// The object box record: the box header, then the fill colour of the box.
struct t_jnewobj {
    t_jbox box;
    t_jrgba bgcolor;
};

// Registers the class once, in "box", with its attributes and messages.
void jnewobj_initclass();
// The class made by jnewobj_initclass; null before.
vorlclass *jnewobj_class();

// The constructor: argv holds the box dictionary (with "#P" the owning patcher); null without one.
void *jnewobj_new(symbol *name, long argc, atom *argv);
void jnewobj_free(t_jnewobj *x);

// The name the box posts under: the first word of the text while no real object is held (the empty
// symbol when the text does not begin with a word), else the class name of the wrapped object.
void jnewobj_postname(t_jnewobj *x, symbol **out);
// The first word of the box text, or the empty symbol.
symbol *jnewobj_firstname(t_jnewobj *x);
// "enter": the text typed into the box's text field is fed to the object when its class takes new text
// in place, else becomes a new box in this one's place (the box is then freed). Refused with an error
// while the debugger holds the box or its object, or when the first word is longer than 1023 bytes.
void jnewobj_enter(t_jnewobj *x);
// The new box's dictionary as jbox_swapme takes it, {"boxes": [{"box": box}], "appversion": ...}; it
// owns the box dictionary, and the caller frees it.
_dictionary *jnewobj_swap_dictionary(_dictionary *box);
// "pupdate": the text as typed (before the patcher's arguments replaced its placeholders) goes back into
// the text field, then "enter".
void jnewobj_pupdate(t_jnewobj *x);
// "updatetextmargins": left and right 4, top and bottom 6 in a patcher with "tallnewobj", else 4.
void jnewobj_updatetextmargins(t_jnewobj *x, object *patcher);
// Writes the wrapped object's state into the box dictionary.
void jnewobj_jsave(t_jnewobj *x, _dictionary *d);
// Appends the box attributes that a box made again from its text keeps.
void jnewobj_appendchangedattrs(t_jnewobj *x, _dictionary *d);
// The help name of this box when it differs from the class of the object (256 bytes at out); nothing
// is written when the first word is the class name, or when a suffix is given and the name with it is
// not on the search path.
void jnewobj_instancehelpname(t_jnewobj *x, object *held, const char *suffix, char *out);

#include <vector>

namespace vorl::patcher {

// A class flag: the object takes text typed into its box in place while the text still begins with its
// class name ("noretype" lets it decline a text).
constexpr long retype_class_flag = 0x80000;

// The atoms of a message buffer, in order.
std::vector<atom> buffer_atoms(binbuf *b);
// The first atom of the box text when it is a symbol, else null.
symbol *first_word(t_jbox *box);
// Whether the word names a subpatcher ("p" or "patcher").
bool names_subpatcher(symbol *word);

}  // namespace vorl::patcher
