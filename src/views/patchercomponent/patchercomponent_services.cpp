// patchercomponent_services.cpp: the small services a patcher component offers its view and its box
// views: the box used in place, the learning focus of parameter mapping, the box whose text is edited,
// tinges and the palette target, the scroll offset, and what follows the view going out of sight.
#include <cmath>

#include "parameters/api/parameter_api.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/overlays/palette_target_component.h"
#include "views/overlays/tinge_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/canvas/jbox_hittest.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Keeps the transient state around a patcher component's boxes. The box being edited is stored
// once, in the outermost component, so nested components read and set the same one, while tinges,
// the palette target and the learning focus belong to the component they are called on. Tinges are
// owned by a list, and their fade callback removes them from it. Entering mapping mode turns the
// selection into a learning focus, and leaving sight drops the hover state and cached images.
PatcherComponent &PatcherComponent::outermost()
{
    PatcherComponent *top = this;
    while (auto *above = top->findParentComponentOfClass<PatcherComponent>())
        top = above;
    return *top;
}

const PatcherComponent &PatcherComponent::outermost() const { return const_cast<PatcherComponent *>(this)->outermost(); }

BoxComponent *PatcherComponent::getCurrentEditBox() const { return outermost().currentEditBox.getComponent(); }

void PatcherComponent::setCurrentEditBox(BoxComponent *box)
{
    static symbol *const editbox = gensym("editbox");
    PatcherComponent &top = outermost();
    BoxComponent *previous = top.currentEditBox.getComponent();
    // Setting the same box again skips the redraw, but the notification below is still sent.
    if (previous && previous != box) {
        previous->invalidateFrame();
        previous->repaint();
    }
    top.currentEditBox = box;
    // The box is stored in the outermost component, but the change is announced by this
    // component's own view, after the store so that the attribute read here is the new one.
    object_notify(patcherView, _common_symbols->s_attr_modified, object_attr_get(patcherView, editbox));
}

void PatcherComponent::beginEditBox(object *box, const char *text)
{
    BoxComponent *view = box ? boxComponentFromBox(box) : nullptr;
    if (!view)
        return;
    deselectAll(static_cast<PatcherComponentSelection>(PatcherComponentSelectionBoxes |
                                                       PatcherComponentSelectionPatchlines));
    groupIndividualSelection = nullptr;
    // The text goes in only if the edit really began; a refused edit leaves the box as it was.
    if (view->beginEdit(nullptr) && text)
        view->insertText(text);
}

BoxComponent *PatcherComponent::endEditBox()
{
    BoxComponent *edited = getCurrentEditBox();
    if (!edited)
        return nullptr;
    // Entering the text may make the box again: it is found again by its name in the patcher.
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // Taken before the edit ends, since the edited view must not be used after that.
    _dictionary *moniker = jpatcher_monikerforobject(p, edited->getObject());
    edited->endEdit();
    // Without a moniker the edit has still ended, but the caller gets null.
    if (!moniker)
        return nullptr;
    object *box = jpatcher_objectformoniker(p, reinterpret_cast<object *>(moniker));
    object_free(moniker);
    return box ? boxComponentFromBox(box) : nullptr;
}

void PatcherComponent::setLearningFocusBox(BoxComponent *box, bool reveal)
{
    static symbol *const revealMessage = gensym("reveal");
    learningFocusBox = box;
    // The message is sent only if the view has a method for it; the focus is set either way.
    if (box && reveal && zgetfn(patcherView, revealMessage)) {
        atom a;
        atom_setobj(&a, box->getObject());
        object_method_typed(patcherView, revealMessage, 1, &a, nullptr);
    }
}

BoxComponent *PatcherComponent::getLearningFocusBox() const { return learningFocusBox.getComponent(); }

bool PatcherComponent::isBoxMapped(BoxComponent *box, symbol *kind) const
{
    object *b = box ? box->getObject() : nullptr;
    return b && parameter_map_ismapped(patcher, kind, parameter_api_getparamname(patcher, b)) != 0;
}

void PatcherComponent::patcherviewnotify_mappingenabled(bool enabled, symbol *kind, t_jrgba *colour)
{
    viewport->getMappingOverlay()->enableMapping(enabled, kind, colour);
    if (!enabled) {
        setLearningFocusBox(nullptr, false);
        return;
    }
    // Cords go first, but the boxes stay selected until the loop below has read them; deselecting
    // them earlier would leave it nothing to choose from.
    deselectAll(PatcherComponentSelectionPatchlines);
    for (SelectableComponent *selected : selectedBoxes.getItemArray()) {
        auto *view = dynamic_cast<BoxComponent *>(selected);
        object *b = view ? view->getObject() : nullptr;
        if (b && parameter_api_objectisparameter(patcher, jbox_get_object(reinterpret_cast<t_jbox *>(b)))) {
            // The first selected box whose object is a parameter wins, without a reveal. If none
            // is, the earlier focus stays.
            setLearningFocusBox(view, false);
            break;
        }
    }
    deselectAll(PatcherComponentSelectionBoxes);
    groupIndividualSelection = nullptr;
}

