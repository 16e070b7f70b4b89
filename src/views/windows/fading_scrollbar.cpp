// fading_scrollbar.cpp: waking the bar and fading it out through the desktop's animator, which
// changes only its opacity, so that the viewport's own showing and hiding of its bars stays as it is.
#include "views/windows/fading_scrollbar.h"

#include "views/windows/vorl_lookandfeel.h"

namespace vorl::views {

namespace {

constexpr int fade_duration = 200;

}  // namespace

FadingScrollBar::FadingScrollBar(bool isVertical) : juce::ScrollBar(isVertical) { addListener(this); }

FadingScrollBar::~FadingScrollBar()
{
    fadeTimer.stopTimer();
    juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false);
    removeListener(this);
}

int FadingScrollBar::fadeOutTime()
{
    auto *look = dynamic_cast<VorlLookAndFeel *>(&getLookAndFeel());
    return look ? look->getScrollbarFadeOutTime() : 0;
}

void FadingScrollBar::wake()
{
    juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false);
    setAlpha(1.0f);
    if (const int time = fadeOutTime(); time > 0)
        fadeTimer.startTimer(time);
    else
        fadeTimer.stopTimer();
}

void FadingScrollBar::mouseEnter(const juce::MouseEvent &e)
{
    juce::ScrollBar::mouseEnter(e);
    wake();
}

void FadingScrollBar::mouseExit(const juce::MouseEvent &e)
{
    juce::ScrollBar::mouseExit(e);
    wake();
}

void FadingScrollBar::lookAndFeelChanged()
{
    juce::ScrollBar::lookAndFeelChanged();
    wake();
}

// A bar under the mouse or being dragged waits for the mouse to leave.
void FadingScrollBar::fadeOut()
{
    fadeTimer.stopTimer();
    if (isMouseOverOrDragging() || fadeOutTime() <= 0)
        return;
    juce::Desktop::getInstance().getAnimator().animateComponent(this, getBounds(), 0.0f, fade_duration, false, 1.0,
                                                                1.0);
}

}  // namespace vorl::views
