// mouse_hider.cpp: the pointer hider listens to every mouse event of the desktop while the pointer is
// hidden and checks the pointer's place on each move and every 200 ms, since a move over no window of
// ours reaches no listener.
#include "views/glue/mouse_hider.h"

#include "desktop/desktop.h"
#include "views/glue/ui_event_scope.h"

namespace vorl::views {

namespace {

MouseHider *g_instance = nullptr;

juce::Point<float> main_pointer() { return juce::Desktop::getInstance().getMainMouseSource().getScreenPosition(); }

}  // namespace

MouseHider *MouseHider::getInstance()
{
    if (!g_instance)
        g_instance = new MouseHider;
    return g_instance;
}

MouseHider::~MouseHider()
{
    if (hidden)
        unhide();
    g_instance = nullptr;
}

void MouseHider::hideUntilMouseMoves()
{
    if (hidden)
        return;
    juce::Desktop::getInstance().addGlobalMouseListener(this);
    hiddenAt = main_pointer();
    cocoa_utils_hidecursor();
    startTimer(200);
    hidden = true;
}

void MouseHider::unhide()
{
    juce::Desktop::getInstance().removeGlobalMouseListener(this);
    cocoa_utils_showcursor();
    stopTimer();
    hidden = false;
}

void MouseHider::pointerAt(juce::Point<float> screen)
{
    if (hidden && screen.getDistanceFrom(hiddenAt) > 3.0f)
        unhide();
}

void MouseHider::mouseMove(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    pointerAt(main_pointer());
}

void MouseHider::mouseDown(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    if (hidden)
        unhide();
}

void MouseHider::mouseDrag(const juce::MouseEvent &e) { mouseDown(e); }

void MouseHider::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    pointerAt(main_pointer());
}

}  // namespace vorl::views
