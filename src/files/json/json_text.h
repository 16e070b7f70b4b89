// json_text.h: the JSON faces of dictionaries and atom arrays that the file layer adds to their
// classes: text and blobs written by the JSON writer and read back by the JSON reader.
#pragma once

#include <string>

#include "vorl/atomarray.h"
#include "vorl/dictionary.h"

// A new block with the dictionary's JSON text, indented (flags 0 and 2) or, with flag 1, the indented
// text in the headless compressed form; null when no text can be made.
char *dictionary_object_stringify(_dictionary *d, long flags);
// A new block with the indented JSON text and its length: 0, or -1 with null and 0 when no text
// can be made.
vorl_err dictionary_getvaluetext(_dictionary *d, long *length, char **text);
// Compact JSON in a handle the caller takes over: the writer's result, -1 for null arguments.
vorl_err dictionary_serializeblob(_dictionary *d, char ***handle);
// Replaces the dictionary's contents with the parsed text's (size unused: the text ends with a
// zero); the target is unchanged unless the text holds a dictionary. The reader's result.
vorl_err dictionary_deserializeblob(_dictionary *d, long size, const char *text);
// A new dictionary from JSON text, or null when the text holds none.
_dictionary *dictionary_fromjson(const char *text);

// The array as one JSON value in a new block and its length: 0, or -1 with null and 0.
vorl_err atomarray_getvaluetext(_atomarray *x, long *length, char **text);
vorl_err atomarray_serializeblob(_atomarray *x, char ***handle);
// Takes over the atoms of a JSON array ("string" objects become symbols); the reader's result.
vorl_err atomarray_deserializeblob(_atomarray *x, long size, const char *text);

namespace vorl::json {

// Installs the methods above on the classes "dictionary" and "atomarray"; later calls do nothing.
void add_container_methods();

// The writer's text for one value: the dictionary, array or atom, indented or compact; empty when
// no writer can be made (ok false).
std::string write_text(const atom &value, bool indented, bool &ok);

// Parses the text: the result atom and the reader's result.
vorl_err read_text(const char *text, atom &result);

}  // namespace vorl::json
