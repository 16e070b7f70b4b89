// textfield_editor.h: the toolkit text editor that a text field opens while its text is edited. Its
// keys pass the holder's filter; Return and Tab end the edit unless the field wants them as text
// (Shift swaps Return's meaning, except in a new-object box, where both end it); every change of the
// text is reported to the field at once. Text the system's input methods insert while a key is handled
// is typed as keys.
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
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    // The box's tip, as the field shows it.
    juce::String getTooltip() override;

    // The letters and digits around index, the word a press there falls on.
    static juce::String getWordAtIndex(const juce::String &text, int index);
    // The key press that types the character: its upper case as the key code (Tab, Return and the
    // space bar for those characters), the character itself as the text.
    static juce::KeyPress keyPressForCharacter(juce::juce_wchar c);

private:
    TextfieldComponent &field;
    // Above 0 while this editor's own key handling runs.
    int keyDepth = 0;
};

}  // namespace vorl::views
