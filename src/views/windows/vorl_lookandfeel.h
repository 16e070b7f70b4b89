// vorl_lookandfeel.h: the application's look and feel, the toolkit's default once the views start the
// toolkit. It draws every font in the installed family that stands for the family asked for, and scroll
// bars in the theme's colours, looked up at every paint so that a theme change shows at the next one;
// the other widgets keep the toolkit's first look.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class VorlLookAndFeel : public juce::LookAndFeel_V1 {
public:
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font &font) override;
    // Milliseconds after which scroll bars fade out; 0 (the default) for scroll bars that stay.
    virtual int getScrollbarFadeOutTime() { return 0; }
    // A rounded thumb: thin and outlined for scroll bars that fade, else thicker and drawn only while
    // there is something to scroll; filled in the theme's scroll-bar colours, brighter under the mouse.
    void drawScrollbar(juce::Graphics &g, juce::ScrollBar &bar, int x, int y, int width, int height, bool vertical,
                       int thumbStart, int thumbSize, bool mouseOver, bool mouseDown) override;
};

}  // namespace vorl::views
