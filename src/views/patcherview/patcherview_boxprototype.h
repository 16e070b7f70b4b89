// patcherview_boxprototype.h: saving a box of a shown patcher as a named prototype of its class, with a
// picture of the box as its preview.
#pragma once

#include "vorl/jpatcher_api.h"

struct _patcherview;

namespace vorl::views {

// "saveboxprototype": asks for the prototype's name (the box's prototype name, else "untitled") and
// writes the box with its picture into its class's prototype folder; the box then carries that name.
// Only where patchers are edited; a folder that cannot be made is reported on the box. 0 when saved,
// else -1 (cancelled, not editing, or not written).
long patcherview_saveboxprototype(_patcherview *x, t_jbox *box);

void declare_patcherview_boxprototype_message(vorlclass *c);

}  // namespace vorl::views
