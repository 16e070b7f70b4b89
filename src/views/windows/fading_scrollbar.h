// fading_scrollbar.h: a scroll bar that, when its look and feel asks for it (a positive fade-out time),
// shows itself while it scrolls or the mouse is on it and fades out once the time has passed without
// either; with a fade-out time of 0 it simply stays.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vorl::views {

class FadingScrollBar final : public juce::ScrollBar, private juce::ScrollBar::Listener {
public:
    explicit FadingScrollBar(bool isVertical);
    ~FadingScrollBar() override;

    // Shows the bar at full strength and starts its time again.
    void wake();
    // Whether the bar's look and feel makes it fade out, and after how many milliseconds.
    int fadeOutTime();

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void lookAndFeelChanged() override;

private:
    // The time without scrolling after which the bar fades.
    class FadeTimer final : public juce::Timer {
    public:
        explicit FadeTimer(FadingScrollBar &b) : bar(b) {}
        void timerCallback() override { bar.fadeOut(); }

    private:
        FadingScrollBar &bar;
    };

    void scrollBarMoved(juce::ScrollBar *, double) override { wake(); }
    void fadeOut();

    FadeTimer fadeTimer{*this};
};

}  // namespace vorl::views
