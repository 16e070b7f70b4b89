// patcher_toolbar_component.h: a toolbar of a patcher window frame, one on each side. Until the toolbar
// definitions fill them they hold no items, so they stay hidden; the frame already lays them out by their
// thickness, pinned state and whether an unpinned one has slid in. The bottom one carries the progress
// strip.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/symbol.h"

namespace vorl::views {

class ToolbarProgressComponent;

class PatcherToolbarComponent : public juce::Component {
public:
    enum Position { bottom = 0, top = 1, left = 2, right = 3 };

    explicit PatcherToolbarComponent(Position position);
    ~PatcherToolbarComponent() override;

    Position getPosition() const { return position; }
    // Left and right toolbars stand upright and take room by their width; the others by their height.
    bool isVertical() const { return position == left || position == right; }
    int getThickness() const { return isVertical() ? getWidth() : getHeight(); }
    // The number of items; none until the toolbar definitions fill the toolbar.
    int getNumItems() const { return 0; }

    // A pinned toolbar always takes room in the dynamic toolbar mode; an unpinned one slides over the
    // canvas when called up, and is then shown.
    bool isPinned() const { return pinned; }
    void setPinned(bool isPinned) { pinned = isPinned; }
    bool isShown() const { return shown; }
    void setShown(bool isShown) { shown = isShown; }

    // The toolbar set the items come from, and making the items anew from it.
    void setToolbarId(symbol *id) { toolbarId = id; }
    symbol *getToolbarId() const { return toolbarId; }
    void init() {}

    // The progress strip along the toolbar's bottom edge.
    void addProgressBar();
    ToolbarProgressComponent *getProgressBar() const { return progressBar.get(); }
    void resized() override;

private:
    Position position;
    bool pinned = false;
    bool shown = false;
    symbol *toolbarId;
    std::unique_ptr<ToolbarProgressComponent> progressBar;
};

}  // namespace vorl::views
