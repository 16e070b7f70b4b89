// jpatcher_class.h: the class "jpatcher" as a whole: its registration, which brings in the messages of
// every part of the patcher layer, and the making and freeing of patchers.
#pragma once

#include "patcher/model/jpatcher.h"

namespace vorl::patcher {
// The "jpatcher" class, made by jpatcher_initclass; null before.
vorlclass *patcher_class();
// The number of patchers in existence (published as "jpatcher_instances").
long patcher_instances();
}  // namespace vorl::patcher

// Registers the class "jpatcher" and the classes made with it, once.
void jpatcher_initclass();
// The patcher attributes, declared on the class in their order, with the edit-lock messages registered
// just before the attribute "noedit".
void jpatcher_addattributes(vorlclass *c);
// The messages of a patcher held in a box: "imbed", "patcher" and "p" (the name), "appendtodictionary".
void jpatcher_embedding_addmethods(vorlclass *c);
// The step of "imbed" over the patcher's boxes: a box that answers "imbed" is sent it with the holder.
long jpatcher_imbedboxes(void *box, void *holder);
// The constructor and destructor of "jpatcher" (reached through object_new in "nobox").
_jpatcher *jpatcher_new(symbol *name, long argc, atom *argv);
void jpatcher_free(_jpatcher *p);
// Ends a patcher's description: "#P" and "#B" name again what they named before the patcher was made
// (the patcher forgets both), importing ends, the old-form font number is reset, the patcher is queued
// for its load bangs and becomes the newest object. At the end of making it, or on the old form's "pop".
void jpatcher_enddescription(_jpatcher *p);
