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

// The atoms of a message buffer, in order.
std::vector<atom> buffer_atoms(binbuf *b);
// The first atom of the box text when it is a symbol, else null.
symbol *first_word(t_jbox *box);
// Whether the word names a subpatcher ("p" or "patcher").
bool names_subpatcher(symbol *word);

}  // namespace vorl::patcher
