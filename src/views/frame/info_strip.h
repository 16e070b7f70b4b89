// info_strip.h: the info strip of a patcher window, which shows the clue of the moment (the class and
// assistance of the inlet or outlet under the mouse, a box's annotation, the edit under way). It fills
// the clue bar while that is shown; otherwise it floats over the bottom toolbar as a pill between the
// "edit" and "transport" items, shown while a clue is up and hidden shortly after it is cleared. A click
// on the headline opens the help menu of the class shown.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "vorl/symbol.h"

namespace vorl::views {

class PatcherFrameComponent;

// The preference "toolbarcluemode" ("Clues in Toolbar"): 0 no floating strip, 1 a floating strip, 2 a
// floating strip that vanishes when the mouse enters it. Declared once, at the first strip.
enum ClueMode : char { clueModeOff = 0, clueModeEnabled = 1, clueModeHideOnMouseOver = 2 };
void define_toolbarcluemode_preference();
char toolbarcluemode();

class PatcherFrameInfoComponent : public juce::Component, public juce::ComponentListener, public juce::Timer {
public:
    // Clue kinds kept longer after a clear (a box's annotation, and kind 8).
    static constexpr int kLongClearMilliseconds = 3000;
    static constexpr int kClearMilliseconds = 1500;
    // Finds the component of the frame's toolbar item bound to a command ("edit", "transport"), or null;
    // the floating strip lies between those two.
    using ToolbarItemLocator = std::function<juce::Component *(symbol *command)>;

    // Not yet added anywhere: its parent is the frame, which shows it at the first clue.
    explicit PatcherFrameInfoComponent(PatcherFrameComponent &frame);
    ~PatcherFrameInfoComponent() override;

    // Shows a clue: a headline holding ": " is split at the first one into headline and text (the text
    // given is then dropped). With "toolbarcluemode" 0 and no clue bar nothing shows.
    void activate(int64_t kind, int64_t index, const juce::String &headline, const juce::String &text);
    // Clears the clue now, or (kinds 2 and 8) 3 s or (other kinds) 1.5 s later; nothing while the help
    // menu is open.
    void clear(int64_t kind, bool atOnce);
    // Into the clue bar (not floating) or onto the frame (floating).
    void setParent(juce::Component *parent, bool floating);
    // The help menu of the headline's class (none with an empty headline); afterwards the strip clears.
    void showMenu();
    // Builds and runs the help menu of the class in the namespace, above the strip, and hands the choice
    // on; while an object's annotation is being edited its reference page names the reference and help.
    void objectPopup(symbol *name_space, symbol *classname);

    void setToolbarItemLocator(ToolbarItemLocator locator) { itemLocator = std::move(locator); }
    void layOut();

    const juce::String &getHeadline() const { return headline; }
    const juce::String &getText() const { return text; }
    bool isFloating() const { return floating; }
    bool isHovering() const { return hover; }
    bool isMenuOpen() const { return menuOpen; }
    bool hasMoreAssistance() const { return moreAssistance; }
    int64_t getKind() const { return kind; }
    // What the paint shows: the text part's colour, and the text as drawn, which three lines or more at
    // the strip's width cut to two ending in an ellipsis.
    struct ShownText {
        juce::AttributedString text;
        juce::TextLayout layout;
        bool cut = false;
    };
    juce::Colour textPartColour() const;
    ShownText shownText() const;

    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void componentMovedOrResized(juce::Component &component, bool wasMoved, bool wasResized) override;
    void timerCallback() override;

private:
    void assign(const juce::String &newHeadline, const juce::String &newText);
    juce::AttributedString attributedText() const;
    // Whether the user guide's topics have more assistance for the inlet or outlet of the clue.
    bool findMoreAssistance() const;
    bool overHeadline(int x) const { return x < headlineWidth + 15; }
    // The expiry: in the clue bar the clue empties, floating the strip hides.
    void expire();
    void watch(juce::Component *component);
    void unwatch();
    juce::Colour backgroundColour() const;

    PatcherFrameComponent &frame;
    juce::Component::SafePointer<juce::Component> parent;
    juce::String headline;
    juce::String text;
    int headlineWidth = 0;
    int textWidth = 0;
    bool menuOpen = false;
    bool floating = true;
    bool hover = false;
    int64_t kind = 0;
    int64_t index = 0;
    bool moreAssistance = false;
    juce::Component::SafePointer<juce::Component> watched;
    ToolbarItemLocator itemLocator;
};

}  // namespace vorl::views
