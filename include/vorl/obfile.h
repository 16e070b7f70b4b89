/* obfile.h: the file object ("obfile" in "nobox"), through which scripts and externals read and write
   one file at a time: numbers of a chosen byte order, characters, strings, lines with a chosen line
   break and whole texts. Its messages answer through the returned atom (object_method_typed).
   Implemented by the files layer. */
#ifndef VORL_OBFILE_H
#define VORL_OBFILE_H

#include "vorl/object.h"

VORL_BEGIN_C

/* Registers the class "obfile" in "nobox" with its attributes and messages (once). */
void obfile_init(void);
/* A new file object: arguments file name, access ("read", "write", "readwrite") and the types of the
   type list (suffixes ".x" or four-character codes), after which the file is opened as by "open". */
object *obfile_new(symbol *s, long argc, atom *argv);
/* Closes the file when it is open. */
void obfile_free(object *x);

VORL_END_C

#endif
