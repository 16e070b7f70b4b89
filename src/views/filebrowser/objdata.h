// objdata.h: the object data: the catalogue of object classes from the interface file
// "obj-qlookup.json" and the packages' files of that name, the categories it sorts the objects into,
// the badges shown beside category names, and the catalogue filtered by a caller's test into groups.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/symbol.h"

extern "C" {

// Builds the catalogue again from the "interfaces" folder's file, adding the entries of the packages'
// files that it lacks, then sorts every entry into its categories: 0, or -1 when the main file is
// missing or unreadable (then there is no catalogue).
long objdata_init(void);
// 1 when the category exists and holds the object, else 0.
long objdata_ismemberofcategory(symbol *object_name, symbol *category);
// The badge stored for the category, or null.
symbol *objdata_getcategorybadge(symbol *category);
void objdata_setcategorybadge(symbol *category, symbol *badge);
// Puts an object of the catalogue into an existing category (once), and names the category in its
// palette's categories when it has some; anything else does nothing.
void objdata_addobjecttocategory(symbol *object_name, symbol *category);

// A category group: its name and its members, entry dictionaries in name order without regard to case.
typedef struct objdata_category {
    symbol *name;
    _linklist *members;
} objdata_category;

// The caller's test: (data, name, digest or null, entry flags, kind: "object" for catalogue entries),
// non-zero to keep the entry.
typedef long (*objdata_test_fn)(void *data, symbol *name, symbol *digest, long flags, symbol *kind);
// The category groups of the catalogue entries the test keeps (and, with the flag 4, of the names the
// n query-kind items answer, grouped under each item's label): a new table from category name to group,
// which the caller frees with objdata_freefilter. Null without a catalogue.
_hashtab *objdata_performfilter(objdata_test_fn test, void *data, long flags, long n, object **items);
void objdata_freefilter(_hashtab *groups);
// The display order of groups, as a list comparison (non-zero when a goes first): "Basic" first, then
// by name byte by byte, equal names counting as ordered.
long objdata_categoryname_sort(void *a, void *b);

}  // extern "C"

namespace vorl::views {

// The catalogue entry of the object, or null.
_dictionary *objdata_entry(symbol *object_name);

}  // namespace vorl::views
