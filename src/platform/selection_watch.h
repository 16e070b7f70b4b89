// selection_watch.h: notice of other clients taking the display server's CLIPBOARD selection, which the
// toolkit does not report, so that readings of the clipboard cached by its change number go stale.
#pragma once

namespace vorl::platform {

// How many times the CLIPBOARD selection changed owner since the watch began, which is at the first
// call. 0 without a display or without the XFixes extension. Main thread only.
long clipboard_owner_changes();

}  // namespace vorl::platform
