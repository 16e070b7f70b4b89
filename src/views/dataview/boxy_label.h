// boxy_label.h: the label of the table's text cell. It shows the cell text, opens an in-place editor
// on double click and, for number cells, turns a vertical drag into new values whose step is the
// place of the digit under the pointer, with the cursor hidden and the pointer kept on the screen. It
// passes clicks, context clicks and held presses on to its cell.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/windows/vorl_lookandfeel.h"

namespace vorl::views {

class DataTableComponent;

class BoxyLabelLookAndFeel final : public VorlLookAndFeel {
public:
    void drawLabel(juce::Graphics &g, juce::Label &label) override;
};

// Refuses the characters of its string.
class DisallowedCharactersInputFilter final : public juce::TextEditor::InputFilter {
public:
    explicit DisallowedCharactersInputFilter(juce::String disallowed) : characters(std::move(disallowed)) {}
    juce::String filterNewText(juce::TextEditor &editor, const juce::String &input) override;

private:
    juce::String characters;
};

class BoxyLabel final : public juce::Label, private juce::Timer {
public:
    BoxyLabel(const juce::String &name, const juce::String &text, DataTableComponent *ownerCell,
              juce::Label::Listener *listener);
    ~BoxyLabel() override;

    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void inputAttemptWhenModal() override;
    void mouseDoubleClick(const juce::MouseEvent &e) override;
    // Edits only an enabled label of an editable cell; the owner view records the cell being edited while
    // the editor is open.
    void showEditor();
    void hideEditor(bool discard);
    juce::TextEditor *createEditorComponent() override;
    void editorShown(juce::TextEditor *editor) override;
    void editorAboutToBeHidden(juce::TextEditor *editor) override;
    void textWasEdited() override;

    void beginDrag(const juce::MouseEvent &e);
    void endDrag();
    void determineIncrement(const juce::MouseEvent &e);

    bool isNumber = false;
    bool isFloat = false;
    bool isDragging() const { return dragging; }
    double getIncrement() const { return increment; }

private:
    void timerCallback() override;
    bool cellEditable() const;
    // The first atom of the cell's value as a number; 0 without a value.
    double readValue() const;

    DataTableComponent *ownerCell;
    juce::Label::Listener *listener;
    DataTableComponent *tableCell;
    bool dragging = false;
    juce::Point<int> mouseDownScreenPosition;
    bool released = true;
    int lastScreenY = 0;
    int intValue = 0;
    double floatValue = 0;
    double increment = 0.01;
    juce::MouseCursor savedCursor;
    BoxyLabelLookAndFeel lookAndFeel;
};

}  // namespace vorl::views
