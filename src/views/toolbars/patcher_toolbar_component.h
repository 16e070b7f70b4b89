// patcher_toolbar_component.h: a toolbar of a patcher window frame, one along each edge, filled from the
// toolbar definitions of the interface description by the toolbar set ("toolbarid") of the frame's
// active view. It refreshes its items' states, carries a pin with which it is pinned or unpinned, slides
// in and out when unpinned, offers an edit menu with which a user adds and removes items per patcher, and
// (the bottom one) the thin progress strip.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

#include "views/toolbars/patcher_toolbar_frame.h"
#include "vorl/jpopupmenu.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::views {

class PatcherToolbarEditorMouseListener;
class PatcherToolbarPatcherComponentMouseListener;
class PatcherToolbarItemComponent;
class PatcherToolbarItemFactory;
class PatcherToolbarPinComponent;
class ToolbarProgressComponent;

class PatcherToolbarComponent : public juce::Toolbar {
public:
    enum Position { bottom = 0, top = 1, left = 2, right = 3 };
    static constexpr int kDepth = 34;
    static constexpr int kSlideMilliseconds = 250;

    // The edit menu's choices besides the hidden items' 1 to n.
    enum EditChoice { removeItem = 5000, saveAsDefault = 10000, resetToFactory = 10001 };
    // What the edit menu offers: the clicked item's label when it can be removed (else empty), the items
    // that can be added, and whether resetting is offered.
    struct EditMenu {
        juce::String removeLabel;
        symbol *removeName = nullptr;
        std::vector<symbol *> additions;
        bool offersReset = false;
    };

    PatcherToolbarComponent(PatcherToolbarFrame *frame, Position position);
    ~PatcherToolbarComponent() override;

    Position getPosition() const { return position; }
    PatcherToolbarFrame *getFrame() const { return frame; }
    // The frame's active view, or null.
    object *getActivePatcherview() const;

    // A pinned toolbar always takes room in the dynamic toolbar mode; an unpinned one slides over the
    // canvas when called up, and is then shown.
    bool isPinned() const { return pinned; }
    void setPinned(bool isPinned) { pinned = isPinned; }
    bool isShown() const { return shown; }
    void setShown(bool isShown) { shown = isShown; }
    // Pins or unpins this toolbar (when it has items and the state changes), re-laying the frame.
    void pin(bool shouldBePinned);
    // Pins or unpins all four toolbars of the frame.
    void setAllToolbarsPinned(bool shouldBePinned);
    // What the patcher stores for this edge: its own attribute, else the bit of the unpinned mask.
    bool getPatcherToolbarPinnedAttribute() const;

    // The toolbar set the items come from; init makes the items unless they exist, rebuild makes them anew
    // from the active view's set.
    void setToolbarId(symbol *id) { toolbarId = id; }
    symbol *getToolbarId() const { return toolbarId; }
    void init();
    void rebuild();
    PatcherToolbarItemFactory *getFactory() const { return factory.get(); }
    PatcherToolbarPinComponent *getPin() const { return pinComponent.get(); }

    // Refreshes the items; an unpinned toolbar slides out when an edit begins or its window went inactive.
    void updateTimer();
    // The items' enabled and toggle states and captions.
    void updateToolbar();
    // Slides an unpinned toolbar in (when it is visible and its window counts as active).
    void showDynamicToolbar(bool animate);
    // Slides the toolbar out of sight.
    void hideDynamicToolbar();
    // Where the toolbar belongs for its shown state, in frame coordinates.
    juce::Rectangle<int> getBoundsForDynamicLayout() const;
    bool isScreenPositionInActivationArea(juce::Point<int> screen) const;
    bool isAnimating() const;

    // Whether its window is the active one (or the active document window, or floating).
    bool isWindowActive() const;

    // The mouse lies over the toolbar: the pin shows only then.
    bool isMouseOverToolbar() const { return mouseOver; }
    void setMouseOverToolbar(bool over);
    // Captions of the top toolbar draw side lines while a bar shows right under it.
    bool captionSideLines() const;
    // When the mouse last left one of its items (a caption shows at once within 250 ms of that).
    double getLastItemExitTime() const { return lastItemExitTime; }
    void setLastItemExitTime(double milliseconds) { lastItemExitTime = milliseconds; }

    // The item a click on the component lands in (the component itself, or a control inside an item).
    PatcherToolbarItemComponent *itemContaining(juce::Component *clicked) const;
    // The edit menu at the screen point, for the item clicked (or null); what it offers, and its choices.
    void showEditMenu(juce::Point<int> screen, PatcherToolbarItemComponent *clicked);
    bool getEditMenu(PatcherToolbarItemComponent *clicked, EditMenu &menu) const;
    // The popup of what the menu offers (the caller destroys it).
    t_jpopupmenu *makeEditMenuPopup(const EditMenu &menu) const;
    void performEditMenuChoice(const EditMenu &menu, int choice);
    // The entries the view shows or could show: hidden ones can be added, shown ones are added or default.
    void getItemsToAdd(std::vector<symbol *> *candidates, std::vector<symbol *> *hidden,
                       std::vector<symbol *> *shownItems) const;
    // Takes this toolbar's changes out of the patcher.
    void resetToDefault();

    // The progress strip.
    void addProgressBar();
    ToolbarProgressComponent *getProgressBar() const { return progressBar.get(); }

    void mouseDown(const juce::MouseEvent &e) override;
    // An item dragged past the application's windows goes on as its entry's text through the desktop's
    // drag and drop (XDND here); other drags end at the windows' edges.
    bool shouldDropTextWhenDraggedExternally(const juce::DragAndDropTarget::SourceDetails &details,
                                             juce::String &text) override;
    void paint(juce::Graphics &g) override;
    void resized() override;
    void moved() override;

private:
    void placeProgressBar();
    void placePin();
    void animateTo(juce::Rectangle<int> bounds);
    object *patcher() const;

    PatcherToolbarFrame *frame;
    symbol *toolbarId;
    Position position;
    std::unique_ptr<PatcherToolbarItemFactory> factory;
    int activationMargin = 4;
    bool pinned = true;
    bool shown = true;
    std::unique_ptr<PatcherToolbarPatcherComponentMouseListener> frameListener;
    bool windowActive = false;
    std::unique_ptr<PatcherToolbarPinComponent> pinComponent;
    bool mouseOver = false;
    std::unique_ptr<PatcherToolbarEditorMouseListener> editorListener;
    double lastItemExitTime = 0;
    std::unique_ptr<ToolbarProgressComponent> progressBar;
};

}  // namespace vorl::views
