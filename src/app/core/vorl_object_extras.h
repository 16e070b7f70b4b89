// vorl_object_extras.h: the Extras, Examples, Templates, preference-editor and clippings menus of the
// global object, and what other code asks of them.
#pragma once

#include "app/core/vorl_object.h"

// Adds the menus' fillers and the commands that open their items to the class.
void vorl_add_extras_messages(vorlclass *c);
// Opens an Extras document once (an open one's window is reused), shows it, and keeps its first view
// out of the window list.
void extras_openfile(const char *name, short path);
// Opens the Extras item of that name, looked for in the Extras menu, then in the packages' Extras.
void extras_fromname(symbol *name);
// The interface language (the preference "translation"), "English (en)" when none is chosen.
symbol *vorl_translation();
// The type of a snippet file (the string "type" of "snippetinfo" in its "patcher"), the empty symbol
// when it cannot be read or lacks one.
symbol *vorl_snippet_type(const char *name, short path);
