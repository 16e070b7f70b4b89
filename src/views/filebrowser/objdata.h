// objdata.h: the object data: the catalogue of object classes from the interface file
// "obj-qlookup.json" and the packages' files of that name, the categories it sorts the objects into,
// and the badges shown beside category names.
#pragma once

#include "vorl/dictionary.h"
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

}  // extern "C"

namespace vorl::views {

// The catalogue entry of the object, or null.
_dictionary *objdata_entry(symbol *object_name);

}  // namespace vorl::views
