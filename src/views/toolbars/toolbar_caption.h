// toolbar_caption.h: captions, the small floating windows of one line that name the thing under the
// mouse (a toolbar item, a toolbar pin, a part of a box). A caption opens after a delay, stays while the
// mouse is over its thing or over the caption itself, and closes by itself once the mouse has left both.
// An owner holds at most one caption through the container mix-in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

#include "vorl/jpopupmenu.h"
#include "vorl/object.h"

namespace vorl::views {

class ToolbarCaptionComponent;

class ToolbarCaptionContainer {
public:
    virtual ~ToolbarCaptionContainer();
    // Deletes the caption, if any.
    virtual void hideCaption();
    // Deletes the caption unless the event lies within its screen bounds grown by 3 pixels.
    virtual void hideCaptionIfMouseNotOver(const juce::MouseEvent &e);

    ToolbarCaptionComponent *getCaption() const { return currentCaption.get(); }
    // A newer caption replaces (deletes) the one held.
    void setCaption(std::unique_ptr<ToolbarCaptionComponent> newCaption);
    // While held, the caption neither closes by itself nor on the owner's mouse exit.
    bool held = false;

    // A toolbar item's caption opens a menu on a click and is underlined while it has one.
    virtual bool offersCaptionMenu() { return false; }
    // The menu (the caller destroys it), or null; the choice goes back to the container.
    virtual t_jpopupmenu *makeCaptionMenu() { return nullptr; }
    virtual void captionMenuChosen(int /*result*/) {}

private:
    std::unique_ptr<ToolbarCaptionComponent> currentCaption;
};

class ToolbarCaptionComponent : public juce::Component, private juce::Timer {
public:
    static constexpr int kHeight = 26;
    static constexpr int kPollMilliseconds = 250;
    static constexpr int kDelayMilliseconds = 500;

    // Sized and placed by position around the item (0 above, 1 below, 2 right of it, 3 left of it),
    // fitted into the bounds (screen coordinates); hidden until shown.
    ToolbarCaptionComponent(ToolbarCaptionContainer *container, const juce::String &text,
                            juce::Rectangle<int> itemRectangle, int position, juce::Rectangle<int> bounds,
                            juce::Colour textColour, juce::Colour backgroundColour, bool sideLines);
    ~ToolbarCaptionComponent() override;

    // A changed text resizes the caption, keeping its right edge on position 3, its left edge on 2 and
    // its centre otherwise.
    void setText(const juce::String &newText);
    const juce::String &getText() const { return text; }
    // Now (then polling every 250 ms), or after 500 ms.
    void show(bool immediately);
    bool isMenuOpen() const { return menuOpen; }
    bool hasMouseEntered() const { return mouseEntered; }
    juce::Colour getTextColour() const { return textColour; }
    juce::Colour getBackgroundColour() const { return backgroundColour; }
    // The width the text needs, plus the margins.
    static int widthForText(const juce::String &text);

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    // One tick: the first shows the caption; later ones close it once the mouse has left.
    void timerCallback() override;

private:
    void putOnDesktop();
    bool offersMenu() const;

    ToolbarCaptionContainer *container;
    juce::String text;
    juce::Rectangle<int> itemRectangle;
    int position;
    juce::Colour textColour, backgroundColour;
    bool sideLines;
    bool mouseEntered = false;
    bool menuOpen = false;
};

// The bold face of the system font: its name with "Regular" made "Bold", quoted when it has white space
// at either end. The buffer is rewritten on every call.
const char *systemfontname_bold();
// The system font's name with its "Regular" replaced by the style ("Bold", "Light"), unquoted.
std::string systemfontname_with_style(const char *style);

}  // namespace vorl::views

// Registers the "caption" class, through which any object shows captions ("show", "hide").
void caption_initclass();
