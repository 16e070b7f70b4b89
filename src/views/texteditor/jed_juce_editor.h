// jed_juce_editor.h: the toolkit implementation behind a text editor window (class "jed_juce_editor" in
// "nobox"): it owns the window ("jwind", made for the text window object) and the view in it, and answers
// the text window object's messages: text, marks, find, clipboard, undo, font, colours and geometry.
#pragma once

#include "vorl/object.h"

namespace vorl::views {
class JedFrameComponent;
}

// Registers the class once.
void jed_juce_editor_initclass();
// A new implementation for the text window object, editing the owner's text (the owner may be null).
object *jed_juce_editor_new(object *textwindow, object *owner);
// The view of an implementation (null for another kind of editor).
vorl::views::JedFrameComponent *jed_juce_editor_frame(object *editor);
