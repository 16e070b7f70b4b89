// autocompletion.h: the application's completion object. While it exists, boxes whose object offers
// completion (the object box) open the completion popup as they are typed into; the editor makes it,
// the runtime, where nothing is typed, does not.
#pragma once

// Makes the object and binds it to the name "autocompletion" when the application is an editor
// (not the runtime); does nothing when it exists already.
void autocompletion_init();
// Unbinds and frees the object, when there is one.
void autocompletion_free();
