// patchercomponent_selectionchanged.cpp: what follows a change of a patcher component's selection: the
// next duplicate no longer repeats the last one's displacement, a press on the canvas counts as handled,
// the scale menu's frame goes (it was made around the boxes selected before), selected cords show their
// badges as they are now, and an open colour panel takes the selection's colour.
#include "views/colorpanel/colorpanel_notify.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchlinecomponent.h"
#include "vorl/symbol.h"

namespace vorl::views {

void PatcherComponent::notifySelectionChanged(symbol *kind)
{
    static symbol *const patchline = gensym("patchline");
    previousDuplicateSpan = {};
    if (inCanvasDrag)
        pendingLineHandled = true;
    scaleComponent.reset();
    if (kind == patchline)
        for (SelectableComponent *c : selectedPatchlines.getItemArray())
            if (auto *cord = dynamic_cast<PatchlineComponent *>(c))
                cord->updateBadge();
    colorpanel_notify_selection_changed(patcherView);
}

}  // namespace vorl::views
