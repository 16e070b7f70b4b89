// find_component.cpp: the find bar's children, their layout, and the messages its user's actions send
// to the find master.
#include "desktop/string_tr.h"
#include "views/widgets/find_component.h"

#include <algorithm>

#include "kernel/base/method_cast.h"
#include "views/widgets/close_button.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Sets out a search field, three links, two result labels and a close button in one row, and
// reports the user's actions to findMaster by message name. The bar does no searching itself:
// label texts and the links' enabled state are set from outside. Typing, keys and buttons go
// through tell, while a click on a label also carries a screen position and goes through
// findComponentLabelClicked. resized does the whole layout and runs again when a result text
// changes, because the labels are as wide as their text.
constexpr int kBarHeight = 26;

}  // namespace

FindComponentLabel::FindComponentLabel(FindComponent &o, const juce::String &name)
    : juce::Label(name, {}), owner(o)
{
    setFont(system_font(14.0f));
    setColour(juce::Label::textColourId, theme_colour("vorlwindow_posttext"));
}

void FindComponentLabel::changeWidthToFitText()
{
    // The padding grows with the height, which must therefore be set first, as resized does: a
    // label 20 high is its text's width plus 26.
    setSize(getFont().getStringWidth(getText()) + getHeight() + 6, getHeight());
}

void FindComponentLabel::mouseDown(const juce::MouseEvent &) { owner.findComponentLabelClicked(this); }

FindComponent::FindComponent(bool selectAll)
    : searchField(std::make_unique<ClearableTextEditor>(false)),
      selectAllButton(std::make_unique<UnderlinedButton>(String_tr("Select All"))),
      prevButton(std::make_unique<UnderlinedButton>(String_tr("Prev"))),
      nextButton(std::make_unique<UnderlinedButton>(String_tr("Next"))),
      doneButton(std::make_unique<CloseButton>(String_tr("Done"))),
      result1Label(std::make_unique<FindComponentLabel>(*this, String_tr("TopResults"))),
      result2Label(std::make_unique<FindComponentLabel>(*this, String_tr("SubpatcherResults"))),
      selectAllVisible(selectAll)
{
    // Changing the size calls resized at once, and resized uses every child, so the children are
    // made in the initialiser list and not in this body.
    setSize(getWidth(), kBarHeight);
    const juce::Colour text = theme_colour("toolbar_searchbar_text");
    searchField->setBackgroundColour(theme_colour("toolbar_searchbar_background"));
    searchField->setTextColour(text);
    searchField->setHighlightBackgroundColour(theme_colour("toolbar_searchbar_hilite"));
    searchField->setEmptyTextColour(theme_colour("toolbar_searchbar_emptytext"));
    searchField->setMagnifyingGlassColour(text);
    searchField->setHasClearButton(true);
    searchField->setHasMagnifyingGlass(false);
    searchField->getEditor()->setIndents(5, 1);
    searchField->getEditor()->addListener(this);
    searchField->addClearableTextEditorListener(this);
    for (UnderlinedButton *link : {selectAllButton.get(), prevButton.get(), nextButton.get()}) {
        link->setColour(juce::HyperlinkButton::textColourId, text);
        link->addListener(this);
    }
    doneButton->setWantsKeyboardFocus(false);
    doneButton->setMouseClickGrabsKeyboardFocus(false);
    doneButton->setBroughtToFrontOnMouseClick(false);
    doneButton->addListener(this);
    juce::Font underlined = result2Label->getFont();
    underlined.setUnderline(true);
    result2Label->setFont(underlined);
    addAndMakeVisible(*result1Label);
    addAndMakeVisible(*result2Label);
    addAndMakeVisible(*searchField);
    // The link is made even when it is not shown, since resized measures it and
    // setSelectAllVisible may add it later.
    if (selectAllVisible)
        addAndMakeVisible(*selectAllButton);
    addAndMakeVisible(*prevButton);
    addAndMakeVisible(*nextButton);
    addAndMakeVisible(*doneButton);
}

// The editor is still alive here, as searchField is destroyed only after this body has run.
FindComponent::~FindComponent() { searchField->getEditor()->removeListener(this); }

juce::Button &FindComponent::done() const { return *doneButton; }

juce::String FindComponent::getFindText() const { return searchField->getEditor()->getText(); }

// The false keeps the editor from reporting the change, so text set from code sends no
// "findtextchanged".
void FindComponent::setFindText(const juce::String &text) { searchField->getEditor()->setText(text, false); }

void FindComponent::setSelectAllVisible(bool visible)
{
    if (visible == selectAllVisible)
        return;
    selectAllVisible = visible;
    if (visible)
        addAndMakeVisible(*selectAllButton);
    else
        removeChildComponent(selectAllButton.get());
}

void FindComponent::activateFind(bool active)
{
    if (!active)
        return;
    // With the old text selected, the first key typed replaces it. Deactivating leaves both
    // selection and focus alone.
    searchField->getEditor()->selectAll();
    searchField->getEditor()->grabKeyboardFocus();
}

