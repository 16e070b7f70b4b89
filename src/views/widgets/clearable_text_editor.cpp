// clearable_text_editor.cpp: the search field's layout, drawing and clear button, and the editor that
// takes the focus only when clicked.
#include "views/widgets/clearable_text_editor.h"

#include <algorithm>

#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Wraps a JUCE text editor in a rounded field with an optional magnifying glass and clear button.
// The field paints everything around the text itself and leaves strips at the sides free of the
// editor, so that clicks on the button reach the field. As listener of the editor it tracks
// whether there is text, which decides whether the button is drawn. A variant of the editor
// refuses the keyboard focus until it is clicked, and again once it has lost it.
juce::Font system_font(float size, int style)
{
    symbol *name = systemfontsym();
    return juce::Font(name ? juce::String::fromUTF8(name->name) : juce::String(), size, style);
}

UnfocusedTextEditor::UnfocusedTextEditor() { setWantsKeyboardFocus(false); }

// The editor must want the focus before it grabs it, since JUCE does not give the focus to a
// component that does not want it.
void UnfocusedTextEditor::mouseDown(const juce::MouseEvent &e)
{
    if (!hasKeyboardFocus(false)) {
        setWantsKeyboardFocus(true);
        grabKeyboardFocus();
    }
    juce::TextEditor::mouseDown(e);
}

// Refuses the focus again, so that moving through the window by keyboard passes the editor by
// until the next click.
void UnfocusedTextEditor::focusLost(FocusChangeType cause)
{
    setWantsKeyboardFocus(false);
    juce::TextEditor::focusLost(cause);
}

ClearableTextEditor::ClearableTextEditor(bool unfocused)
    : editor(unfocused ? std::make_unique<UnfocusedTextEditor>() : std::make_unique<juce::TextEditor>())
{
    // The same colour marks selected text and, in paint, the focus ring.
    jcolor_getjucecolor(gensym("standardappletexthilite"), highlightColour);
    editor->setColour(juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    // The field draws its own rounded outline and focus ring; the editor's square one would show inside.
    editor->setColour(juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor->setColour(juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor->setColour(juce::TextEditor::highlightColourId, highlightColour);
    editor->addListener(this);
    editor->setPopupMenuEnabled(false);
    editor->setIndents(5, 3);
    editor->setFont(system_font(14.0f));
    addAndMakeVisible(*editor);
}

// The editor is a member and still exists while this body runs, so the listener can be taken off
// it.
ClearableTextEditor::~ClearableTextEditor() { editor->removeListener(this); }

void ClearableTextEditor::setTextColour(juce::Colour colour)
{
    editor->setColour(juce::TextEditor::backgroundColourId, colour.withAlpha(0.0f));
    editor->setColour(juce::TextEditor::textColourId, colour);
    editor->setColour(juce::TextEditor::highlightedTextColourId, colour);
    editor->setColour(juce::CaretComponent::caretColourId, colour);
    // In JUCE the text colour applies to text added later; text already there has to be recoloured
    // separately.
    editor->applyColourToAllText(colour);
}

void ClearableTextEditor::setEmptyTextColour(juce::Colour colour)
{
    emptyTextColour = colour;
    editor->setTextToShowWhenEmpty(emptyText, emptyTextColour);
}

void ClearableTextEditor::setEmptyText(const juce::String &text)
{
    emptyText = text;
    editor->setTextToShowWhenEmpty(emptyText, emptyTextColour);
}

void ClearableTextEditor::setHighlightBackgroundColour(juce::Colour colour)
{
    highlightColour = colour;
    editor->setColour(juce::TextEditor::highlightColourId, colour);
}

void ClearableTextEditor::setHasClearButton(bool has)
{
    hasClearButton = has;
    // textEditorTextChanged ignores changes while there is no button, so hasText may be out of
    // date and is read again here.
    if (has)
        hasText = editor->getTotalNumChars() > 0;
    resized();
    repaint();
}

void ClearableTextEditor::resized()
{
    // At a width of 200 with glass and button, the editor starts at 18 and is 164 wide. The
    // minimums keep its width from going below zero in a very narrow field.
    const int left = hasMagnifyingGlass ? std::min(getWidth(), 18) : 0;
    int width = getWidth() - left;
    // The clear button's room is kept while there is no text, so the text does not jump.
    if (hasClearButton)
        width -= std::min(width, 18);
    editor->setBounds(left, 0, width, getHeight());
}

void ClearableTextEditor::paint(juce::Graphics &g)
{
    const int w = getWidth(), h = getHeight();
    const auto outline = juce::Rectangle<float>(2.0f, 2.0f, float(w - 4), float(h - 4));
    // The shorter side decides: 200 by 24 gives the smaller of 10 and 80, a radius of 10.
    const float radius = float(std::min(juce::roundToInt(0.4 * h), juce::roundToInt(0.4 * w)));
    g.setColour(backgroundColour);
    g.fillRoundedRectangle(outline, radius);
    // True also when a child of the editor has the focus.
    if (editor->hasKeyboardFocus(true)) {
        g.setColour(highlightColour);
        g.drawRoundedRectangle(outline, radius, 2.5f);
    }
    if (hasMagnifyingGlass) {
        const int e = h / 2 - 6;
        g.setColour(magnifyingGlassColour);
        g.drawEllipse(7.0f, float(e + 1), 8.0f, 8.0f, 2.0f);
        g.drawLine(14.0f, float(e + 8), 18.0f, float(e + 12), 2.0f);
    }
    if (hasClearButton && hasText) {
        g.setColour(clearPressed ? magnifyingGlassColour.darker(0.4f) : magnifyingGlassColour);
        // In a field of 200 by 24 the disc covers 182 to 194 across and 6 to 18 down, with the
        // cross centred on 188, 12. inClearButton repeats these numbers and must move with them.
        g.fillEllipse(float(w - 18), float(h / 2 - 6), 12.0f, 12.0f);
        const float cx = float(w - 12), cy = float(h / 2);
        g.setColour(backgroundColour);
        g.drawLine(cx - 3, cy - 3, cx + 3, cy + 3, 1.0f);
        g.drawLine(cx - 3, cy + 3, cx + 3, cy - 3, 1.0f);
    }
}

// Tests the square around the disc, corners included. The right and bottom edges are outside.
bool ClearableTextEditor::inClearButton(juce::Point<int> p) const
{
    const int w = getWidth(), h = getHeight();
    return p.x >= w - 18 && p.x < w - 6 && p.y >= h / 2 - 6 && p.y < h / 2 + 6;
}

void ClearableTextEditor::mouseDown(const juce::MouseEvent &e)
{
    if (inClearButton(e.getPosition())) {
        clearPressed = true;
        repaint();
    }
}

void ClearableTextEditor::mouseUp(const juce::MouseEvent &e)
{
    // The text is cleared only when both press and release fall on the button, so dragging off it
    // cancels. Passing true notifies the listeners, and textEditorTextChanged then hides the
    // button.
    if (clearPressed && inClearButton(e.getPosition()))
        editor->setText({}, true);
    clearPressed = false;
    repaint();
}

void ClearableTextEditor::textEditorTextChanged(juce::TextEditor &)
{
    if (!hasClearButton)
        return;
    const bool now = editor->getTotalNumChars() > 0;
    // Repaints only when the text becomes empty or stops being empty, not at each key.
    if (now != hasText) {
        hasText = now;
        repaint();
    }
}

}  // namespace vorl::views
