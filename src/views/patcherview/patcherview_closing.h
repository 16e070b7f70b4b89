// patcherview_closing.h: closing a patcher view, and the questions its window asks before it closes.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// "okclose": the owner's answer when it has one and answers non-zero; else 0 for the patcher's only
// window view and 3 when it has another. The answer is also stored in *result.
long patcherview_okclose(_patcherview *x, char *text, short *result);
// "forbidclose": ends text editing; for the patcher's only view, what the patcher answers.
void *patcherview_forbidclose(_patcherview *x);
// "close_canceled": the patcher's boxes hear that the close did not happen.
void patcherview_close_canceled(_patcherview *x);
// "close": the only view of a patcher that stands alone frees the patcher with it; any other view
// hides and goes alone.
void patcherview_close(_patcherview *x);
// "hidewindow": a visible view hides when it is its patcher's only view, and goes otherwise.
void patcherview_hidewindow(_patcherview *x);

}  // namespace vorl::views
