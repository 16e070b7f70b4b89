// dictionary_arguments.h: dictionaries and attribute arguments: a dictionary made from the "@key
// value" text of a box, and placeholders in a dictionary's values replaced by a patcher's arguments.
#pragma once

#include <cstdarg>

#include "vorl/dictionary.h"

// A dictionary from attribute-argument text: the values after each "@key" stored under key; empty
// when the text yields nothing. The printf form formats into 4096 bytes first.
_dictionary *dictionary_fromtext(const char *text);
_dictionary *dictionary_vsprintf(const char *format, va_list args);
// Replaces the placeholders of prefix in the value under the key by the arguments, in place (a
// "string" object by a new one). 1 when a replaced text differs from the old one (or the old atom
// was not text); then, when both are given, the old atoms are handed out as a new block the caller
// frees, "string" objects shown as symbols. 0, with null and 0 handed out, when nothing changed.
long dictionary_replaceargs(_dictionary *d, symbol *key, long argc, atom *argv, char prefix, char keepmissing,
                            long *oldcount, atom **oldatoms);
