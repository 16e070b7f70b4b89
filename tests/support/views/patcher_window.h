// patcher_window.h: a shown patcher's first view and the window that holds it, for the tests that open
// patchers in windows, and the focus of its canvas under a window manager.
#pragma once

#include <functional>

#include "views/patcherview/patcherview.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/object.h"

namespace vorl::test {

// The patcher's first view; null before "vis".
_patcherview *first_view(object *patcher);
// The window holding the view; null for no view or a view no window holds.
views::VorlTopLevelWindow *window_of(const _patcherview *view);
// Whether the condition held within five seconds, the toolkit's messages handled meanwhile.
bool within_five_seconds(const std::function<bool()> &condition);
// The window manager gives the view's window the display's focus and its canvas takes the toolkit's,
// within five seconds: whether it did.
bool focus_canvas(_patcherview *view);

}  // namespace vorl::test
