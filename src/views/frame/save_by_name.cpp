// save_by_name.cpp: the save-by-name strip: its owner's questions, its placement over the bottom
// toolbar, its typing, saved and cancelled phases, and its closing, held back while the pointer is on it.
#include "desktop/string_tr.h"
#include "views/frame/save_by_name.h"

#include <utility>

#include "prefs/translation/translation.h"
#include "views/frame/patcherframecomponent.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/widgets/clearable_text_editor.h"
#include "views/widgets/underlined_button.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

constexpr float kFontSize = 14.0f;

}  // namespace

SaveByNameComponent::SaveByNameComponent(PatcherFrameComponent &owningFrame)
    : frame(owningFrame),
      editor(std::make_unique<ClearableTextEditor>(false)),
      link(std::make_unique<UnderlinedButton>(String_tr("View in Browser"), juce::URL()))
{
    setName("save by name");
    editor->setHasClearButton(true);
    editor->setHasMagnifyingGlass(false);
    editor->getEditor()->addListener(this);
    link->setUnderlinedFont(system_font(kFontSize, juce::Font::bold), juce::Justification::centredLeft);
    link->changeWidthToFitText();
    link->setColour(juce::HyperlinkButton::textColourId, theme_colour("favicolor"));
    addAndMakeVisible(*editor);
    addChildComponent(*link);
    link->addListener(this);
    // A move from the strip onto one of its children must not count as leaving it.
    editor->addMouseListener(this, true);
    // The field sits deeper inside the editor, so that one is listened to with its children; the
    // link is listened to by itself.
    link->addMouseListener(this, false);
}

SaveByNameComponent::~SaveByNameComponent()
{
    // Needed when the strip dies while typing, the phase in which it listens to the frame;
    // removing an absent listener does nothing.
    frame.removeComponentListener(this);
    stopTimer();
    link->removeMouseListener(this);
    editor->removeMouseListener(this);
    link->removeListener(this);
    editor->getEditor()->removeListener(this);
    releaseOwner();
}

// Call this before activate(true), which asks the owner for the proposed text and the strip's
// place. Setting the same owner again skips its "cleanup" but asks for the count anew.
void SaveByNameComponent::setOwner(object *newOwner)
{
    static symbol *const getcount = gensym("getcount");
    if (owner != newOwner)
        releaseOwner();
    owner = newOwner;
    // Stands if the owner leaves the count untouched; activate() offers the link from 2 up.
    count = 1;
    if (owner)
        object_method(owner, getcount, &count);
}

void SaveByNameComponent::releaseOwner()
{
    static symbol *const cleanup = gensym("cleanup");
    // The owner may free itself on "cleanup": it is forgotten first.
    if (object *done = std::exchange(owner, nullptr))
        object_method(done, cleanup);
}

// Turns a missing owner or a null answer into "", so callers can build a string from the result
// unchecked.
const char *SaveByNameComponent::askOwnerForText(const char *message) const
{
    const auto *text = owner ? static_cast<const char *>(object_method(owner, gensym(message))) : nullptr;
    return text ? text : "";
}

// True starts the typing phase, false ends it. Before ending it, callers set returnPressed or
// cancelled, which decide the time on show, the text and the link.
void SaveByNameComponent::activate(bool typing)
{
    static symbol *const gettext = gensym("gettext");
    static symbol *const disappeartime = gensym("disappeartime");
    if (typing) {
        stopTimer();
        // A completed fade-out leaves alpha at 0, so a reopened strip would otherwise be
        // invisible.
        setAlpha(1.0f);
        frame.addAndMakeVisible(this);
        editor->setBackgroundColour(theme_colour("toolbar_searchbar_background"));
        editor->setTextColour(theme_colour("toolbar_searchbar_text"));
        editor->setHighlightBackgroundColour(theme_colour("toolbar_searchbar_hilite"));
        const char *proposed = nullptr;
        if (owner)
            object_method(owner, gettext, &proposed);
        juce::TextEditor &field = *editor->getEditor();
        field.setText(juce::String::fromUTF8(proposed ? proposed : ""), false);
        layout();
        editor->setVisible(true);
        link->setVisible(false);
        field.selectAll();
        field.grabKeyboardFocus();
        // Marks left from the previous run would make Return be ignored and a loss of focus not
        // count as cancelling.
        finished = returnPressed = cancelled = closeOnMouseExit = false;
        frame.addComponentListener(this);
        return;
    }
    frame.removeComponentListener(this);
    editor->setVisible(false);
    startTimer(cancelled ? kCancelledMilliseconds : kSavedMilliseconds);
    finished = true;
    // After Return with a count of 2 the link appears; with a count of 1, or after a cancel, it
    // stays hidden.
    if (returnPressed && count >= 2) {
        link->setVisible(true);
        // Called by hand because showing a child does not lay it out, and resized() skips a hidden
        // link.
        resized();
    }
    repaint();
    if (owner)
        object_method(owner, disappeartime, static_cast<long>(juce::Time::currentTimeMillis()));
}

