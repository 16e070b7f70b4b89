// registration_internal.h: what the registration files share: the reference loader's queue, the
// external suffix and comparing names ignoring case.
#pragma once

#include "vorl/class.h"
#include "vorl/symbol.h"

// Queues a box class's name for its reference information (editor targets only), making the loader
// on first use.
void class_ref_loader_enqueue(symbol *class_name);

// Records a box class's style attributes under "stylenames" in its extra table, its first attribute
// whose style names a file under "file", and gives colour attributes their dynamic colours.
void class_collect_styles(vorlclass *c);

namespace vorl {

// The largest class or file name the lookups copy, its terminating zero included.
inline constexpr size_t class_name_capacity = 512;

// Copies name (at most 511 characters) into out without the suffix of external bundles; false when
// it has none.
bool strip_external_suffix(const char *name, char (&out)[class_name_capacity]);

// Compares two texts byte by byte with ASCII letters folded to small ones: below, at or above 0.
int casefree_compare(const char *a, const char *b);

}  // namespace vorl
