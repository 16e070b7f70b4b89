// modal_editor_window.cpp: the modal text editor's window and content. Colours are the theme's, looked
// up when the window is made (the editor's) or painted (the background); a name the theme lacks paints
// nothing.
#include "desktop/string_tr.h"
#include "views/windows/modal_editor_window.h"

#include "graphics/fonts/jfont.h"
#include "prefs/translation/translation.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jmouse.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

juce::Rectangle<int> modal_editor_bounds(juce::Point<int> anchorTopLeft)
{
    const juce::Point<int> wanted = anchorTopLeft + juce::Point<int>(25, 25);
    t_rect area{};
    const t_pt anchor{static_cast<double>(anchorTopLeft.x), static_cast<double>(anchorTopLeft.y)};
    // The display is looked up by the anchor's own corner, not by the shifted point, so an anchor
    // close to a display's edge keeps the window on its display.
    jmonitor_getdisplayrect_forpoint(1, anchor, &area);
    const double right = area.x + area.width;
    const double bottom = area.y + area.height;
    constexpr int w = ModalEditorWindow::defaultWidth;
    constexpr int h = ModalEditorWindow::defaultHeight;
    // With the area's right edge at 1920 and an anchor at x 1600, the wanted x is 1625; 1625 + 418
    // = 2043 is too far, so the window opens at 1502.
    const double x = wanted.x + w > right ? right - w : wanted.x;
    const double y = wanted.y + h > bottom ? bottom - h : wanted.y;
    return {static_cast<int>(x), static_cast<int>(y), w, h};
}

ModalEditorComponent::ModalEditorComponent(ModalEditorWindow &owner, const juce::String &text,
                                           const juce::String &caption, bool returnConfirms)
    : okButton(String_tr("OK")), cancelButton(String_tr("Cancel")), window(owner)
{
    const juce::Colour textColour = theme_colour("jed_defaulttext");
    setColour(juce::TextEditor::backgroundColourId, theme_colour("jed_background"));
    setColour(juce::TextEditor::textColourId, textColour);
    setColour(juce::TextEditor::highlightedTextColourId, textColour);
    setColour(juce::TextEditor::highlightColourId, theme_colour("jed_hilite"));
    getLookAndFeel().setColour(juce::CaretComponent::caretColourId, textColour);

    editor.setFont(vorl::graphics::make_font(systemfontname(), false, false, 14.0));
    editor.setMultiLine(true, true);
    // When Return does not start a new line, the editor reports it to its listener instead, which
    // leads to textEditorReturnKeyPressed.
    editor.setReturnKeyStartsNewLine(!returnConfirms);
    editor.setText(text, false);
    editor.setBorder(juce::BorderSize<int>(1));
    editor.setScrollbarsShown(true);
    editor.addListener(this);

    // buttonClicked tells the buttons apart by these names, so both places must translate the same
    // words.
    okButton.setName(String_tr("OK"));
    cancelButton.setName(String_tr("Cancel"));
    label.setText(caption, juce::dontSendNotification);
    label.setColour(juce::Label::textColourId, theme_colour("toolbar_enabled_off"));
    okButton.addListener(this);
    cancelButton.addListener(this);
    for (juce::Component *child : std::initializer_list<juce::Component *>{&editor, &okButton, &cancelButton, &label})
        addAndMakeVisible(child);
}

void ModalEditorComponent::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    // In an area of 418 by 260 the editor gets 375 by 169 at 21, 44. OK then starts at x 344 and
    // Cancel at 285, both at y 224, with 8 pixels between them.
    editor.setBounds(21, 44, w - 43, h - 91);
    okButton.setBounds(w - 74, h - 36, 51, 18);
    cancelButton.setBounds(w - 133, h - 36, 51, 18);
    label.setBounds(21, 17, label.getFont().getStringWidth(label.getText()) + 7, 18);
}

void ModalEditorComponent::paint(juce::Graphics &g) { g.fillAll(theme_colour("projectwindow_background")); }

// Keeps the window's position at the press; mouseDrag relies on it.
void ModalEditorComponent::mouseDown(const juce::MouseEvent &) { dragOrigin = window.getPosition(); }

void ModalEditorComponent::mouseDrag(const juce::MouseEvent &e)
{
    // The whole offset since the press is added to the fixed origin, so steps do not add up
    // errors. Pressed with the window at 300, 200 and dragged 40 right and 10 up, it goes to 340,
    // 190.
    window.setTopLeftPosition(dragOrigin + e.getOffsetFromDragStart());
}

// Return reaches here only when it confirms.
void ModalEditorComponent::textEditorReturnKeyPressed(juce::TextEditor &) { okButton.triggerClick(); }

// Going through the button gives key and mouse one way out, buttonClicked. The click is posted, so
// the modal state ends after this callback has returned.
void ModalEditorComponent::textEditorEscapeKeyPressed(juce::TextEditor &) { cancelButton.triggerClick(); }

void ModalEditorComponent::buttonClicked(juce::Button *button)
{
    if (button->getName() == String_tr("OK"))
        window.exitModalState(1);
    else if (button->getName() == String_tr("Cancel"))
        window.exitModalState(0);
}

// The content receives this window while it is still under construction, so the content's
// constructor may store the reference but not call through it.
ModalEditorWindow::ModalEditorWindow(juce::Component &anchorComponent, const juce::String &text,
                                     const juce::String &caption, bool returnConfirms)
    : juce::ResizableWindow({}, juce::Colours::white, true),
      juce::ComponentMovementWatcher(&anchorComponent),
      anchor(anchorComponent),
      content(new ModalEditorComponent(*this, text, caption, returnConfirms))
{
    setWantsKeyboardFocus(false);
    setResizable(true, true);
    // The window owns the content from here on, and the member is just a typed pointer to it. The
    // false keeps the window from taking its size from the content, which has none yet.
    setContentOwned(content, false);
    setBounds(modal_editor_bounds(anchor.getScreenPosition()));
}

// Deletes the owned content while the window it refers to is still whole; the content pointer must
// not be used afterwards.
ModalEditorWindow::~ModalEditorWindow() { clearContentComponent(); }

void ModalEditorWindow::getEditorText(juce::String &text) const { text = content->getEditor().getText(); }

void ModalEditorWindow::paint(juce::Graphics &g) { g.fillAll(theme_colour("projectwindow_background")); }

void ModalEditorWindow::componentMovedOrResized(bool wasMoved, bool)
{
    // A change of the anchor's size alone leaves the window where it is.
    if (!wasMoved)
        return;
    // Only the position is set, so a size the user has given the window survives. A place the user
    // dragged it to is given up for the one beside the anchor.
    setTopLeftPosition(anchor.getScreenPosition() + juce::Point<int>(25, 25));
    toFront(true);
}

}  // namespace vorl::views
