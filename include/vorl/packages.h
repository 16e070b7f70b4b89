/* packages.h: the folders that packages contribute, for externals. A package is a folder in one of
   the application's package folders or the user's "Packages"; each kind of content ("help",
   "interfaces", "extras", ...) lies in a sub-folder of the same name. Lists of folders hold path
   identifiers and are freed with object_free; they do not own what they hold.
   Implemented by the database layer. */
#ifndef VORL_PACKAGES_H
#define VORL_PACKAGES_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct _linklist _linklist;
typedef struct _dictionary _dictionary;

/* The folder of the package of that name, else its folder for the current project: 0 when neither. */
short packages_getpackagepath(const char *name);
/* A new list of the folders of that name (each item a path identifier, cast to a pointer): first the
   application's own by the path flag (0 none, a negative one that folder, a positive one the first of
   that name on the search path), then one per enabled package that has one. */
_linklist *packages_createsubpathlist(const char *name, short pathflag);

/* One file of a sub-path list's folders: its name, the name without its suffix, and its folder. */
typedef struct _package_subpath_file {
    symbol *filename;
    symbol *name;
    short path;
} t_package_subpath_file;

/* The files of that suffix (".json") directly in the folders of the sub-path list, keyed by the name
   without the suffix; of two files of one name the first folder's is kept and a warning posted. When
   asked for, *entries is a new dictionary (keys ordered by the first letter of the file name, case
   aside) whose values are t_package_subpath_file blocks it owns, and *pathlist the list's folders as
   packages_createsubpathlist gives them. 0. */
long packages_getsubpathcontents(const char *name, const char *suffix, short pathflag, _linklist **pathlist,
                                 _dictionary **entries);

VORL_END_C

#endif
