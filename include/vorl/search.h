/* search.h: the search language and the collections, for externals and the web pages' host code. A
   search text holds plain words, keyword:value terms (kind, package, name, filename, tag, tags, text,
   path, location, before, after, collection, factory, lastadded), double-quoted values, parentheses
   and the operators AND, OR and NOT, as in kind:audio NOT tag:old drum. Collections are named sets of
   files (file lists), saved searches (queries) and containers of collections, kept in ".vorlcoll" files.
   Dictionaries handed in are filled, not replaced.
   Implemented by the database layer. */
#ifndef VORL_SEARCH_H
#define VORL_SEARCH_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct _atomarray _atomarray;
typedef struct _dictionary _dictionary;
typedef struct t_collectionlist t_collectionlist;

/* Runs a search on the file database: the dictionary gets "sqlresult" (an array of one dictionary per
   file, column name to text), "optimized" (the search text normalised) and "elements" (the terms by
   keyword, "other" for plain words). 0, or -1 when the text gives no condition or the query fails. */
long unibrowser_search_dosearch(const char *text, _dictionary *d);

/* Reads a list file (a dictionary whose "collections" is an array of collections): 0 with a new list
   freed with object_free, or -1 with none. */
long collectionlist_read(const char *file, short folder, t_collectionlist **out);
/* The user's collection of that name: deleted, or renamed (its file written under the new name, then
   the old one deleted): 0, or -1 when the collections folder or the collection is missing. */
long collection_deletenamed(symbol *name);
long collection_renamenamed(symbol *oldname, symbol *newname);
/* Writes every query and file-list collection of a list dictionary into the user's collections folder:
   0, or -1 without a dictionary or a list. */
long collection_updatefromdictionary(_dictionary *d);
/* Appends the names of the collections of the places the flags name (1 the user's, 2 the application's,
   4 the packages'), in this order, to the array as symbols: 0, or -1 when none was found. */
long collection_getallnames(_atomarray *array, long flags);
/* Fills the dictionary with all collections for the browser page: "factory", "collections" (the
   user's) and "packages" (one container per package). Answers -1. */
long unibrowser_search_collection_getall(_dictionary *d);

VORL_END_C

#endif
