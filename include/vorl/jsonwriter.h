/* jsonwriter.h: the JSON writer (class "jsonwriter" in "nobox"), which writes dictionaries, atom
   arrays and atoms as JSON text: tab-indented with the layout every JSON file of the system has, or
   compact. The layout is the writer's long attribute "format": 1 (the default) indents, 0 is compact
   (object_attr_setlong(writer, gensym("format"), 0)). The output is a memory handle the writer owns
   unless it is detached.
   Implemented by the files layer. */
#ifndef VORL_JSONWRITER_H
#define VORL_JSONWRITER_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct _jsonwriter t_jsonwriter;

void jsonwriter_initclass(void);
t_jsonwriter *jsonwriter_new(void);
vorl_err jsonwriter_writedictionary(t_jsonwriter *x, object *dictionary);
vorl_err jsonwriter_writeatomarray(t_jsonwriter *x, object *array);
/* 0, or -1 for atoms JSON has no form for (written as text or null). */
vorl_err jsonwriter_writeatom(t_jsonwriter *x, const atom *a);
/* The output handle, trimmed to the text and its zero; still the writer's unless detached. */
vorl_err jsonwriter_getoutput(t_jsonwriter *x, char ***handle);
/* Non-zero: the output outlives the writer and belongs to the caller. */
void jsonwriter_detachoutput(t_jsonwriter *x, long detach);

/* Posts the dictionary's indented JSON text to the console. */
void postdictionary(object *dictionary);

VORL_END_C

#endif
