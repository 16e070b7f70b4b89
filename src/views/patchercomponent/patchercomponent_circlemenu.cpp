// patchercomponent_circlemenu.cpp: the patcher component's circle button over a box, the box's action
// menu it opens, and the button that deletes a cord.
#include <utility>

#include "views/box/boxcomponent.h"
#include "views/box/circular_menu.h"
#include "views/box/inspector_button_component.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchline_deleter_component.h"
#include "views/patchline/patchlinecomponent.h"

namespace vorl::views {

// Gives null while no button is shown. The cast is unchecked, so inspectorButton may hold nothing
// but an InspectorButtonComponent.
InspectorButtonComponent *PatcherComponent::getInspectorButton() const
{
    return static_cast<InspectorButtonComponent *>(inspectorButton.get());
}

PatchlineDeleterComponent *PatcherComponent::getPatchlineDeleter() const
{
    return static_cast<PatchlineDeleterComponent *>(patchlineDeleter.get());
}

void PatcherComponent::showInspectorButtonFor(BoxComponent *box)
{
    // A null box leaves the present button alone, and a second call for the same box keeps the
    // button instead of building it again.
    if (!box || (inspectorButton && getInspectorButton()->getBox() == box))
        return;
    inspectorButton.reset();
    auto button = std::make_unique<InspectorButtonComponent>(*box);
    toolsLayer->addAndMakeVisible(*button);
    button->updateComponentBounds();
    inspectorButton = std::move(button);
}

void PatcherComponent::freeInspectorButtonIfSafe() { inspectorButton.reset(); }

void PatcherComponent::showCircleMenuFor(BoxComponent *box)
{
    if (!box)
        return;
    // The menu is anchored at the middle of the box's left edge: a box at x 100, y 40 with height
    // 20 gives (100, 50) in canvas units, which is then taken through the content to screen
    // pixels.
    const t_rect r = box->getTargetBoundsCanvasRelative();
    const juce::Point<float> inContent = zoomController->canvasToReference(r.x, r.y + r.height / 2);
    const juce::Point<int> onScreen = foregroundBoxLayer->localPointToGlobal(
        foregroundBoxLayer->getLocalPoint(zoomController->getReferenceComponent(), inContent.roundToInt()));
    PostCircularMenu::show(box->getObject(), patcherView, {double(onScreen.x), double(onScreen.y)});
    freeInspectorButtonIfSafe();
    juce::MouseInputSource mouse = juce::Desktop::getInstance().getMainMouseSource();
    // The fake move makes JUCE look again at what lies under the pointer now that the button is
    // gone. It is left out while a drag is going on.
    if (!mouse.isDragging())
        mouse.triggerFakeMove();
}

void PatcherComponent::showPatchlineDeleter(PatchlineComponent *cord, int x, int y)
{
    // The old deleter goes before the test, so a call with a null cord just hides it.
    deletePatchlineDeleter();
    if (!cord)
        return;
    // The callback destroys the very component that calls it, so the deleter may not touch its own
    // members once the callback returns.
    auto deleter = std::make_unique<PatchlineDeleterComponent>(
        zoomController.get(), *cord, x, y, [this](PatchlineDeleterComponent *) { deletePatchlineDeleter(); });
    toolsLayer->addAndMakeVisible(*deleter);
    deleter->updateComponentBounds();
    patchlineDeleter = std::move(deleter);
}

void PatcherComponent::deletePatchlineDeleter() { patchlineDeleter.reset(); }

}  // namespace vorl::views
