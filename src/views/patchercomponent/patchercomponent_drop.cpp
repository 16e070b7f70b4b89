// patchercomponent_drop.cpp: the patcher component as a drop target. Items dragged over an unlocked view
// snap to the grid or to the left and top edges of nearby boxes, with guides to the box snapped to, and
// arrive at the controller in canvas units. Which snapping holds under the held keys is decided here
// for box moves too.
#include <cmath>

#include "patcher/editing/jpatcher_spatial.h"
#include "views/overlays/alignment_guide_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/attribute.h"
#include "vorl/jdrag.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The snap distance to box edges, in canvas units.
constexpr double kSnapDistance = 3.0;
// Edge kinds of jpatcher_snappointtoobject.
constexpr long kLeftEdges = 1, kTopEdges = 2;

}  // namespace

void PatcherComponent::getEffectiveSnapSettings(bool &snapToGrid, bool &snapToObjects)
{
    static symbol *const gridsnap = gensym("gridsnap"), *const snaptoobjects = gensym("snaptoobjects");
    const juce::ModifierKeys mods = juce::ModifierKeys::getCurrentModifiers();
    const bool grid = object_attr_getchar(patcherView, gridsnap) != 0;
    const bool objects = object_attr_getchar(patcherView, snaptoobjects) != 0;
    // The Option that duplicates a dragged selection does not also invert snapping.
    if (!mods.isAltDown())
        duplicateOptionHeld = false;
    const bool toggle = mods.isAltDown() && !duplicateOptionHeld;
    if (mods.isShiftDown() && movingBoxes && selectedBoxes.getNumSelected() == 1) {
        snapToGrid = snapToObjects = false;
    } else if (!grid && !objects) {
        snapToGrid = toggle;
        snapToObjects = mods.isCommandDown();
    } else if (mods.isCommandDown()) {
        snapToGrid = snapToObjects = false;
    } else {
        snapToGrid = grid != toggle;
        snapToObjects = objects != toggle;
    }
}

// The patcher answers for its views what a drag would do and performs the drop.
object *PatcherComponent::getDragReceiver() { return patcher; }

object *PatcherComponent::getDragReference() { return patcherView; }

juce::Component *PatcherComponent::getAlignmentGuide(int which) const { return alignmentGuides[which].get(); }

void PatcherComponent::itemDragExit(const SourceDetails &details)
{
    DragRecipient::itemDragExit(details);
    alignmentGuides[0].reset();
    alignmentGuides[1].reset();
}

void PatcherComponent::itemSnapDragPosition(const SourceDetails &details, juce::Point<int> &position)
{
    static symbol *const color = gensym("color");
    t_jdrag *drag = getDrag(details.description);
    if (drag && jdrag_matchdragrole(drag, color, 0))
        return;
    alignmentGuides[0].reset();
    alignmentGuides[1].reset();
    if (getLocked())
        return;
    t_pt c = componentPositionToCanvas(this, position.toFloat());
    bool grid = false, objects = false;
    getEffectiveSnapSettings(grid, objects);
    if (objects) {
        t_jbox *alongX = snapToEdges(kLeftEdges, c);
        t_jbox *alongY = snapToEdges(kTopEdges, c);
        if (alongX)
            addAlignmentGuide(1, reinterpret_cast<object *>(alongX), c);
        if (alongY)
            addAlignmentGuide(0, reinterpret_cast<object *>(alongY), c);
        if (!alongX && !alongY && grid)
            jpatcher_snappointtogrid(patcher, &c.x, &c.y);
    } else if (grid) {
        jpatcher_snappointtogrid(patcher, &c.x, &c.y);
    }
    position = getLocalPoint(contentComponent.get(), contentPosition(c.x, c.y));
}

std::vector<atom> PatcherComponent::boxesAlongLine(bool vertical, double at, double tolerance)
{
    static symbol *const getvisiblecanvasrect = gensym("getvisiblecanvasrect");
    t_rect visible{};
    object_method(patcherView, getvisiblecanvasrect, &visible);
    // Only boxes in view with an edge or a middle near the line can win: the packed index finds those few.
    const t_rect strip = vertical ? t_rect{at - tolerance, visible.y, 2 * tolerance, visible.height}
                                  : t_rect{visible.x, at - tolerance, visible.width, 2 * tolerance};
    const BoxIndex &index = getBoxIndex();
    std::vector<atom> near;
    for (size_t i : index.near(strip, getPresentation())) {
        near.emplace_back();
        atom_setobj(&near.back(), index.entry(i).box);
    }
    return near;
}

t_jbox *PatcherComponent::snapToEdges(long edge, t_pt &c)
{
    std::vector<atom> near = boxesAlongLine(edge == kLeftEdges, edge == kLeftEdges ? c.x : c.y, kSnapDistance);
    if (near.empty())
        return nullptr;
    // The patcher's own snapping chooses among the few the index found.
    return jpatcher_snappointtoobject(patcher, patcherView, &c.x, &c.y, static_cast<long>(near.size()), near.data(),
                                      kSnapDistance, 0, nullptr, edge);
}

void PatcherComponent::addAlignmentGuide(int which, object *box, t_pt c)
{
    t_rect r{};
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), patcherView, &r);
    // Guide 0 runs across from the box's left edge, guide 1 down from its top edge, to the point.
    auto guide = which == 0 ? std::make_unique<AlignmentGuideComponent>(zoomController.get(), r.x, c.y, c.x, c.y)
                            : std::make_unique<AlignmentGuideComponent>(zoomController.get(), c.x, r.y, c.x, c.y);
    toolsLayer->addAndMakeVisible(*guide);
    guide->updateComponentBounds();
    alignmentGuides[which] = std::move(guide);
}

juce::Point<int> PatcherComponent::dropPositionOnCanvas(const SourceDetails &details, juce::Point<int> offset,
                                                        juce::Point<int> *snapped)
{
    juce::Point<int> p = details.localPosition - offset;
    itemSnapDragPosition(details, p);
    if (snapped)
        *snapped = p;
    const t_pt c = componentPositionToCanvas(this, p.toFloat());
    return {static_cast<int>(c.x), static_cast<int>(c.y)};
}

void PatcherComponent::itemDropped(const SourceDetails &details)
{
    static symbol *const setglobalcoords = gensym("setglobalcoords");
    // The toolkit does not say where in the dragged image the pointer is; the drop point is the
    // pointer's.
    juce::Point<int> local;
    const juce::Point<int> c = dropPositionOnCanvas(details, {}, &local);
    const juce::Point<int> global = localPointToGlobal(local);
    if (t_jdrag *drag = getDrag(details.description))
        object_method(drag, setglobalcoords, static_cast<long>(global.x), static_cast<long>(global.y));
    object *controller = jpatcher_get_controller(patcher);
    jpatchercontroller_setpatcherview(controller, patcherView);
    DragRecipient::itemDropped(SourceDetails(details.description, details.sourceComponent.get(), c));
    jpatchercontroller_setpatcherview(controller, nullptr);
    alignmentGuides[0].reset();
    alignmentGuides[1].reset();
}

void PatcherComponent::filesDropped(const juce::StringArray &files, int x, int y)
{
    const t_pt c = componentPositionToCanvas(this, juce::Point<float>(static_cast<float>(x), static_cast<float>(y)));
    DragRecipient::filesDropped(files, static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
}

}  // namespace vorl::views
