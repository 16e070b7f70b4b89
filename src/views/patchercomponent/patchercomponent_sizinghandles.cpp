// patchercomponent_sizinghandles.cpp: the patcher component's sizing handles of its selected box views:
// which handles a selected box gets, those waiting out of sight until their box comes into view, and
// the list by box view that owns them.
#include "views/patchercomponent/patchercomponent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <vector>

#include "patcher/controller/jpatcher_boxgroups.h"
#include "views/box/box_sizing_component.h"
#include "views/box/boxcomponent.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

struct Handle {
    SizingMode action, position;
};

// Which handles a selected box gets, by the view's mode and the box's growth, in the order made: at most
// eight, held in place since every selected box asks.
struct Handles {
    std::array<Handle, 8> at{};
    size_t count = 0;
    void add(SizingMode action, SizingMode position) { at[count++] = {action, position}; }
    const Handle *begin() const { return at.data(); }
    const Handle *end() const { return at.data() + count; }
};

Handles handlesFor(bool presentation, bool growY, bool growBoth)
{
    Handles handles;
    if (!presentation) {
        if (growY || growBoth)
            for (SizingMode mode : {SizeTopLeft, SizeTopRight, SizeBottomRight, SizeBottomLeft})
                handles.add(mode, mode);
        else
            for (const Handle &h : {Handle{SizeLeft, SizeTopLeft}, Handle{SizeRight, SizeTopRight},
                                    Handle{SizeRight, SizeBottomRight}, Handle{SizeLeft, SizeBottomLeft}})
                handles.add(h.action, h.position);
        return handles;
    }
    const auto add = [&handles](std::initializer_list<SizingMode> modes) {
        for (SizingMode mode : modes)
            handles.add(mode, mode);
    };
    if (!growY)
        add({SizeRight, SizeLeft});
    if (growBoth)
        add({SizeTop, SizeBottom});
    if (growY || growBoth)
        add({SizeTopLeft, SizeTopRight, SizeBottomRight, SizeBottomLeft});
    return handles;
}

// The selected box views whose handles wait until they come into sight, each followed as it moves.
class HandleSight final : public juce::ComponentListener {
public:
    using InSight = std::function<bool(const BoxComponent &)>;
    using Make = std::function<void(BoxComponent *)>;
    HandleSight(InSight i, Make m) : inSight(std::move(i)), make(std::move(m)) {}
    HandleSight(const HandleSight &) = delete;
    HandleSight &operator=(const HandleSight &) = delete;
    ~HandleSight() override
    {
        for (juce::Component *box : waiting)
            box->removeComponentListener(this);
    }
    void wait(BoxComponent *box)
    {
        if (waiting.insert(box).second)
            box->addComponentListener(this);
    }
    void drop(const juce::Component *box)
    {
        if (const auto found = waiting.find(const_cast<juce::Component *>(box)); found != waiting.end()) {
            (*found)->removeComponentListener(this);
            waiting.erase(found);
        }
    }
    // Those now in sight, each taken off the list before its handles are made.
    void showThoseInSight()
    {
        std::vector<BoxComponent *> shown;
        for (juce::Component *box : waiting)
            if (inSight(*static_cast<BoxComponent *>(box)))
                shown.push_back(static_cast<BoxComponent *>(box));
        for (BoxComponent *box : shown)
            show(box);
    }

private:
    void show(BoxComponent *box)
    {
        drop(box);
        make(box);
    }
    void componentMovedOrResized(juce::Component &box, bool, bool) override
    {
        if (inSight(static_cast<BoxComponent &>(box)))
            show(static_cast<BoxComponent *>(&box));
    }

    InSight inSight;
    Make make;
    std::unordered_set<juce::Component *> waiting;
};

}  // namespace

void PatcherComponent::createBoxSizingComponent(BoxComponent *box, SizingMode actionMode, SizingMode positionMode,
                                                const BoxSizingFrame &frame)
{
    boxSizingComponents[box].push_back(std::make_unique<BoxSizingComponent>(*box, actionMode, positionMode, frame));
}

void PatcherComponent::freeBoxSizingComponentsForBoxComponent(BoxComponent *box) { freeSizingHandlesOf(box); }

void PatcherComponent::freeSizingHandlesOf(const juce::Component *box)
{
    boxSizingComponents.erase(box);
    awaitingPaint.erase(box);
    if (handleSight)
        static_cast<HandleSight &>(*handleSight).drop(box);
}

