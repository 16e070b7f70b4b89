/* jsonreader.h: the JSON reader (class "jsonreader" in "nobox"), which turns JSON text into a
   dictionary (an object), an atom array (an array) and atoms (scalars), and the helpers kept beside
   it. A caller makes a reader, parses, asks for the error text when the result is not 0, takes over
   the object in the result atom, and frees the reader. An empty or unfinished text is no error: the
   result is 0 and the result atom has the type AT_NONE.
   Implemented by the files layer. */
#ifndef VORL_JSONREADER_H
#define VORL_JSONREADER_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _jsonreader t_jsonreader;

void jsonreader_initclass(void);
t_jsonreader *jsonreader_new(void);
/* The text ends with a zero byte. -1 for null arguments. */
vorl_err jsonreader_parse(t_jsonreader *x, const char *text, atom *result);
/* 0 on success, -1 on a syntax error or when memory runs out (nothing built is kept). */
vorl_err jsonreader_parse_len(t_jsonreader *x, const char *text, long length, atom *result);
/* The report of the last parse, "%s: line=%ld, char=%ld, text='...%s'", in at most 256 bytes
   ("error: none" after a success); text is the text parsed. Answers 0. */
vorl_err jsonreader_errorstring(t_jsonreader *x, const char *text, char *buffer);

/* The end of the object that text begins with: a pointer just past its closing brace, or null. */
const char *json_skipobject(const char *text);
/* The object's method for the selector, or null when it has none. */
method my_object_getmethod(void *x, symbol *selector);
/* The atom's object when it is a valid object of that class, else null; reports nothing. */
object *atom_getobjclass(const atom *a, symbol *class_name);

VORL_END_C

#endif
