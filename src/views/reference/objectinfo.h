// objectinfo.h: the object-info record ("obc_objectinfo" in "nobox"): one documentation entry (a class,
// message, attribute, argument, related object or document) as the reference sidebar, the help menus
// and the object palette list it: filled from a documentation dictionary, and opened by its kind.
#pragma once

#include <string>

#include "vorl/dictionary.h"
#include "vorl/linklist.h"

struct _objectinfo {
    object ob;
    symbol *name;         // entry name
    symbol *name_space;   // the namespace the entry belongs to, or null
    symbol *kind;         // "object", "message", "attribute", "tutorial", ..., or null
    symbol *digest;       // one-line description, or null
    char marked;          // 1 while the entry passes the current filter
    _dictionary *dictionary;  // the class information the digest was taken from (borrowed), or null
    symbol *displayname;  // shown instead of the name, or null
    symbol *link;         // address of a "url" entry, or null
};

extern "C" {

// Registers the record's class (once).
void objectinfo_initclass(void);
// A new record (freed with object_free) with the name, namespace and kind, everything else empty.
_objectinfo *objectinfo_new(symbol *name, symbol *name_space, symbol *kind);
// Fills the record from the entry dictionary stored under its name in the dictionary: display name,
// digest (not the placeholders "TEXT HERE" and "TEXT_HERE"), a "url" entry's link, a related object's
// package namespace. Nothing changes when the name has no entry dictionary.
void objectinfo_getdocinfo(_objectinfo *x, _dictionary *d);
// One record per entry of each kind of the related documents, kinds and entries in document order,
// in a new list that frees them; null for an empty dictionary.
void objectinfo_getseealsos(_dictionary *seealsos, _linklist **out);
// Opens the entry: a tutorial, vignette or topic with "showdoc", an object's help, a "url" entry's
// address with "launchbrowser", a user-guide page with "showuserguide"; other kinds nothing.
void objectinfo_open(_objectinfo *x);

// 1 when the name is given, the namespace is null or "nolt", and the name begins with "nolt_"; the name
// without those five characters then goes to out (when given). 0 otherwise, out untouched.
long object_classname_isnolt(symbol *name_space, symbol *classname, symbol **out);

}  // extern "C"

namespace vorl::views::reference {

// The file name of a document named in documentation: the name with the suffix, when the name is one
// path component (not empty, no separator, not "." or ".."); empty otherwise, so that a name read from a
// document never leads to a file outside the folders searched.
std::string document_filename(const char *name, const char *suffix);

}  // namespace vorl::views::reference
