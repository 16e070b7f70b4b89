// boxy_label.cpp: the text cell's label: editing in place, digit-wise number dragging, and passing
// clicks on to its cell.
#include "views/dataview/boxy_label.h"

#include <algorithm>
#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "views/dataview/datatable_component.h"
#include "views/dataview/dataview_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/atom.h"
#include "vorl/dataview.h"
#include "vorl/jcolor.h"

namespace vorl::views {

namespace {

juce::MouseInputSource main_mouse() { return juce::Desktop::getInstance().getMainMouseSource(); }

// Rounded to a whole pixel, so drag distances are integers.
int raw_screen_y() { return static_cast<int>(std::lround(main_mouse().getRawScreenPosition().y)); }

}  // namespace

juce::String DisallowedCharactersInputFilter::filterNewText(juce::TextEditor &, const juce::String &input)
{
    // With no characters to refuse, the input passes unchanged; otherwise each listed character is
    // dropped and the rest is kept.
    if (characters.isEmpty())
        return input;
    return input.removeCharacters(characters);
}

void BoxyLabelLookAndFeel::drawLabel(juce::Graphics &g, juce::Label &label)
{
    g.fillAll(label.findColour(juce::Label::backgroundColourId));
    juce::Colour outline;
    // During editing the text is left to the editor on top. The outline colour then stays
    // transparent if the label is disabled.
    if (!label.isBeingEdited()) {
        const juce::Font font = getLabelFont(label);
        g.setColour(label.findColour(juce::Label::textColourId));
        g.setFont(font);
        const juce::Rectangle<int> area = label.getBorderSize().subtractedFrom(label.getLocalBounds());
        // As many lines as fit, but at least one: a height of 40 with a font height of 15 gives 2,
        // and a cell lower than its font still gets 1.
        const int lines = std::max(1, static_cast<int>(static_cast<float>(area.getHeight()) / font.getHeight()));
        g.drawFittedText(label.getText(), area, label.getJustificationType(), lines, label.getMinimumHorizontalScale());
        outline = label.findColour(juce::Label::outlineColourId);
    } else if (label.isEnabled()) {
        outline = label.findColour(juce::Label::outlineColourId);
    }
    g.setColour(outline);
    g.drawRect(label.getLocalBounds());
}

BoxyLabel::BoxyLabel(const juce::String &name, const juce::String &text, DataTableComponent *cell,
                     juce::Label::Listener *cellListener)
    : juce::Label(name, text), ownerCell(cell), listener(cellListener), tableCell(cell)
{
    setLookAndFeel(&lookAndFeel);
}

// The order matters. An open drag is ended first, which restores the cursor and closes the cell
// change. The editor is hidden, keeping its text, while this class's overrides can still run. The
// look and feel is a member and dies before the base class, so the label must let go of it here.
BoxyLabel::~BoxyLabel()
{
    if (dragging)
        endDrag();
    hideEditor(false);
    setLookAndFeel(nullptr);
}

bool BoxyLabel::cellEditable() const
{
    DataViewComponent &view = *tableCell->owner;
    // False without a dataview, so code that runs after this test, such as beginDrag, can use the
    // dataview.
    return view.dataview && jdataview_getcelleditable(view.dataview, tableCell->columnName(), tableCell->rowIdentifier());
}

// Reads the cell's stored value, not the label's text, and gives 0 when the cell has none to
// offer.
double BoxyLabel::readValue() const
{
    long count = 0;
    atom values[DataTableComponent::valueCapacity];
    if (!tableCell->getValue(count, values))
        return 0;
    return isFloat ? atom_getfloat(values) : static_cast<double>(atom_getlong(values));
}

void BoxyLabel::mouseDown(const juce::MouseEvent &e)
{
    // The notifications below can lead to this label being deleted; the safe pointer then turns
    // null, and no member may be touched after that.
    juce::Component::SafePointer<BoxyLabel> self(this);
    ownerCell->notifyClicked();
    if (!self)
        return;
    if (isEnabled() && cellEditable()) {
        if (isNumber)
            beginDrag(e);
        if (e.mods.isPopupMenu())
            ownerCell->notifyContextualClicked();
    }
    if (!self)
        return;
    // Waits 200 ms to tell a held press from a click: timerCallback reports a drag if the button
    // is still down by then.
    startTimer(200);
    released = false;
}

void BoxyLabel::timerCallback()
{
    // Stopped at once, so each press reports at most one drag. An open editor or an earlier
    // release cancels the report.
    stopTimer();
    if (!isBeingEdited() && !released)
        ownerCell->notifyDrag();
}

void BoxyLabel::mouseUp(const juce::MouseEvent &e)
{
    if (dragging)
        endDrag();
    // Set before the base class handles the release, so a timer still running finds the press
    // already over.
    released = true;
    juce::Label::mouseUp(e);
}

void BoxyLabel::mouseDoubleClick(const juce::MouseEvent &e)
{
    if (isEnabled() && cellEditable())
        juce::Label::mouseDoubleClick(e);
}

void BoxyLabel::paint(juce::Graphics &g)
{
    if (!ownerCell->shouldNotPaint())
        juce::Label::paint(g);
}

void BoxyLabel::showEditor()
{
    if (isEnabled() && cellEditable())
        juce::Label::showEditor();
}

void BoxyLabel::hideEditor(bool discard) { juce::Label::hideEditor(discard); }

// Tells the view which cell is being edited; editorAboutToBeHidden resets the same three fields to
// null, -1 and -1.
void BoxyLabel::editorShown(juce::TextEditor *)
{
    DataViewComponent &view = *tableCell->owner;
    view.editSection = tableCell->section;
    view.editRow = tableCell->row;
    view.editColumnId = tableCell->columnId;
}

void BoxyLabel::editorAboutToBeHidden(juce::TextEditor *)
{
    DataViewComponent &view = *tableCell->owner;
    view.editSection = nullptr;
    view.editRow = -1;
    view.editColumnId = -1;
}

void BoxyLabel::textWasEdited() { listener->labelTextChanged(this); }

void BoxyLabel::inputAttemptWhenModal()
{
    // The base class can close the editor, and what follows from that may delete the label, so it
    // is checked before the cell's time is set.
    juce::Component::SafePointer<BoxyLabel> self(this);
    juce::Label::inputAttemptWhenModal();
    if (self)
        ownerCell->creationTime = juce::Time::getApproximateMillisecondCounter();
}

juce::TextEditor *BoxyLabel::createEditorComponent()
{
    auto *made = new juce::TextEditor(getName());
    made->setFont(getFont());
    DataViewComponent &view = *tableCell->owner;
    const juce::Colour text = theme_colour("toolbar_searchbar_text");
    made->setColour(juce::TextEditor::textColourId, text);
    made->setColour(juce::TextEditor::highlightedTextColourId, text);
    made->setColour(juce::CaretComponent::caretColourId, text);
    made->setColour(juce::TextEditor::highlightColourId, theme_colour("toolbar_searchbar_hilite"));
    // Zero alpha makes the outline invisible, with and without focus.
    made->setColour(juce::TextEditor::outlineColourId, theme_colour("inspector_background").withAlpha(0.0f));
    made->setColour(juce::TextEditor::focusedOutlineColourId, theme_colour("inspector_background").withAlpha(0.0f));
    made->setColour(juce::TextEditor::backgroundColourId,
                      view.getSectionItemBackgroundColour(tableCell->section, tableCell->row + 1, false));
    if ((tableCell->flags & textflag_filtered) && view.dataview) {
        const char *characters = static_cast<const char *>(
            jdataview_getcellfilterval(view.dataview, tableCell->columnName(), tableCell->rowIdentifier()));
        // The filter is added only for a cell flagged as filtered that has characters to refuse.
        // The true argument hands the filter to the editor, which deletes it.
        if (characters && *characters)
            made->setInputFilter(new DisallowedCharactersInputFilter(juce::String::fromUTF8(characters)), true);
    }
    return made;
}

// Number dragging.

void BoxyLabel::beginDrag(const juce::MouseEvent &e)
{
    // From here endDrag must run to show the cursor again and close the cell change; mouseUp and
    // the destructor both see to that.
    dragging = true;
    // Kept so that endDrag can put the pointer back where the press began, and to pick the display
    // that mouseDrag keeps it on.
    mouseDownScreenPosition = e.getMouseDownScreenPosition();
    lastScreenY = raw_screen_y();
    DataViewComponent &view = *tableCell->owner;
    view.makeActive();
    jdataview_begincellchange(view.dataview, tableCell->columnName(), tableCell->rowIdentifier());
    if (isFloat) {
        // The step is fixed by where the press landed and holds for the whole drag.
        determineIncrement(e);
        floatValue = readValue();
    } else {
        intValue = static_cast<int>(readValue());
    }
    main_mouse().hideCursor();
    // Saved before it is replaced, so endDrag can restore it.
    savedCursor = getMouseCursor();
    setMouseCursor(juce::MouseCursor::NoCursor);
}

void BoxyLabel::determineIncrement(const juce::MouseEvent &e)
{
    const juce::String text = getText();
    const int point = text.lastIndexOfChar('.');
    // Without a decimal point there is no digit to pick a step from, so 0.01 is used.
    if (point < 0) {
        increment = 0.01;
        return;
    }
    const float x0 = static_cast<float>(getBorderSize().getLeft() + getBorderSize().getRight());
    if (static_cast<float>(e.x) < x0) {
        increment = 1;
        return;
    }
    const juce::Font labelFont = getFont();
    // Walks the characters, adding their widths, until one covers the pointer. In "12.5" the 1 and
    // the 2 give a step of 1, while the point and the 5 give 0.1. A press to the right of the text
    // falls through to 0.01.
    float x = x0;
    for (int j = 0; j < text.length(); ++j) {
        const float width = labelFont.getStringWidthFloat(juce::String::charToString(text[j]));
        if (static_cast<float>(e.x) < x + width) {
            increment = j < point ? 1.0 : j == point ? 0.1 : 1.0 / ((j - point) * 10);
            return;
        }
        x += width;
    }
    increment = 0.01;
}

void BoxyLabel::mouseDrag(const juce::MouseEvent &e)
{
    if (!dragging)
        return;
    const int y = raw_screen_y();
    // Screen y grows downward, so moving up is positive: from 300 to 297 gives 3, which adds 3 to
    // an integer, or 0.3 with a step of 0.1.
    const int d = lastScreenY - y;
    // Updated at each event, so each one adds only its own movement.
    lastScreenY = y;
    if (d == 0)
        return;
    juce::Component::SafePointer<BoxyLabel> self(this);
    if (isFloat) {
        floatValue += d * increment;
        ownerCell->changeValue(juce::String(floatValue));
        if (!self)
            return;
        // Read back rather than assumed, so the next step starts from the value the cell really
        // holds, even if it altered or refused the new one.
        floatValue = readValue();
    } else {
        intValue += d;
        ownerCell->changeValue(juce::String(intValue));
        if (!self)
            return;
        intValue = static_cast<int>(readValue());
    }
    // Keeps the pointer away from the edges of the display where the drag began.
    const juce::Displays::Display *display =
        juce::Desktop::getInstance().getDisplays().getDisplayForPoint(mouseDownScreenPosition);
    if (display) {
        const juce::Rectangle<int> user = display->userArea;
        // The display's area less 10 pixels on each side; the lower limit of 0 keeps the size from
        // going negative.
        const juce::Rectangle<int> area(user.getX() + 10, user.getY() + 10, std::max(user.getWidth() - 20, 0),
                                        std::max(user.getHeight() - 20, 0));
        if (!area.contains(e.getScreenPosition())) {
            // Moving the pointer to the centre gives the drag room to go on without end. The
            // position is read again afterwards, or the jump itself would count as movement and
            // change the value.
            juce::Desktop::setMousePosition(area.getCentre());
            lastScreenY = raw_screen_y();
        }
    }
    main_mouse().hideCursor();
}

// Restores the pointer position and the cursor in any case, but closes the cell change only if the
// view is not about to be freed and still has its dataview. The view is made active first, as in
// beginDrag.
void BoxyLabel::endDrag()
{
    dragging = false;
    juce::Desktop::setMousePosition(mouseDownScreenPosition);
    setMouseCursor(savedCursor);
    main_mouse().revealCursor();
    DataViewComponent &view = *tableCell->owner;
    if (!view.freePending && view.dataview) {
        view.makeActive();
        jdataview_endcellchange(view.dataview, tableCell->columnName(), tableCell->rowIdentifier());
    }
}

}  // namespace vorl::views
