// jdesktopui.cpp: desktop overlays: their window, the owner's painting and mouse methods, and fading in
// and out.
#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/overlays/jdesktopui_component.h"
#include "kernel/base/method_cast.h"
#include "vorl/globalsymbol.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

// About 30 steps a second. It sets only how smooth a fade looks, since its length comes from the
// clock.
constexpr int fade_step_ms = 33;

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
int round_half_up(double v) { return static_cast<int>(std::floor(v + 0.5)); }

juce::Rectangle<int> screen_rect(const t_rect &r)
{
    // Each value is rounded by itself, so the right edge may differ from the rounded sum: x 0.4
    // and width 10.4 give 0 and 10, though 10.8 rounds to 11.
    return {round_half_up(r.x), round_half_up(r.y), round_half_up(r.width), round_half_up(r.height)};
}

uint32_t now() { return juce::Time::getMillisecondCounter(); }

}  // namespace

_jdesktopui::_jdesktopui(object *ownerObject, t_jdesktopui_flags flagsGiven)
    : owner(ownerObject), ownerWatch(objectdeletionwatcher_new(ownerObject)), flags(flagsGiven)
{
    // Lets the desktop show through wherever the owner paints nothing or paints with transparency.
    setOpaque(false);
}

_jdesktopui::~_jdesktopui()
{
    stopTimer();
    object_free(ownerWatch);
}

method _jdesktopui::ownerMethod(const char *name) const
{
    // The owner pointer is not cleared when the owner is freed, so the watcher must be asked
    // before the pointer is used.
    if (!owner || objectdeletionwatcher_wasobjectdeleted(ownerWatch))
        return nullptr;
    return zgetfn(owner, gensym(name));
}

void _jdesktopui::paint(juce::Graphics &g)
{
    // The context wraps the toolkit's graphics object, which is good only during this call. That
    // is why it is made anew for each paint and set back to null at the end.
    context = jgraphics_create_internal(g, juce::AffineTransform(), getWidth(), getHeight());
    if (method fn = ownerMethod("paint")) {
        g.setOpacity(opacity);
        vorl::as_fn<void (*)(object *, t_jdesktopui *)>(fn)(owner, this);
    }
    jgraphics_destroy(context);
    context = nullptr;
}

bool _jdesktopui::hitTest(int px, int py)
{
    method fn = ownerMethod("hittest");
    // An owner without the method, or one already gone, leaves the decision to the toolkit's own
    // test.
    if (!fn)
        return juce::Component::hitTest(px, py);
    return vorl::as_fn<long (*)(object *, t_jdesktopui *, long, long)>(fn)(owner, this, px, py) != 0;
}

void _jdesktopui::sendMouse(const char *name, const juce::MouseEvent &e)
{
    // The method pointer carries no types, so an owner's mouse methods must take exactly these
    // arguments: itself, the overlay, two doubles and a long.
    if (method fn = ownerMethod(name))
        vorl::as_fn<void (*)(object *, t_jdesktopui *, double, double, long)>(fn)(
            owner, this, e.position.x, e.position.y, vorl_modifiers_from_juce_modifier_keys(e.mods, 0));
}

void _jdesktopui::mouseMove(const juce::MouseEvent &e) { sendMouse("mousemove", e); }
void _jdesktopui::mouseEnter(const juce::MouseEvent &e) { sendMouse("mouseenter", e); }
void _jdesktopui::mouseExit(const juce::MouseEvent &e) { sendMouse("mouseleave", e); }
void _jdesktopui::mouseDown(const juce::MouseEvent &e) { sendMouse("mousedown", e); }
void _jdesktopui::mouseDrag(const juce::MouseEvent &e) { sendMouse("mousedrag", e); }
void _jdesktopui::mouseUp(const juce::MouseEvent &e) { sendMouse("mouseup", e); }
void _jdesktopui::mouseDoubleClick(const juce::MouseEvent &e) { sendMouse("mousedoubleclick", e); }

void _jdesktopui::mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel)
{
    // Does not go through sendMouse because the wheel method takes two more doubles, the deltas.
    if (method fn = ownerMethod("mousewheel"))
        vorl::as_fn<void (*)(object *, t_jdesktopui *, double, double, long, double, double)>(fn)(
            owner, this, e.position.x, e.position.y, vorl_modifiers_from_juce_modifier_keys(e.mods, 0), wheel.deltaX,
            wheel.deltaY);
}

