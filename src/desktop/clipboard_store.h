// clipboard_store.h: where the clipboard's text is kept. The application keeps it in the display
// server's CLIPBOARD selection through the toolkit; headless tests put a store of their own in its place
// so that the editor's clipboard code runs without a display.
#pragma once

#include <string>
#include <string_view>

namespace vorl::desktop {

class ClipboardStore {
public:
    virtual ~ClipboardStore() = default;
    // The text the clipboard holds, in UTF-8 (empty when none).
    virtual std::string text() = 0;
    virtual void put(std::string_view text) = 0;
    // A count that grows each time another client takes the clipboard, so that what was read from it
    // before is known to be stale.
    virtual long foreign_changes() = 0;
};

// Installs a store in place of the display server's; null puts that one back. Answers the store it
// replaces (null for the display server's).
ClipboardStore *set_clipboard_store(ClipboardStore *store);

}  // namespace vorl::desktop
