// favoritesave.h: "favoritesave" (in "nobox"), the owner of one save of a patcher view's selection as a
// snippet. It is handed to the frame's save-by-name strip, answers the strip's questions (the proposed
// name "snippet-<class><serial>", the command, the count, the texts), saves on Return and frees itself
// when the strip is done with it.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::views {
class PatcherFrameComponent;
}

void favoritesave_initclass();

// A save of count items, the first atom of boxes naming the object whose class gives the proposed name
// (neither the view nor the boxes are owned); a frame, when given, shows its save-by-name strip with it.
// Null within a second of a strip's last disappearance, so that the Return that closed it cannot open
// it again at once. Made by name with the same five arguments.
object *favoritesave_new(object *view, vorl::views::PatcherFrameComponent *frame, symbol *command, int64_t count,
                         atom *boxes);
