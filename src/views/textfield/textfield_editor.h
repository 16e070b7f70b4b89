// textfield_editor.h: the toolkit text editor that a text field opens while its text is edited. Its
// keys pass the holder's filter; Return and Tab end the edit unless the field wants them as text
// (Shift swaps Return's meaning, except in a new-object box, where both end it); every change of the
// text is reported to the field at once.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class TextfieldComponent;

class TextfieldTextEditor final : public juce::TextEditor {
public:
    explicit TextfieldTextEditor(TextfieldComponent &field);

    // May end the edit, which deletes this editor: nothing of it is touched after that.
    bool keyPressed(const juce::KeyPress &key) override;
    void insertTextAtCaret(const juce::String &text) override;
    void mouseDown(const juce::MouseEvent &e) override;

    // The letters and digits around index, the word a press there falls on.
    static juce::String getWordAtIndex(const juce::String &text, int index);

private:
    TextfieldComponent &field;
};

}  // namespace vorl::views
