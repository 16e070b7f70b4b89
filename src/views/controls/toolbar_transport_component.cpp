// toolbar_transport_component.cpp: the transport control's component: its clicks, its tempo drag and its
// painting. It asks its control object by message name for everything it shows.
#include <cmath>

#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_transport.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

constexpr float kRingRadius = 9.5f, kRingWidth = 3.5f, kSpokeLength = 24.0f, kSpokeWidth = 1.5f;
constexpr double kDeadZone = 5;  // in halved pixels: 10 pixels either way from the start

}  // namespace

// Does no work of its own: the control object holds the state, and paint and the mouse handlers
// ask it afresh each time.
ToolbarTransportComponent::ToolbarTransportComponent(PatcherToolbarItemComponent *hostingItem, object *controlObject,
                                                     t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, controlObject, definition)
{
}

// The pointer is cleared only while it still names this component, so another component set on the
// control object since then stays in place.
ToolbarTransportComponent::~ToolbarTransportComponent()
{
    // The control object's repaint may still be pending: it must not reach a component that is gone.
    if (auto *x = reinterpret_cast<t_toolbartransport *>(getOwner()); x && x->head.component == this)
        x->head.component = nullptr;
}

// The method writes its answer through the address of the local; its return value is ignored. With
// no owner, or when the method writes nothing, the result is 0, which the callers read as not
// running or no beats.
int64_t ToolbarTransportComponent::ask(symbol *message) const
{
    int64_t answer = 0;
    if (object *target = getOwner())
        object_method(target, message, &answer);
    return answer;
}

// The integer travels inside a pointer-sized argument. That works for whole numbers only, which is
// why mouseDrag sends the tempo another way.
void ToolbarTransportComponent::tell(const char *message, int64_t argument) const
{
    if (object *target = getOwner())
        object_method(target, gensym(message), reinterpret_cast<void *>(argument));
}

// Passing the address of a double is fine in an untyped call, unlike passing its value. The result
// is 0 when there is no owner.
double ToolbarTransportComponent::askTempo() const
{
    double tempo = 0;
    if (object *target = getOwner())
        object_method(target, gensym("gettempo"), &tempo);
    return tempo;
}

// The dead zone is taken off the distance, so the tempo leaves the start value without a jump.
// From 120, dy = -30 gives d = -15, less the dead zone -10, so 130; dy = 30 gives 110. Inside the
// dead zone the start tempo comes back unclamped.
double ToolbarTransportComponent::tempoForDrag(double startTempo, double dy)
{
    const double d = dy * 0.5;
    if (std::abs(d) <= kDeadZone)
        return startTempo;
    const double tempo = startTempo - (d > 0 ? d - kDeadZone : d + kDeadZone);
    if (tempo <= kMinimumTempo)
        return kMinimumTempo;
    if (tempo >= kMaximumTempo)
        return kMaximumTempo;
    return tempo;
}

void ToolbarTransportComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // Cleared before the early return, so a popup click or a press on a disabled button leaves no
    // earlier drag for mouseDrag to continue.
    tempoDrag = false;
    if (isPopupClick(e) || !isEnabled())
        return;
    if (e.mods.isAltDown()) {
        tell("setdragging", 1);
        // The position and the tempo at the press are the fixed base for each later mouseDrag.
        dragStartY = e.position.y;
        dragStartTempo = askTempo();
        tempoDrag = true;
        if (getItem())
            getItem()->held = true;
        // An Option press ends here, so it changes the tempo without also starting or stopping the
        // transport.
        return;
    }
    // Sends the opposite of the present state: 0 when it runs, 1 when it is stopped.
    tell("setstate", ask(gensym("getstate")) ? 0 : 1);
    repaint();
}