// Puts the strip at the right edge of the toolbar item that runs the owner's command, level with
// the frame's bottom. Without an owner or such an item the old bounds stay.
void SaveByNameComponent::layout()
{
    static symbol *const getcmd = gensym("getcmd");
    if (!owner)
        return;
    symbol *command = nullptr;
    object_method(owner, getcmd, &command);
    const juce::Component *item = frame.getToolbarItemForCommand(command);
    if (!item)
        return;
    const juce::Rectangle<int> itemOnScreen = item->getScreenBounds();
    const juce::Rectangle<int> frameOnScreen = frame.getScreenBounds();
    const juce::Point<int> at = frame.getLocalPoint(
        nullptr, juce::Point<int>(itemOnScreen.getRight(), frameOnScreen.getBottom() - itemOnScreen.getHeight()));
    // Keeps the right end inside the frame: with a frame 800 wide and an item ending at 700, a
    // kWidth above 100 moves the strip left to 800 - kWidth.
    const int x = at.x + kWidth > frame.getWidth() ? frame.getWidth() - kWidth : at.x;
    setBounds(x, at.y, kWidth, itemOnScreen.getHeight());
}

void SaveByNameComponent::resized()
{
    const int w = getWidth(), h = getHeight(), c = w / 3;
    // For a strip 300 by 30, the editor starts at 100, is 182 wide and 18 high, and leaves 18
    // pixels free at the right.
    if (editor->isVisible())
        editor->setBounds(c, 6, w - c - 18, h - 12);
    if (link->isVisible())
        link->setBounds(c + 50, 6, w - c - 18, h - 12);
    textX = kTextX;
}

juce::String SaveByNameComponent::phaseText() const
{
    // Tested first, because a cancelled run is also finished and would otherwise show the owner's
    // success text.
    if (cancelled)
        return String_tr("Save cancelled");
    return juce::String::fromUTF8(
        askOwnerForText(finished ? "savebynamesuccessstring" : "savebynamedescriptionstring"));
}

void SaveByNameComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    g.fillAll(theme_colour("toolbar_overlay_background"));
    g.setColour(theme_colour("vorlwindow_posttext"));
    g.setFont(system_font(kFontSize, juce::Font::plain));
    g.drawText(phaseText(), juce::Rectangle<int>(textX, 0, 100, getHeight()), juce::Justification::centredLeft, true);
}

void SaveByNameComponent::textEditorReturnKeyPressed(juce::TextEditor &field)
{
    static symbol *const returnkey = gensym("savebynamereturnkey");
    UiEventScope scope(UiEventKind::keyboard);
    // A Return still queued behind an Escape that ended the typing saves nothing.
    if (finished)
        return;
    const juce::String text = field.getText();
    if (owner)
        object_method(owner, returnkey, text.toRawUTF8());
    // Set before activate() hides the field: the loss of focus that follows must not count as a
    // cancel.
    returnPressed = true;
    activate(false);
}

// Escape takes the same path as losing the focus, so both cancel.
void SaveByNameComponent::textEditorEscapeKeyPressed(juce::TextEditor &field) { textEditorFocusLost(field); }

void SaveByNameComponent::textEditorFocusLost(juce::TextEditor &field)
{
    static symbol *const focuslost = gensym("savebynamefocuslost");
    UiEventScope scope(UiEventKind::window);
    const juce::String text = field.getText();
    if (owner)
        object_method(owner, focuslost, text.toRawUTF8());
    // The owner has already been told by now, even when the focus goes after Return or Escape;
    // this just stops the phase from ending twice.
    if (returnPressed || cancelled)
        return;
    cancelled = true;
    activate(false);
}

void SaveByNameComponent::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    stopTimer();
    // With the pointer on the strip, closing is left to mouseExit().
    if (mouseInside) {
        closeOnMouseExit = true;
        return;
    }
    close();
}

void SaveByNameComponent::close()
{
    stopTimer();
    closeOnMouseExit = false;
    // The fade runs on a snapshot taken here, before the owner goes; released first, the owner
    // could no longer supply the text for it.
    juce::Desktop::getInstance().getAnimator().fadeOut(this, kFadeMilliseconds);
    releaseOwner();
}

void SaveByNameComponent::mouseEnter(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    mouseInside = true;
}

void SaveByNameComponent::mouseExit(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // Exits from the children arrive here too, in their own coordinates. Leaving a link placed at
    // x 150 by its left edge, at -5, gives 145 in the strip, which is still inside.
    if (getLocalBounds().contains(e.getEventRelativeTo(this).getPosition()))
        return;
    mouseInside = false;
    if (closeOnMouseExit)
        close();
}

void SaveByNameComponent::buttonClicked(juce::Button *button)
{
    static symbol *const editclicked = gensym("editclicked");
    UiEventScope scope(UiEventKind::mouse);
    if (button != link.get())
        return;
    // Told before close(), which lets the owner go.
    if (owner)
        object_method(owner, editclicked);
    close();
}

// Follows the frame while typing; afterwards the strip no longer listens and keeps its bounds.
void SaveByNameComponent::componentMovedOrResized(juce::Component &, bool, bool) { layout(); }

}  // namespace vorl::views
