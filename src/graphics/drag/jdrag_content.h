// jdrag_content.h: the drags made from outside content, a colour or a text (a URL, or "object:" and an
// object's name), each kept while the same content is dragged.
#pragma once

#include "vorl/jpatcher_api.h"

// The drag of one colour (dynamic mode with a name keys it too); a new drag owns its colour item, a
// kept one only takes the new label. Answers the record's address text.
const char *jdrag_color_tostring(symbol *label, char dynamicmode, symbol *dynamicname, char dynamicon, double red,
                                 double green, double blue, double alpha);
// The drag of a URL, or of an object name after "object:" (role "object"). Answers the address text.
const char *jdrag_url_tostring(const char *text);