void ToolbarTransportComponent::mouseDrag(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // Only a press that began a tempo drag has a start tempo to drag from.
    if (!tempoDrag || !e.mods.isAltDown())
        return;
    // Measured from the press rather than from the last event, so no error builds up and moving
    // back to the start restores the start tempo. Letting go of Option pauses the changes;
    // tempoDrag stays set, so pressing it again resumes from the same base.
    const double tempo = tempoForDrag(dragStartTempo, e.position.y - dragStartY);
    // A double cannot travel as an untyped argument: the method is called directly.
    object *target = getOwner();
    static symbol *const settempo = gensym("settempo");
    // The cast gives the pointer its real signature, so the double is passed as a double. Without
    // an owner or a "settempo" method nothing is sent.
    if (method fn = target ? object_method_direct_getmethod(target, settempo) : nullptr)
        as_fn<void (*)(void *, double)>(fn)(object_method_direct_getobject(target, settempo), tempo);
    if (getItem())
        getItem()->dialValueChanged();
}

void ToolbarTransportComponent::mouseUp(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    // The item hears of the last value while held is still set, and only then is it released. A
    // plain click skips both steps.
    if (tempoDrag && getItem()) {
        getItem()->dialValueChanged();
        getItem()->held = false;
    }
    tempoDrag = false;
    tell("setdragging", 0);
}

// The ring and its lit segment are filled as rings rather than stroked: the same pixels, for less work.
void ToolbarTransportComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    static symbol *const getnum = gensym("getnum"), *const getstate = gensym("getstate"),
                         *const getbeat = gensym("getbeat");
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    const float cx = w / 2, cy = h / 2;
    const int64_t n = ask(getnum);
    const bool isRunning = ask(getstate) != 0;
    juce::Colour on, off;
    getEnabledColors(on, off);
    // The radius names the middle of the band, so it spans 9.5 - 1.75 = 7.75 to 9.5 + 1.75 =
    // 11.25.
    constexpr float outer = kRingRadius + kRingWidth / 2, inner = kRingRadius - kRingWidth / 2;
    const juce::Rectangle<float> ringBox(cx - outer, cy - outer, 2 * outer, 2 * outer);

    juce::Path circle;
    circle.addEllipse(ringBox);
    circle.addEllipse(ringBox.reduced(kRingWidth));
    // Even-odd filling leaves the inner ellipse as a hole; with non-zero winding the two ellipses
    // would fill as a full disc.
    circle.setUsingNonZeroWinding(false);
    g.setColour(getDisabledColor());
    g.fillPath(circle);

    // The zero case avoids a division by zero; the lit arc and the spokes are then not drawn, and
    // the ring stays whole.
    const float segment = n > 0 ? juce::MathConstants<float>::twoPi / static_cast<float>(n) : 0;
    if (isRunning && n > 0) {
        const auto k = static_cast<float>(ask(getbeat));
        juce::Path arc;
        // Beats count from 1 and angles run clockwise from the top: with n = 4, beat 1 covers 0 to
        // a quarter turn and beat 4 the last quarter.
        arc.addPieSegment(ringBox, (k - 1) * segment, k * segment, inner / outer);
        g.setColour(off);
        g.fillPath(arc);
    }

    // The spokes cut the ring into segments by painting background over it. They must come after
    // the ring and the arc, and before the glyph, because they start at the centre. Their length
    // of 24 passes the outer radius of 11.25, so they cut the full width.
    juce::Path spokes;
    for (int64_t i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * segment;
        spokes.addLineSegment({cx, cy, cx + kSpokeLength * std::sin(angle), cy - kSpokeLength * std::cos(angle)},
                              kSpokeWidth);
    }
    g.setColour(getBackgroundColor());
    g.fillPath(spokes);

    // The corner of a 19 by 19 square around the centre, from which the glyphs are placed: the
    // pause bars run from 5.5 to 13.5 both ways, so their middle is at 9.5.
    const float l = w / 2 - kRingRadius, t = h / 2 - kRingRadius;
    g.setColour(off);
    if (isRunning) {
        g.fillRect(l + 5.5f, t + 5.5f, 2.5f, 8.0f);
        g.fillRect(l + 11.0f, t + 5.5f, 2.5f, 8.0f);
    } else {
        juce::Path play;
        play.addTriangle(l + 7, t + 5.5f, l + 14, t + 9.5f, l + 7, t + 13.5f);
        g.fillPath(play);
    }
}

}  // namespace vorl::views