// A handle deleted on its own leaves the layer by a search of its children and a shift of those after it,
// so many handles are first taken off the layer in one pass from its last child back.
void PatcherComponent::freeBoxSizingComponentsFor(const juce::Array<SelectableComponent *> &boxes)
{
    std::vector<const juce::Component *> going;
    for (SelectableComponent *box : boxes)
        if (const auto found = boxSizingComponents.find(box); found != boxSizingComponents.end())
            for (const auto &h : found->second)
                going.push_back(h.get());
    std::sort(going.begin(), going.end());
    if (juce::Component *layer = going.empty() ? nullptr : getHideWhenDraggingLayer())
        for (int i = layer->getNumChildComponents(); --i >= 0;)
            if (std::binary_search(going.begin(), going.end(), layer->getChildComponent(i)))
                layer->removeChildComponent(i);
    for (SelectableComponent *box : boxes)
        freeSizingHandlesOf(box);
}

// The handles stand out of their box by up to half their side; a box view that close to the view area
// counts as in sight. Before the viewport is laid out, every box does.
bool PatcherComponent::inSightForHandles(const BoxComponent &box) const
{
    const juce::Rectangle<int> shown = viewport ? viewport->getViewArea() : juce::Rectangle<int>();
    const juce::Component *layer = box.getParentComponent();
    if (shown.isEmpty() || !layer)
        return true;
    const double zoom = zoomController->getZoomFactor();
    const int reach = static_cast<int>(std::ceil(sizingHandleSide(zoom) * zoom)) + 2;
    return shown.intersects(contentComponent->getLocalArea(layer, box.getBounds()).expanded(reach));
}

void PatcherComponent::makeBoxSizingComponents(BoxComponent *box)
{
    auto *jbox = box->getBox();
    // The box is read once for all its handles.
    const BoxSizingFrame frame = BoxSizingFrame::of(*box);
    const Handles handles = handlesFor(getPresentation(), jbox_get_growy(jbox), jbox_get_growboth(jbox));
    boxSizingComponents[box].reserve(handles.count);
    for (const Handle &h : handles)
        createBoxSizingComponent(box, h.action, h.position, frame);
    // Handles coming into sight while boxes are dragged stay hidden with the others until the drag ends.
    if (draggingLayerHidden)
        for (const auto &made : boxSizingComponents[box])
            made->setVisible(false);
}

void PatcherComponent::updateBoxSizingComponents(SelectableComponent *c)
{
    auto *box = dynamic_cast<BoxComponent *>(c);
    if (!box)
        return;
    freeBoxSizingComponentsForBoxComponent(box);
    auto *jbox = box->getBox();
    if (!box->isSelected() || (jboxgroup_boxisgrouped(jbox) && box != getGroupIndividualSelection()))
        return;
    if (inSightForHandles(*box)) {
        if (awaitingPaint.insert(box).second) {
            handlesAwaitingPaint.push_back(box);
            getHideWhenDraggingLayer()->repaint(box->getBounds());
        }
        return;
    }
    if (!handleSight)
        handleSight = std::make_unique<HandleSight>([this](const BoxComponent &b) { return inSightForHandles(b); },
                                                    [this](BoxComponent *b) { makeBoxSizingComponents(b); });
    static_cast<HandleSight &>(*handleSight).wait(box);
}

void PatcherComponent::viewAreaChanged()
{
    if (handleSight)
        static_cast<HandleSight &>(*handleSight).showThoseInSight();
}

void PatcherComponent::makeSizingHandlesAwaitingPaint()
{
    std::vector<BoxComponent *> boxes;
    boxes.swap(handlesAwaitingPaint);
    for (BoxComponent *box : boxes)
        if (awaitingPaint.erase(box))
            makeBoxSizingComponents(box);
}

std::vector<BoxSizingComponent *> PatcherComponent::getBoxSizingComponents()
{
    makeSizingHandlesAwaitingPaint();
    std::vector<BoxSizingComponent *> handles;
    for (int i = 0; i < selectedBoxes.getNumSelected(); ++i)
        if (const auto found = boxSizingComponents.find(selectedBoxes.getSelectedItem(i));
            found != boxSizingComponents.end())
            for (const auto &h : found->second)
                handles.push_back(static_cast<BoxSizingComponent *>(h.get()));
    return handles;
}

}  // namespace vorl::views
