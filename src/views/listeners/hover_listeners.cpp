// hover_listeners.cpp: lighting the inlet or outlet under the mouse with its cords, and the hovered look
// and resize cursor of a cord under the mouse.
#include "views/listeners/hover_listeners.h"

#include "views/box/boxcomponent.h"
#include "views/canvas/patcher_canvas.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

void BoxIOComponentListener::enter(PatcherCanvas *pc, bool outlet)
{
    if (juce::ModifierKeys::getCurrentModifiers().isCommandDown())
        return;
    auto *box = dynamic_cast<BoxComponent *>(pc->getMouseNearComponent());
    if (!box)
        return;
    const int index = static_cast<int>(pc->getMouseNearIndex());
    box->setHilitedInletOutlet(index, outlet);
    pc->hiliteConnectedLines(box, index, outlet);
}

void BoxIOComponentListener::exit(PatcherCanvas *pc, bool outlet)
{
    auto *box = dynamic_cast<BoxComponent *>(pc->getMouseNearComponent());
    if (!box)
        return;
    box->setHilitedInletOutlet(-1, outlet);
    pc->hiliteConnectedLines(nullptr, -1, outlet);
}

void PatchlinePatcherComponentListener::handleMouseExitLine()
{
    auto *cord = dynamic_cast<PatchlineComponent *>(held.getComponent());
    if (!cord)
        return;
    cord->setMouseIsOver(false);
    held = nullptr;
    if (owner)
        owner->getContentComponent()->setMouseCursor(juce::MouseCursor::NormalCursor);
}

void PatchlinePatcherComponentListener::mouseEnterLine(PatcherCanvas *pc)
{
    static symbol *const midpoints = gensym("midpoints");
    handleMouseExitLine();
    auto *cord = dynamic_cast<PatchlineComponent *>(pc->getMouseNearComponent());
    if (!cord)
        return;
    owner = pc;
    held = cord;
    cord->setMouseIsOver(true);
    // A segment between two corners can be dragged: across when it runs up and down, up and down when it
    // runs across; the segments at the cord's ends are dragged with their boxes.
    const long segment = pc->getMouseNearIndex();
    if (segment <= 0 || segment >= jpatchline_get_nummidpoints(cord->getObject()))
        return;
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(cord->getObject(), midpoints, &ac, &av) != 0)
        return;
    if (2 * segment + 1 < ac) {
        const double x1 = atom_getfloat(av + 2 * (segment - 1)), y1 = atom_getfloat(av + 2 * (segment - 1) + 1);
        const double x2 = atom_getfloat(av + 2 * segment), y2 = atom_getfloat(av + 2 * segment + 1);
        pc->getContentComponent()->setMouseCursor(x1 == x2   ? juce::MouseCursor::LeftRightResizeCursor
                                                  : y1 == y2 ? juce::MouseCursor::UpDownResizeCursor
                                                             : juce::MouseCursor::UpDownLeftRightResizeCursor);
    }
    sysmem_freeptr(av);
}

void PatchlinePatcherComponentListener::mouseExitLine(PatcherCanvas *pc)
{
    handleMouseExitLine();
    pc->hiliteConnectedLines(nullptr, -1, false);
}

void PatchlinePatcherComponentListener::freeingLine(PatcherCanvas *, juce::Component *cordView)
{
    if (held.getComponent() ? held.getComponent() == cordView : cordView == nullptr)
        handleMouseExitLine();
}

}  // namespace vorl::views
