// modal_editor_window.h: a small window for editing a longer text beside the component it belongs to (a
// box, a table cell): a caption, a multi-line editor and the buttons OK and Cancel. The caller runs its
// modal loop, which answers 1 after OK and 0 after Cancel, and reads the text after OK. While it is
// open it follows its anchor when the anchor's window moves.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class ModalEditorWindow;

// The window's content: it can be dragged by its background to move the window.
class ModalEditorComponent final : public juce::Component,
                                   private juce::Button::Listener,
                                   private juce::TextEditor::Listener {
public:
    ModalEditorComponent(ModalEditorWindow &window, const juce::String &text, const juce::String &caption,
                         bool returnConfirms);

    juce::TextEditor &getEditor() { return editor; }
    juce::TextButton &getOkButton() { return okButton; }
    juce::TextButton &getCancelButton() { return cancelButton; }
    juce::Label &getLabel() { return label; }

    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void resized() override;

private:
    void textEditorReturnKeyPressed(juce::TextEditor &) override;
    void textEditorEscapeKeyPressed(juce::TextEditor &) override;
    void buttonClicked(juce::Button *button) override;

    juce::TextEditor editor;
    juce::TextButton okButton;
    juce::TextButton cancelButton;
    juce::Label label;
    ModalEditorWindow &window;
    juce::Point<int> dragOrigin;
};

class ModalEditorWindow final : public juce::ResizableWindow, private juce::ComponentMovementWatcher {
public:
    static constexpr int defaultWidth = 418;
    static constexpr int defaultHeight = 260;

    // Put on the desktop (not yet shown) 25 pixels right of and below the anchor's top-left, kept inside
    // the user area of the display there. Return confirms when returnConfirms is set, else it starts a
    // new line.
    ModalEditorWindow(juce::Component &anchor, const juce::String &text, const juce::String &caption,
                      bool returnConfirms);
    ~ModalEditorWindow() override;

    // The text as the editor holds it now.
    void getEditorText(juce::String &text) const;
    ModalEditorComponent &getEditorComponent() { return *content; }

    void paint(juce::Graphics &g) override;

private:
    void componentMovedOrResized(bool wasMoved, bool wasResized) override;
    void componentPeerChanged() override {}
    void componentVisibilityChanged() override {}

    juce::Component &anchor;
    ModalEditorComponent *content;
};

// Where the window opens beside an anchor whose top-left is at that screen point.
juce::Rectangle<int> modal_editor_bounds(juce::Point<int> anchorTopLeft);

}  // namespace vorl::views