void FindComponent::setFindResult1Text(const juce::String &text)
{
    result1Label->setText(text, juce::dontSendNotification);
    // The new text has a new width, and the labels are placed from the right edge, so both have to
    // be placed again.
    resized();
}

void FindComponent::setFindResult2Text(const juce::String &text)
{
    result2Label->setText(text, juce::dontSendNotification);
    resized();
}

void FindComponent::setFindEnablement(bool enabled)
{
    // Only the three links are switched; the search field and the close button stay usable.
    for (UnderlinedButton *link : {selectAllButton.get(), prevButton.get(), nextButton.get()})
        link->setEnabled(enabled);
}

void FindComponent::findComponentLabelClicked(FindComponentLabel *label)
{
    if (!findMaster)
        return;
    symbol *name = gensym(label == result1Label.get() ? "findresults1clicked" : "findresults2clicked");
    // The method is called directly with two doubles, so whatever answers these names must have
    // exactly the signature in this cast. If the method or its target is not found, the click is
    // dropped.
    auto fn = as_fn<void (*)(void *, double, double)>(object_method_direct_getmethod(findMaster, name));
    void *target = object_method_direct_getobject(findMaster, name);
    if (!fn || !target)
        return;
    const juce::Rectangle<int> on_screen = label->getScreenBounds();
    // The bottom left corner of the label, in screen coordinates.
    fn(target, double(on_screen.getX()), double(on_screen.getBottom()));
}

// The two rules meet at the limit: a room of 792 gives 752 / 3, cut to 250. A room of 500 gives
// 153, and from 340 down, even below zero, the field stays 100 wide.
int FindComponent::searchFieldWidth(int room) { return room > 792 ? 250 : std::max((room - 40) / 3, 100); }

// The bar's background is the application look's bar, active while the window holding the bar is;
// under any other look the bar paints nothing of its own.
void FindComponent::paint(juce::Graphics &g)
{
    auto *look = dynamic_cast<VorlLookAndFeel *>(&getLookAndFeel());
    if (!look)
        return;
    const auto *window = dynamic_cast<const juce::TopLevelWindow *>(getTopLevelComponent());
    look->paintBarBackground(g, getWidth(), getHeight(), window && window->isActiveWindow(), false);
}

void FindComponent::resized()
{
    const int w = getWidth(), h = getHeight();
    for (UnderlinedButton *link : {selectAllButton.get(), prevButton.get(), nextButton.get()}) {
        // The font is set before the width is fitted to the text, and all the widths must be final
        // before room is worked out from them.
        link->setFont(system_font(14.0f, juce::Font::bold), false,
                      juce::Justification::centredLeft);
        link->setSize(link->getWidth(), h - 6);
        link->changeWidthToFitText();
    }
    doneButton->setSize(13, 13);
    const int room = w - (selectAllButton->getWidth() + nextButton->getWidth() + prevButton->getWidth() +
                          doneButton->getWidth());
    // In a bar 26 high the field is 20 high, with 3 px above and below it.
    searchField->setBounds(5, 3, searchFieldWidth(room), h - 6);
    for (FindComponentLabel *label : {result1Label.get(), result2Label.get()}) {
        label->setSize(label->getWidth(), h - 6);
        label->changeWidthToFitText();
    }
    // The select-all link keeps its room while hidden, so the other links do not move.
    selectAllButton->setTopLeftPosition(searchField->getWidth() + 10, 3);
    // Each link is placed from the right edge of the one before it, so these calls must stay in
    // this order.
    prevButton->setTopLeftPosition(selectAllButton->getRight() + 5, 3);
    nextButton->setTopLeftPosition(prevButton->getRight() + 5, 3);
    doneButton->setTopLeftPosition(w - doneButton->getWidth() - 5, (h - doneButton->getHeight()) / 2);
    result2Label->setTopLeftPosition(w - 5 - result2Label->getWidth(), 2);
    // Placed from the left edge of result2Label, which must already be in position.
    result1Label->setTopLeftPosition(result2Label->getX() - result1Label->getWidth(), 2);
}

void FindComponent::tell(const char *message)
{
    // Without a find master the message is dropped, so the bar can be used before one is set.
    if (findMaster)
        object_method(findMaster, gensym(message));
}

void FindComponent::textEditorReturnKeyPressed(juce::TextEditor &) { tell("findreturnkeypressed"); }
// Escape sends the same message as the close button, so the find master handles both alike.
void FindComponent::textEditorEscapeKeyPressed(juce::TextEditor &) { tell("finddoneclicked"); }
void FindComponent::textEditorTextChanged(juce::TextEditor &) { tell("findtextchanged"); }

void FindComponent::buttonClicked(juce::Button *button)
{
    if (button == doneButton.get())
        tell("finddoneclicked");
    else if (button == selectAllButton.get())
        tell("findselectallclicked");
    else if (button == nextButton.get())
        tell("findnextclicked");
    else if (button == prevButton.get())
        tell("findprevclicked");
}

}  // namespace vorl::views