TingeComponent *PatcherComponent::tinge(const t_rect &rect, bool hilite, bool scroll, bool scrollAnimated, bool keep)
{
    // Scrolling needs both scroll bars shown; with one missing, the tinge is made without moving
    // the view.
    if (scroll && viewport->isVerticalScrollBarShown() && viewport->isHorizontalScrollBarShown())
        scrollViewportToShow(rect, scrollAnimated);
    auto made = std::make_unique<TingeComponent>(zoomController.get(), rect, hilite,
                                                 [this](TingeComponent *faded) { deleteTinge(faded); });
    toolsLayer->addAndMakeVisible(*made);
    made->updateComponentBounds();
    TingeComponent *shown = made.get();
    shown->setKept(keep);
    // Moving the owner into the list does not move the tinge, so the plain pointer taken above
    // still holds.
    tingeComponents.push_back(std::move(made));
    if (keep)
        return shown;
    // A timed tinge goes by itself, so the caller gets null and no pointer that could outlive it.
    // Only a kept one is handed out, to be ended through fadeTingeAndDelete.
    shown->startTimed(hilite ? TingeComponent::kHiliteMs : TingeComponent::kObjectMs);
    return nullptr;
}

void PatcherComponent::structuredTinge(_HitTestResult part, object *box, long index)
{
    if (!box)
        return;
    auto *b = reinterpret_cast<t_jbox *>(box);
    t_rect r{};
    jbox_get_rect_for_view(b, patcherView, &r);
    if (part == HitTestInlet || part == HitTestOutlet) {
        t_rect io{};
        if (jbox_ioplacement(b, 0, index, &io, nullptr, part == HitTestOutlet) != 0)
            return;
        // The placement is relative to the box's corner: a box at (100, 40) with an outlet at (5,
        // 18), 8 by 4, gives (105, 58, 8, 4).
        r = {r.x + io.x, r.y + io.y, io.width, io.height};
    } else if (part != HitTestContent && part != HitTestBox) {
        return;
    }
    tinge(r, true, true, true, false);
}

void PatcherComponent::fadeTingeAndDelete(void *which, long ms)
{
    for (auto &t : tingeComponents) {
        // The pointer is only compared, never followed, so one whose tinge is already gone matches
        // nothing.
        if (t.get() != which || !t->isKept())
            continue;
        // A negative time deletes at once; zero or more starts the fade.
        if (ms < 0)
            deleteTinge(t.get());
        else
            t->fade();
        // Deleting erases from the list being walked, so the loop must not go on after it.
        return;
    }
}

void PatcherComponent::deleteTinge(TingeComponent *which)
{
    std::erase_if(tingeComponents, [which](const std::unique_ptr<TingeComponent> &t) { return t.get() == which; });
}

void PatcherComponent::showTarget(int x, int y)
{
    // The old target goes first, so at most one is held at a time.
    hideTarget();
    paletteTarget = std::make_unique<PaletteTargetComponent>(zoomController.get(), x, y);
    toolsLayer->addAndMakeVisible(*paletteTarget);
    paletteTarget->updateComponentBounds();
}

void PatcherComponent::hideTarget() { paletteTarget.reset(); }

void PatcherComponent::updateOffset(double x, double y)
{
    static symbol *const minimumviewspan = gensym("minimumviewspan");
    // Clamping goes off before the position is set at the end, so that an offset beyond the
    // content's edge is not pulled back.
    viewport->setClampsViewPosition(false);
    const double zoom = zoomController->getZoomFactor();
    // The offset is the negated canvas position, and the size is in canvas units: at zoom 2, an
    // 800 by 600 component with offset (-100, -50) gives the span (100, 50, 400, 300).
    t_rect span{-x, -y, getWidth() / zoom, getHeight() / zoom};
    object_attr_set_rect(patcherView, minimumviewspan, &span);
    doUpdateBounds(false, true);
    viewport->setViewPosition(contentPosition(-x, -y));
}

void PatcherComponent::visibilityChanged()
{
    // Covers hidden parents too, not just this component's own flag, so becoming visible inside a
    // hidden parent still runs the cleanup.
    if (isShowing())
        return;
    updateMouseNearParameters(HitTestNone, nullptr, 0);
    freeCachedImages();
}

// Being taken out of a window or moved under a hidden parent does not change this component's own
// visibility flag, so the check is repeated here.
void PatcherComponent::parentHierarchyChanged() { visibilityChanged(); }

object *PatcherComponent::patcherFromContentComponent(juce::Component *c)
{
    // Null, or a component of another kind, fails the cast and gives null.
    auto *content = dynamic_cast<PatcherContentComponent *>(c);
    return content ? content->getOwner().getPatcher() : nullptr;
}

}  // namespace vorl::views
