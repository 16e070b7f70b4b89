// patchline_badge_component.cpp: the cord badges' place, look and mouse.
#include "views/patchline/patchline_badge_component.h"

#include "patcher/model/jpatchline_record.h"
#include "views/glue/interface_clue.h"
#include "views/canvas/patcher_canvas.h"
#include "views/patchline/patchline_cord.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

// One set of colours shared by all badges. Each constructor reads them again, so the latest
// reading also applies to badges made earlier, from their next paint on.
juce::Colour PatchlineBadgeComponent::monitorColour;
juce::Colour PatchlineBadgeComponent::breakColour;
juce::Colour PatchlineBadgeComponent::postColour;
juce::Colour PatchlineBadgeComponent::disabledColour;

namespace {

bool traced(object *patcher)
{
    static symbol *const tracing = gensym("tracing");
    return object_attr_getlong(patcher, tracing) != 0;
}

// Badge texts are drawn centred on the badge, in white unless said.
void drawCentredText(juce::Graphics &g, const juce::String &text, float fontHeight, float size, juce::Colour colour)
{
    g.setColour(colour);
    g.setFont(juce::Font("Arial", fontHeight, juce::Font::bold));
    // The last argument turns off JUCE's ellipsis, so a text that is too wide is not shortened to
    // dots.
    g.drawText(text, juce::Rectangle<float>(0, 0, size, size), juce::Justification::centred, false);
}

}  // namespace

PatchlineBadgeComponent::PatchlineBadgeComponent(PatchlineComponent &c)
    : ZoomableComponent(c.getZoomController()), cord(c)
{
    jcolor_getjucecolor(gensym("patchline_badge_monitor"), monitorColour);
    jcolor_getjucecolor(gensym("patchline_badge_break"), breakColour);
    jcolor_getjucecolor(gensym("patchline_badge_post"), postColour);
    jcolor_getjucecolor(gensym("patchline_badge_disabled"), disabledColour);
    // The component keeps only a pointer to the effect and does not own it, which is why the
    // shadow is a member.
    shadow.setShadowProperties(juce::DropShadow(juce::Colours::black.withAlpha(0.6f), 2, {}));
    setComponentEffect(&shadow);
    cord.addChangeListener(this);
    // JUCE passes clicks through to whatever lies beneath, so the mouse handlers below are reached
    // only once interception is switched on for a badge.
    setInterceptsMouseClicks(false, false);
}

// The cord is held by reference and has to outlive the badge; without this call it would go on
// notifying a destroyed listener.
PatchlineBadgeComponent::~PatchlineBadgeComponent() { cord.removeChangeListener(this); }

// Centres the badge on the middle of the cord's longest segment. For a segment from (10, 20) to
// (110, 20) and a size of 16, the middle is (60, 20) and the result is (52, 12), 18 by 18. The 2
// extra units lie to the right and below.
t_rect PatchlineBadgeComponent::getTargetBoundsCanvasRelative() const
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cord.getLongestSegmentCanvasRelative(x1, y1, x2, y2);
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    return {mx - size / 2, my - size / 2, size + 2, size + 2};
}

double PatchlineBadgeComponent::getBadgePositionAlongPath() const
{
    t_jpath *path = cord::path(cord.getObject());
    if (!path)
        return 0;
    const t_rect r = getTargetBoundsCanvasRelative();
    // Adding half of size, not half of r.width, gets back to the middle of the segment: 52 + 8 =
    // 60, where half of 18 would give 61.
    return jgraphics_path_getnearestpoint(path, r.x + size / 2, r.y + size / 2, nullptr, nullptr);
}

void PatchlineBadgeComponent::changeListenerCallback(juce::ChangeBroadcaster *) { updateComponentBounds(); }

void PatchlineBadgeComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    PatcherCanvas &pc = cord.getPatcherComponent();
    object *line = cord.getObject();
    auto *x = reinterpret_cast<const _jpatchline *>(line);
    const bool disabled = x->disabled != 0;
    const bool isTraced = traced(pc.getPatcher());
    const bool locked = pc.getLocked();
    // In a locked view a badge shows only on a cord that is not hidden, and then only while the
    // patcher is traced or the cord is disabled. An unlocked view always paints it.
    if ((locked && jpatchline_get_hidden(line)) || (locked && !isTraced && !disabled))
        return;
    const float alpha = isTraced ? 1.0f : 0.4f;
    juce::String text;
    if (disabled)
        text = "x";
    else if (x->wiretap && static_cast<long>(x->wiretap_id) != -1)
        text = juce::String(static_cast<long>(x->wiretap_id));
    // A disabled cord counts as having no flags, so its cross and colour win over any tap.
    const long tapFlags = x->wiretap && !disabled ? static_cast<long>(x->wiretap_flags) : 0;

    // From here on, coordinates are the badge's own units, 0 to size, whatever the zoom.
    g.addTransform(transform);
    const juce::Rectangle<float> disc(0, 0, size, size);
    // Flags of exactly 3 show both colours, one as a ring around the other: at a size of 20 the
    // inner disc starts at 4 and is 12 wide.
    if (!disabled && tapFlags == 3) {
        g.setColour(monitorColour.withMultipliedAlpha(alpha));
        g.fillEllipse(disc);
        g.setColour(breakColour.withMultipliedAlpha(alpha));
        g.fillEllipse(0.2f * size, 0.2f * size, 0.6f * size, 0.6f * size);
    } else {
        // The order of the tests decides mixed flags: 7 takes the break colour because bit 2 is
        // tested first, 5 the post colour, 1 the monitor colour, and 4 alone keeps the disabled
        // colour.
        juce::Colour fill = disabledColour;
        if (disabled || (tapFlags & 2))
            fill = breakColour;
        else if ((tapFlags & 5) == 5)
            fill = postColour;
        else if (tapFlags & 1)
            fill = monitorColour;
        g.setColour(fill.withMultipliedAlpha(alpha));
        g.fillEllipse(disc);
    }
    // Grey ink is left for a cord that is neither disabled nor has any tap flag set.
    const juce::Colour ink = disabled || tapFlags ? juce::Colours::white : juce::Colour(85, 85, 85);
    drawCentredText(g, text, text.length() < 2 ? 14.0f : 12.0f, size, ink.withMultipliedAlpha(alpha));
}

// With several cords selected the badge stays passive, so pressing it does not disturb that
// selection.
bool PatchlineBadgeComponent::cordCanBeHandled() const
{
    PatcherCanvas &pc = cord.getPatcherComponent();
    return !pc.getLocked() && pc.getSelectedPatchlines().getNumSelected() <= 1;
}

void PatchlineBadgeComponent::mouseEnter(const juce::MouseEvent &)
{
    // The highlight depends on the cord being editable, but the clue below is written in a locked
    // view too.
    if (cordCanBeHandled())
        cord.setMouseIsOver(true);
    auto *x = reinterpret_cast<const _jpatchline *>(cord.getObject());
    if (!x->wiretap)
        return;
    const auto tapFlags = static_cast<long>(x->wiretap_flags);
    const char *topic = "disabled";
    // Tested first, since 3 would otherwise match the test for bit 1 and be described as
    // "monitor". Flags of 0 or 4 match no test and keep "disabled".
    if (tapFlags == 3)
        topic = "monitor_break";
    else if ((tapFlags & 5) == 5)
        topic = "print";
    else if (tapFlags & 1)
        topic = "monitor";
    else if (tapFlags & 2)
        topic = traced(cord.getPatcherComponent().getPatcher()) ? "break_enabled" : "break_disabled";
    interface_clue_writemessage(gensym("patchline_badge"), gensym(topic));
}

void PatchlineBadgeComponent::mouseExit(const juce::MouseEvent &)
{
    // Leaving the badge for the cord itself keeps the highlight, because the view still names that
    // cord as the one near the mouse.
    if (cord.getPatcherComponent().getMouseNearComponent() != &cord)
        cord.setMouseIsOver(false);
    interface_clue_clear(nullptr, 0);
}

void PatchlineBadgeComponent::mouseDown(const juce::MouseEvent &)
{
    if (!cordCanBeHandled())
        return;
    atom a;
    atom_setobj(&a, cord.getObject());
    cord.getPatcherComponent().setSelectedLines(1, &a);
}

void PatchlineInfoBadgeComponent::paint(juce::Graphics &g, const juce::AffineTransform &transform)
{
    object *line = cord.getObject();
    // Unlike the tap badge, this one stays visible in a locked view whether or not the patcher is
    // traced; only a hidden cord drops it.
    if (cord.getPatcherComponent().getLocked() && jpatchline_get_hidden(line))
        return;
    static symbol *const channels = gensym("channels");
    const juce::String text(object_attr_getlong(line, channels));
    // The font shrinks so that more digits fit the same square: "8" is drawn at 14, "16" at 12 and
    // "128" at 10.
    const float fontHeight = text.length() == 1 ? 14.0f : text.length() == 2 ? 12.0f : 10.0f;
    g.addTransform(transform);
    // A darker shade of the cord's own paint colour, so the badge follows the cord when its type
    // or colour changes.
    g.setColour(cord::paintColour(line).darker(0.2f));
    g.fillRoundedRectangle(0, 0, size, size, 4.0f);
    drawCentredText(g, text, fontHeight, size, juce::Colours::white);
}

}  // namespace vorl::views
