/* fileusage.h: reporting the files an object uses. A collector (a dependency list, a project) hands an
   object a message buffer through its "fileusage" message; the object writes one message per file into
   it with these functions, each beginning with the symbol "#CX" and the message's name, and the
   collector evaluates the buffer with "#CX" bound to itself. The application-builder hooks exist for
   externals and do nothing.
   Implemented by the files layer. */
#ifndef VORL_FILEUSAGE_H
#define VORL_FILEUSAGE_H

#include "vorl/atomarray.h"
#include "vorl/binbuf.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A file: with a folder, only the name's last component is kept; with path 0 the name is looked for on
   the search path, whose folder (0 when it is not found) the message carries. "addfile". */
void fileusage_addfile(void *buffer, long flags, const char *name, short path);
void fileusage_addfilename(void *buffer, long flags, const char *name);
void fileusage_addpathname(void *buffer, long flags, const char *pathname);
void fileusage_copyfolder(void *buffer, const char *name, long flags);
void fileusage_makefolder(void *buffer, const char *name);
void fileusage_addfolder(void *buffer, short path, long flags);
/* A package, reported only when it is known: the package table's "vol" for it must not be 0, or, when
   the table gives none, the project must give the package a folder. The key is the name followed by
   "_" and each item of the list (the empty symbol without a list). "addpackage". */
void fileusage_addpackage(void *buffer, const char *name, struct _atomarray *items);

/* Asks the object (and, for a class with the flag 0x10, the painter of its box) for its files; sets
   *reported (when given) when one of them answered "fileusage". 0. */
long fileutils_fileusage(void *buffer, void *object, void *box, char *reported);

void appbuilder_register(const char *name, void *fn);
void appbuilder_keyword(const char *keyword, void *fn);

#ifdef __cplusplus
}
#endif

#endif
