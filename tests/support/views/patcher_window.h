// patcher_window.h: a shown patcher's first view and the window that holds it, for the tests that open
// patchers in windows.
#pragma once

#include "views/patcherview/patcherview.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/object.h"

namespace vorl::test {

// The patcher's first view; null before "vis".
_patcherview *first_view(object *patcher);
// The window holding the view; null for no view or a view no window holds.
views::VorlTopLevelWindow *window_of(const _patcherview *view);

}  // namespace vorl::test
