// patchercomponent.h: the editing canvas of one patcher view, the toolkit component that the view
// object makes and owns. It holds the zoom controller, the canvas component (the reference of the
// canvas coordinates) with its six layers, in which box and cord views are placed, and the two veils
// that cover the view while its interface is disabled or frozen.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/patchercomponent/patcher_viewport.h"
#include "views/patchercomponent/selected_component_set.h"
#include "views/zoom/zoom_controller.h"
#include "vorl/atom.h"
#include "vorl/object.h"

namespace vorl::views {

// A veil over the whole patcher component: it takes every click, stays on top and follows the
// component's size; it is hidden until the view shows it.
class PatcherComponentDisableScreen final : public juce::Component, private juce::ComponentListener {
public:
    PatcherComponentDisableScreen(juce::Component &covered, juce::Colour colour);
    ~PatcherComponentDisableScreen() override;
    void paint(juce::Graphics &g) override;
    juce::Colour getColour() const { return colour; }

private:
    void componentMovedOrResized(juce::Component &c, bool moved, bool resized) override;

    juce::Component &covered;
    juce::Colour colour;
};

// Which selection deselectAll clears.
enum PatcherComponentSelection { PatcherComponentSelectionBoxes = 1, PatcherComponentSelectionPatchlines = 2 };

class PatcherComponent : public juce::Component {
public:
    // The class-wide identifier under which canvas items keep their selection state.
    static const juce::Identifier PROP_SELECTED;
    // The box snap margin in pixels, the preference "patcher_boxsnapmargin".
    static long s_boxsnapmargin;

    PatcherComponent(object *patcher, object *patcherView);
    ~PatcherComponent() override;

    // Zooms the canvas; a factor that is not finite and positive is refused (false).
    bool ZoomTo(double zoom);
    // Re-applies the view's lock and presentation to the layers: in a locked view (or when asked) the
    // cord layer lies just behind the foreground boxes, else just behind the tools.
    void updateVisibilityOfContent(bool animate, bool fade);

    // Empties one selection, last item first, telling the set's listeners first when it held any.
    void deselectAll(PatcherComponentSelection which);
    void resized() override;

    bool getLocked() const;
    bool getPresentation() const;

    object *getPatcher() const { return patcher; }
    object *getPatcherView() const { return patcherView; }
    ZoomController *getZoomController() const { return zoomController.get(); }
    PatcherViewport *getViewport() const { return viewport.get(); }
    SelectedComponentSet &getSelectedBoxes() { return selectedBoxes; }
    SelectedComponentSet &getSelectedPatchlines() { return selectedPatchlines; }
    juce::Component *getContentComponent() const { return contentComponent.get(); }
    juce::Component *getHideWhenDraggingLayer() const { return hideWhenDraggingLayer.get(); }
    juce::Component *getToolsLayer() const { return toolsLayer.get(); }
    juce::Component *getPatchingToolsLayer() const { return patchingToolsLayer.get(); }
    juce::Component *getBackgroundBoxLayer() const { return backgroundBoxLayer.get(); }
    juce::Component *getForegroundBoxLayer() const { return foregroundBoxLayer.get(); }
    juce::Component *getPatchlineLayer() const { return patchlineLayer.get(); }
    PatcherComponentDisableScreen *getDisableScreen() const { return disableScreen.get(); }
    PatcherComponentDisableScreen *getFreezeScreen() const { return freezeScreen.get(); }

private:
    object *patcher;
    object *patcherView;
    bool patchlinesVisibleUnlocked = true;
    bool patchlinesBehindBoxesUnlocked = false;
    std::unique_ptr<ZoomController> zoomController;
    std::unique_ptr<PatcherViewport> viewport;
    std::unique_ptr<juce::Component> contentComponent;
    std::unique_ptr<juce::Component> backgroundBoxLayer, foregroundBoxLayer, patchlineLayer, hideWhenDraggingLayer,
        toolsLayer, patchingToolsLayer;
    SelectedComponentSet selectedBoxes, selectedPatchlines;
    std::unique_ptr<PatcherComponentDisableScreen> disableScreen, freezeScreen;
};



}  // namespace vorl::views

extern "C" {

// The getter and setter of the preference "patcher_boxsnapmargin": one long; the setter stores values at
// or below 0 as 0 and ignores a call without atoms.
long patchercomponent_getboxsnapmargin(object *x, void *attr, long *ac, atom **av);
long patchercomponent_setboxsnapmargin(object *x, void *attr, long ac, atom *av);

}  // extern "C"
