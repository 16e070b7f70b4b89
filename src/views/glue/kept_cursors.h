// kept_cursors.h: the toolkit's standard mouse cursors, each made once and kept until the toolkit
// shuts down. The toolkit shares a standard cursor only while some component holds it, so a window
// whose text fields all take the same cursor would otherwise ask the display server to make it
// again at every showing (the cursor font and its theme read anew each time).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

// The cursor of the given standard type, the same cursor the toolkit makes for it (message thread).
const juce::MouseCursor &kept_cursor(juce::MouseCursor::StandardCursorType type);

}  // namespace vorl::views
