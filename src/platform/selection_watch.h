// selection_watch.h: the display server's CLIPBOARD selection as the toolkit does not show it: notice of
// other clients taking it, so that readings cached by the clipboard's change number go stale, and its
// text read straight from another owner (the toolkit would answer from its own PRIMARY selection
// instead while it still holds that).
#pragma once

#include <optional>
#include <string>

namespace vorl::platform {

// Records the present owner of the CLIPBOARD selection as our own (called right after we put text).
void clipboard_note_own_owner();
// How many times the CLIPBOARD selection passed to an owner not our own since the watch began, which
// is at the first call of any of these. 0 without a display or without the XFixes extension.
long clipboard_owner_changes();
// The CLIPBOARD text as UTF-8 when another client owns it (empty when it answers nothing within a
// second); none when we own it, nobody does, or there is no display.
std::optional<std::string> clipboard_foreign_text();

}  // namespace vorl::platform
