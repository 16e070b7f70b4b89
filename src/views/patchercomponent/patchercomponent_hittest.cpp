// patchercomponent_hittest.cpp: whether a canvas point hits any shown box, and the nested patcher
// component's side of its holder's hit test, which leaves the holder's own presses to it.
#include "views/patchercomponent/patchercomponent.h"

#include "prefs/preferences/preferences.h"
#include "views/box/boxcomponent.h"
#include "views/box/viewholder_boxcomponent.h"

namespace vorl::views {

bool PatcherComponent::hitsAnyBox(t_pt canvasPoint)
{
    for (SelectableComponent *c : getBoxComponents()) {
        auto *box = dynamic_cast<BoxComponent *>(c);
        long index = 0;
        if (box && box->isVisible() && hitTestBox(box, canvasPoint, 0, &index) != static_cast<_HitTestResult>(0))
            return true;
    }
    return false;
}

// A nested patcher component leaves to its holder, in a locked view, the presses that scroll the
// contents (Command and Shift with drag scrolling in locked views) and help clicks (Option, when help
// opens in locked patchers).
bool PatcherComponent::hitTest(int x, int y)
{
    auto *holder = dynamic_cast<ViewHolderBoxComponent *>(getParentComponent());
    if (holder && getLocked()) {
        const juce::ModifierKeys mods = juce::ModifierKeys::currentModifiers;
        if ((holder->lockedDragScroll() == 1 && mods.isCommandDown() && mods.isShiftDown()) ||
            (preferences_getlong("helpinlockedpatchers") != 0 && mods.isAltDown()))
            return false;
    }
    return juce::Component::hitTest(x, y);
}

}  // namespace vorl::views
