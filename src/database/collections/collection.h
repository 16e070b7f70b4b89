// collection.h: named sets of files the browser keeps: a fixed list of file names, a saved search run
// again whenever the collection is shown, or a container of further collections. The user's are one
// ".vorlcoll" file each in the "collections" folder of the user's folder; packages have such folders
// too, and the application's own are in one list file, "factory_content.json" of its "interfaces"
// folder (the exported operations are in vorl/search.h). Inside a container a collection is named by its full name,
// "container/name". The collection manager, bound to "##collectionmanager##", tells its clients "modified" and "delete"
// with the name whenever a collection file is written or deleted. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/search.h"

typedef struct _atomarray _atomarray;
typedef struct _dictionary _dictionary;
typedef struct _linklist _linklist;

enum : long { COLLECTION_TYPE_CONTAINER = 1, COLLECTION_TYPE_FILELIST = 2, COLLECTION_TYPE_QUERY = 4 };
// Where collections are looked for.
enum : long { COLLECTION_FLAGS_USER = 1, COLLECTION_FLAGS_FACTORY = 2, COLLECTION_FLAGS_PACKAGES = 4 };

// An object of the class "collection" ("nobox"): its name, never empty; its contents, single atoms each
// in a block of its own (string objects and, in containers, nested collections owned), none when made
// without atoms; its type code.
struct t_collection {
    object ob;
    symbol *name;
    _linklist *contents;
    long type;
};

// An object of the class "collectionlist" ("nobox"): the collections it owns, in order.
struct t_collectionlist {
    object ob;
    _linklist *collections;
};

// Registers the three classes, makes the collection manager and binds it; once, at start-up.
void collection_initclass();
object *collection_manager();

// The type's symbol ("container", "filelist", "query", else "unknown") and code (0 for others).
symbol *collection_typesymbol(long type);
long collection_typecode(symbol *type);

// None for a missing or empty name. Plain atoms and string objects are copied; in a container a
// dictionary becomes a nested collection, an empty atom when it is none; other objects are left out.
t_collection *collection_new(symbol *name, long type, long count, const atom *atoms);
// A dictionary with "name" and "contents" ("type" gives the code); none otherwise.
t_collection *collection_fromdictionary(_dictionary *d);
// {"name", "type", "contents"} in the exported form.
_dictionary *collection_todictionary(t_collection *x);
symbol *collection_getname(t_collection *x);
// A new atom array of the contents in the exported form, owning what it holds.
_atomarray *collection_getcontents(t_collection *x);
symbol *collection_gettype(t_collection *x);
// A copy of a query or file-list collection; none for the others.
t_collection *collection_clone(t_collection *x);
_atomarray *collection_linklist_toatomarray(_linklist *contents);

t_collectionlist *collectionlist_new();
// The collections of a list dictionary's "collections" array; none when it has none.
t_collectionlist *collectionlist_fromdictionary(_dictionary *d);
// {"collections": [...]}; none for an empty list.
_dictionary *collectionlist_todictionary(t_collectionlist *x);
long collectionlist_getsize(t_collectionlist *x);
t_collection *collectionlist_getindex(t_collectionlist *x, long index);
// The first top-level collection of the name that is not a container, or a leaf of a container by its
// full name; the list's own, not a copy.
t_collection *collectionlist_getnamed(t_collectionlist *x, symbol *name);
// The list written as JSON: 0, -1 for an empty list.
long collectionlist_write(t_collectionlist *x, const char *file, short folder);
// The full names of containers' leaves and the names of the others, in list order: 0, and a new array.
long collectionlist_getnames(t_collectionlist *x, long *count, symbol ***names);

// The walks of a container by full name: the leaf named so (prefix "" at the top), and every leaf's
// full name.
bool collection_findbyname(t_collection *container, t_collection **out, const std::string &name,
                           const std::string &prefix);
void collection_getnames(t_collection *container, std::vector<symbol *> &names, const std::string &prefix);

// Whether the name can name a collection file: one path component, not beginning with ".".
bool collection_name_is_valid(symbol *name);
// The user's collections folder, found whatever the case of its name; made as "Collections" when asked
// to and missing. 0 when there is none.
short collection_userfolder(bool make);

// Writes a query or file-list collection into its file and tells "modified"; other types write nothing.
// 0, or -1 for a name that cannot name a file.
long collection_write(t_collection *x, short folder);
// A new collection read from the folder (0: the user's) by name, or from a list file of the folder by
// name or full name; none when missing or neither a query nor a file list.
t_collection *collection_getnamedinvol(const char *file, short folder, symbol *name);
// The collection dictionaries of a list file, or of every collection file of the folder (0: the user's).
_atomarray *collection_getatomarrayforvol(const char *file, short folder);
// The names of a list file, or of every collection file of the folder (0: the user's): 0, or -1 when
// there is no such folder.
long collection_getnamesinvol(const char *file, short folder, long *count, symbol ***names);
long collection_dogetallnames(_atomarray *array, const char *file, short folder);
long collection_getall(_atomarray *array, long flags);
// A new copy of the first collection of the name in the places the flags name, or none.
t_collection *collection_findnamed(symbol *name, long flags);
// A new dictionary whose keys are the file names that belong to the collection (value 1).
_dictionary *collection_maketestdictionary(t_collection *x);

// A query collection's search text (its atoms joined by blanks, a word with white space in double
// quotes) and a file list's file names (strings, symbols and numbers as text).
std::string collection_searchtext(t_collection *x);
std::vector<std::string> collection_filenames(t_collection *x);
// Gives the search its condition of "collection:" terms; collection_initclass calls it.
void collection_condition_install();

// The package folders of collections: each folder with its package's name (the name of its parent).
struct collection_package_folder {
    std::string package;
    short folder;
};
std::vector<collection_package_folder> collection_packagefolders();
// The application's "interfaces" folder, which holds the factory file; 0 when there is none.
short collection_factoryfolder();
inline constexpr const char *kCollectionFactoryFile = "factory_content.json";
