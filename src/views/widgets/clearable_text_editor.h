// clearable_text_editor.h: the application's search field: a rounded text field with an optional
// magnifying glass at the left and an optional clear button at the right that empties it; its editor
// can be made to take the keyboard focus only when clicked.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace vorl::views {

// Told of nothing by the field itself; the find bar answers it for its users' sake.
class ClearableTextEditorListener {
public:
    virtual ~ClearableTextEditorListener() = default;
};

// An editor that does not want the keyboard focus until it is clicked, and gives the wish up again when
// it loses the focus, so that tabbing and opening windows pass it by.
class UnfocusedTextEditor : public juce::TextEditor {
public:
    UnfocusedTextEditor();
    void mouseDown(const juce::MouseEvent &e) override;
    void focusLost(FocusChangeType cause) override;
};

class ClearableTextEditor : public juce::Component, public juce::TextEditor::Listener {
public:
    explicit ClearableTextEditor(bool unfocused);
    ~ClearableTextEditor() override;

    juce::TextEditor *getEditor() const { return editor.get(); }

    void setTextColour(juce::Colour colour);
    void setEmptyTextColour(juce::Colour colour);
    void setEmptyText(const juce::String &text);
    void setHighlightBackgroundColour(juce::Colour colour);
    void setBackgroundColour(juce::Colour colour) { backgroundColour = colour; }
    void setMagnifyingGlassColour(juce::Colour colour) { magnifyingGlassColour = colour; }
    void setHasMagnifyingGlass(bool has) { hasMagnifyingGlass = has; }
    void setHasClearButton(bool has);
    // One listener at a time: a later call replaces the earlier one.
    void addClearableTextEditorListener(ClearableTextEditorListener *l) { listener = l; }

    void resized() override;
    void paint(juce::Graphics &g) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void focusOfChildComponentChanged(FocusChangeType) override { repaint(); }
    void textEditorTextChanged(juce::TextEditor &) override;

private:
    // The square of the clear button, which takes presses: 12 px high, centred, 6 px from the right.
    bool inClearButton(juce::Point<int> p) const;

    std::unique_ptr<juce::TextEditor> editor;
    ClearableTextEditorListener *listener = nullptr;
    bool hasClearButton = false;
    bool hasText = false;
    bool hasMagnifyingGlass = false;
    juce::Colour backgroundColour{juce::Colours::white};
    juce::Colour magnifyingGlassColour;
    juce::Colour emptyTextColour{juce::Colours::black.brighter(0.75f)};
    juce::Colour highlightColour;
    bool clearPressed = false;
    juce::String emptyText;
};

// The system font at the size, plain or bold.
juce::Font system_font(float size, int style = juce::Font::plain);

}  // namespace vorl::views
