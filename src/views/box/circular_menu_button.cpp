// circular_menu_button.cpp: the circle button that opens a box's action menu: its picture and the area
// of a box view over which it shows.
#include "views/box/boxcomponent.h"
#include "views/box/circular_menu.h"
#include "views/canvas/patcher_canvas.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

void PostCircularMenu::paintLogoCircle(juce::Graphics &g, int inset, int diameter, bool hovered, bool pressed)
{
    const float i = static_cast<float>(inset), d = static_cast<float>(diameter);
    g.setColour(theme_colour("patcher_circle_fill"));
    g.fillEllipse(i, i, d, d);
    juce::Colour outline = theme_colour("patcher_circle_outline");
    if (hovered || pressed)
        outline = outline.darker(0.7f);
    juce::Path arrow;
    arrow.addTriangle(i + 0.35f * d, i + 0.25f * d, i + 0.75f * d, i + 0.5f * d, i + 0.35f * d, i + 0.75f * d);
    g.setColour(outline);
    g.fillPath(arrow);
}

// The area runs along the left edge of the view (the box with its margin), 7 to 13 units in, and
// spares 7 units plus a tenth of the view's height at the top and bottom. A box lower than 8 units has
// none.
bool PostCircularMenu::isPointOverButton(BoxComponent *box, const juce::MouseEvent &e)
{
    if (!box)
        return false;
    PatcherCanvas &owner = box->getPatcherComponent();
    t_rect own{};
    if (jbox_get_rect_for_view(box->getBox(), owner.getPatcherView(), &own) != 0 || own.height < 8)
        return false;
    const t_rect r = box->getTargetBoundsCanvasRelative();
    const t_pt p = owner.componentPositionToCanvas(e.eventComponent, e.position);
    return r.x + 7 <= p.x && p.x < r.x + 13 && r.y + 7 + 0.1 * r.height <= p.y && p.y < r.y + 0.9 * r.height - 7;
}

}  // namespace vorl::views
