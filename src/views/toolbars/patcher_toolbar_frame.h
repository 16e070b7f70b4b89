// patcher_toolbar_frame.h: what a toolbar asks of the frame that holds it (its view, its toolbar mode and
// its other toolbars, the room of the bars under the top toolbar, re-laying it when a pin changes), so
// that the toolbars need not know the frame, which is built over them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/object.h"

namespace vorl::views {

class PatcherToolbarComponent;

class PatcherToolbarFrame {
public:
    // The bars under the top toolbar whose room the toolbars take into account.
    enum TopBar { formatPaletteBar, findBar, messageBar };

    virtual ~PatcherToolbarFrame() = default;
    virtual juce::Component &getFrameComponent() = 0;
    virtual object *getActivePatcherview() const = 0;
    // 0 no toolbars, 1 toolbars with items take room, 2 only pinned ones do, the others slide.
    virtual int getToolbarMode() const = 0;
    virtual PatcherToolbarComponent &getToolbar(int position) const = 0;
    virtual bool isAnimatingWindow() const = 0;
    // The user drags the window's border: captions wait.
    virtual bool isUserResizingWindow() const = 0;
    virtual void cancelCurrentWindowAnimation() = 0;
    // The patcher area with the bars shown around it, in frame coordinates.
    virtual juce::Rectangle<int> getBoundsForPatcherAndVisibleBars() const = 0;
    virtual int getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace() const = 0;
    // The bar's height while it shows, else 0.
    virtual int getShownBarHeight(TopBar bar) const = 0;
    virtual bool anyTopBarsHaveFocus() const = 0;
    // A toolbar was pinned or unpinned: the window (full screen: the canvas) grows or shrinks by it.
    virtual void toolbarPinChanged(PatcherToolbarComponent &toolbar) = 0;
};

}  // namespace vorl::views
