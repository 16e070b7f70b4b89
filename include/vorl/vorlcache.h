/* vorlcache.h: the application's cache folder, "Cache" in the preferences folder, where it keeps files
   it makes for itself (previews, snapshot icons), and the index "cacheinfo.json" there, which records
   for each cached entry when it was last used and which source file it was made from. Main thread only.
   Implemented by the files layer. */
#ifndef VORL_VORLCACHE_H
#define VORL_VORLCACHE_H

#include "vorl/base.h"

VORL_BEGIN_C

/* The cache folder's path identifier, 0 when it cannot be found or made. */
short vorlcache_getpath(void);
/* 1 when the entry was used before and, given a source file (path identifier not 0), that file still
   has the path name and modification date recorded at the last use; else 0. */
long vorlcache_checkfile(const char *name, short path, const char *filename);
/* Records a use of the entry (and, given one, its source file's path name and date) and writes the
   index. */
void vorlcache_usefile(const char *name, short path, const char *filename);

VORL_END_C

#endif
