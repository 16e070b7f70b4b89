// vorl_lookandfeel.h: the application's look and feel, the toolkit's default once the views start the
// toolkit. It draws every font in the installed family that stands for the family asked for, and scroll
// bars in the theme's colours, looked up at every paint so that a theme change shows at the next one;
// the other widgets keep the toolkit's first look.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class VorlLookAndFeel : public juce::LookAndFeel_V1 {
public:
    // The colour id of the popup menus' background.
    static constexpr int menuBackgroundColourId = 0x2740001;

    VorlLookAndFeel();
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font &font) override;
    // Milliseconds after which scroll bars fade out; 0 (the default) for scroll bars that stay.
    virtual int getScrollbarFadeOutTime() { return 0; }
    // A rounded thumb: thin and outlined for scroll bars that fade, else thicker and drawn only while
    // there is something to scroll; filled in the theme's scroll-bar colours, brighter under the mouse.
    void drawScrollbar(juce::Graphics &g, juce::ScrollBar &bar, int x, int y, int width, int height, bool vertical,
                       int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;

    // Popup menus: the system font at 14, bold; item sizes from the item-height factor and the margin.
    juce::Font getPopupMenuFont() override;
    void getIdealPopupMenuItemSize(const juce::String &text, bool isSeparator, int standardMenuItemHeight,
                                   int &idealWidth, int &idealHeight) override;
    void drawPopupMenuBackground(juce::Graphics &g, int width, int height) override;
    void drawPopupMenuItem(juce::Graphics &g, const juce::Rectangle<int> &area, bool isSeparator, bool isActive,
                           bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String &text,
                           const juce::String &shortcutKeyText, const juce::Drawable *icon,
                           const juce::Colour *textColour) override;

    // An item's height without a standard height: the font's height times this, rounded.
    double menuItemHeightFactor = 1.5;
    // Space left and right of an item's text; 0 takes the item's height.
    int menuItemMargin = 0;
    // 2: square menus outlined in the text colour and without ticks; others rounded.
    int menuStyle = 1;
};

}  // namespace vorl::views
