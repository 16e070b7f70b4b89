/* localize.h: interface texts in the language the user chose. Every lookup goes through one translation
   map, filled at start-up from the chosen translation's tables; with no translation chosen (or none
   found) a text is answered unchanged. The labels of interface elements of some classes come from
   "vorlelements.json".
   Implemented by the prefs layer. */
#ifndef VORL_LOCALIZE_H
#define VORL_LOCALIZE_H

#include <stddef.h>

#include "vorl/base.h"
#include "vorl/symbol.h"

VORL_BEGIN_C

/* The translated text, or the text itself (null for null). */
const char *str_tr(const char *text);
/* The translated symbol, or the symbol itself; null for null. */
symbol *symbol_tr(symbol *s);
/* Formats into the buffer of that size (the result is cut to fit and always ends in a zero byte) with
   the translated format when the map holds one whose conversions are those of the format, in order and
   type, else with the format itself; answers the length the whole result needs, as vsnprintf does. */
long sprintf_tr(char *buffer, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

/* The element's translated label from "vorlelements.json" in *text: 0; when the class or the id is not
   in the table or the label is missing, the id's own text and -1. */
long localize_lookupstring(symbol *class_name, symbol *id, symbol **text);

/* The folder holding the interface file: the current translation's "interfaces" folder when it holds a
   file of that name (0), otherwise the application's "interfaces" folder and that lookup's result. */
long translation_getinterfacepath(const char *name, short *path);

VORL_END_C

#endif
