// markup_escape.h: text put into markup as itself: "&", "<" and ">" written as numeric character
// references, so that a name can never open a tag or an entity of the markup it is shown in.
#pragma once

#include "vorl/class.h"

// A new block (freed by the caller with sysmem_freeptr) of the text escaped; an empty one for null.
void markup_escapedtext_util(const char *text, char **copy);
// Gives a markup box class (its stand-in) the message "escapedtext" (text, out new text) when it lacks it.
void markup_addescapedtext(vorlclass *c);