void _jdesktopui::show()
{
    if (fadeIn == 0) {
        setVisible(true);
        return;
    }
    fadingIn = true;
    double share = 1.0;
    if (isVisible()) {
        if (opacity == 1.0f)
            return;
        // A partly visible overlay needs only the rest of the fade. At opacity 0.25 with fadeIn
        // 400 the share is 0.75, so 300 ms remain, and the timer's 1 - 300 / 400 carries on from
        // 0.25.
        if (opacity > 0.0f && opacity < 1.0f)
            share = 1.0 - opacity;
        repaint();
    } else {
        // Set before the window is shown, so that its first paint is not at the old opacity.
        opacity = 0.0f;
        setVisible(true);
    }
    endTime = now() + static_cast<uint32_t>(fadeIn * share);
    startTimer(fade_step_ms);
}

void _jdesktopui::hide()
{
    if (fadeOut == 0) {
        setVisible(false);
        return;
    }
    fadingIn = false;
    // The window stays visible during the fade; timerCallback hides it at the end.
    endTime = now() + static_cast<uint32_t>(fadeOut);
    startTimer(fade_step_ms);
    repaint();
}

void _jdesktopui::timerCallback()
{
    const uint32_t t = now();
    // The subtraction is unsigned, so a step arriving after the end would give a huge number
    // without this test.
    const double remaining = endTime > t ? static_cast<double>(endTime - t) : 0.0;
    // With 99 ms left of 330, a fade-out stands at 0.3 and a fade-in at 0.7. A late step lands on
    // the right value, as nothing is added up from step to step.
    opacity = static_cast<float>(fadingIn ? 1.0 - remaining / fadeIn : remaining / fadeOut);
    // The exact comparison works because remaining is exactly 0 once the end has passed.
    if (opacity == 0.0f) {
        setVisible(false);
        stopTimer();
        return;
    }
    repaint();
}

t_jdesktopui *jdesktopui_new(object *owner, t_jdesktopui_flags flags, t_rect rect)
{
    // The overlay starts hidden until jdesktopui_setvisible is called. The caller owns it and
    // frees it with jdesktopui_destroy.
    auto *x = new _jdesktopui(owner, flags);
    x->addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    x->setBounds(screen_rect(rect));
    return x;
}

void jdesktopui_destroy(t_jdesktopui *x) { delete x; }

void jdesktopui_setvisible(t_jdesktopui *x, long visible)
{
    if (!x)
        return;
    if (visible)
        x->show();
    else
        x->hide();
}

void jdesktopui_setalwaysontop(t_jdesktopui *x, long ontop)
{
    if (x)
        x->setAlwaysOnTop(ontop != 0);
}

void jdesktopui_setrect(t_jdesktopui *x, t_rect rect)
{
    if (x)
        x->setBounds(screen_rect(rect));
}

void jdesktopui_getrect(t_jdesktopui *x, t_rect *rect)
{
    if (!rect)
        return;
    // A null overlay still fills in the result, so the caller never reads an unset rectangle.
    if (!x) {
        *rect = {0, 0, 0, 0};
        return;
    }
    const juce::Rectangle<int> b = x->getBounds();
    *rect = {static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
             static_cast<double>(b.getHeight())};
}

void jdesktopui_setposition(t_jdesktopui *x, double px, double py)
{
    if (x)
        x->setTopLeftPosition(round_half_up(px), round_half_up(py));
}

void jdesktopui_setfadetimes(t_jdesktopui *x, int fade_in, int fade_out)
{
    if (!x)
        return;
    // Times are in milliseconds; 0 makes show or hide take effect at once, without the timer.
    x->fadeIn = fade_in;
    x->fadeOut = fade_out;
}

// Null except while the owner's paint method runs.
t_jgraphics *jdesktopui_get_jgraphics(t_jdesktopui *x) { return x ? x->context : nullptr; }

void jdesktopui_redraw(t_jdesktopui *x)
{
    if (x)
        x->repaint();
}

void jdesktopui_redrawrect(t_jdesktopui *x, t_rect rect)
{
    // Here the rectangle counts from the overlay's own top left corner, not the screen's;
    // screen_rect only does the rounding.
    if (x)
        x->repaint(screen_rect(rect));
}
