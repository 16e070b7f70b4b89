// patchercomponent_extract.h: taking a box out of the cords that pass through it.
#pragma once

#include "vorl/object.h"

namespace vorl::views {

// Whether cords come into the box only at inlet 0 and leave only from outlet 0, at least one each way,
// and every source could connect to every destination.
bool canBoxBeExtracted(object *patcher, object *box);
// Joins every source of the box to every destination, in the incoming cord's colour along both cords'
// corners, then removes the box's cords; inside the caller's transaction.
void extractBox(object *patcher, object *box);

}  // namespace vorl::views
