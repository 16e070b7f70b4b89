// patchercomponent.h: the editing canvas of one patcher view, the toolkit component that the view
// object makes and owns. It holds the zoom controller, the canvas component (the reference of the
// canvas coordinates) with its six layers, in which box and cord views are placed, and the two veils
// that cover the view while its interface is disabled or frozen.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "views/zoom/zoom_controller.h"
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

class PatcherComponent : public juce::Component {
public:
    // The class-wide identifier under which canvas items keep their selection state.
    static const juce::Identifier PROP_SELECTED;

    PatcherComponent(object *patcher, object *patcherView);
    ~PatcherComponent() override;

    // Zooms the canvas; a factor that is not finite and positive is refused (false).
    bool ZoomTo(double zoom);
    // Re-applies the view's lock and presentation to the layers: in a locked view (or when asked) the
    // cord layer lies just behind the foreground boxes, else just behind the tools.
    void updateVisibilityOfContent(bool animate, bool fade);

    bool getLocked() const;
    bool getPresentation() const;

    object *getPatcher() const { return patcher; }
    object *getPatcherView() const { return patcherView; }
    ZoomController *getZoomController() const { return zoomController.get(); }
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
    std::unique_ptr<juce::Component> contentComponent;
    std::unique_ptr<juce::Component> backgroundBoxLayer, foregroundBoxLayer, patchlineLayer, hideWhenDraggingLayer,
        toolsLayer, patchingToolsLayer;
    std::unique_ptr<PatcherComponentDisableScreen> disableScreen, freezeScreen;
    std::unique_ptr<ZoomController> zoomController;
};

}  // namespace vorl::views
