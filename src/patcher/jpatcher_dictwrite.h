// jpatcher_dictwrite.h: pieces patcher dictionaries are assembled from ("classnamespace") and the
// sort orders that make a saved patcher independent of the order in which
// its boxes and cords were made.
#pragma once

#include "patcher/jpatcher.h"

// The text order of the key sorts: byte by byte as signed 8-bit values, a prefix before the longer
// text. Negative, 0 or positive as a comes before, equals or comes after b.
long jpatcher_string_cmpfn(const char *a, const char *b);

// Sorts the array under "boxes" or "lines" of the dictionary's "patcher": the keys inside each entry
// are put in text order (subpatchers sorted first, recursively) and, for "lines" only, the entries in
// cord order (source id, destination id, outlet descending, inlet descending). -1 for another key.
long jpatcher_sortnameddictionary(_dictionary *d, symbol *key);
// Both sorts, "boxes" then "lines". 0, or -1 without a dictionary.
long jpatcher_sortdictionary(_dictionary *d);

// The application-wide switch for sorting patcher dictionaries as they are saved (off at start).
void jpatcher_setsortdictonsave(long on);
long jpatcher_getsortdictonsave();

// Adds "classnamespace" with the patcher's class namespace ("box" when it has none).
void jpatcher_appendclassnamespacetodictionary(_jpatcher *p, _dictionary *d);
