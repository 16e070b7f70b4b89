// patcherframecomponent.h: the component that fills a patcher window around the view's canvas (or its
// tabs): four toolbars, a column of sliding bars under the top toolbar (format palette, find bar, message
// bar, transport bar), the clue bar above the bottom toolbar, a bar container on each side, the drawer on
// the right with its divider, and optionally a click screen over it all. It decides the layout, how the
// window (or else the canvas) grows and shrinks when something that takes room is shown or hidden, and
// animates both.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "views/frame/drawer_component.h"
#include "views/frame/message_bar.h"
#include "views/toolbars/patcher_toolbar_frame.h"
#include "views/windows/patcher_window_frame.h"
#include "vorl/object.h"

namespace vorl::views {

class BarComponent;
class FindComponent;
class PatcherFrameBarContainerComponent;
class PatcherFrameComponent;
class PatcherFrameInfoComponent;
class PatcherTabbedComponent;
class PatcherToolbarComponent;
class PatcherToolbarItemComponent;
class SaveByNameComponent;
class ToolbarProgressComponent;

// The child that fills the frame and holds canvas, toolbars and bars; it remembers which of its
// components had the keyboard focus last and gives it back.
class PatcherFrameComponentFocusContainer : public juce::Component, public juce::FocusChangeListener {
public:
    explicit PatcherFrameComponentFocusContainer(PatcherFrameComponent &frame);
    ~PatcherFrameComponentFocusContainer() override;
    void focusGained(FocusChangeType cause) override;
    void focusOfChildComponentChanged(FocusChangeType cause) override;
    void globalFocusChanged(juce::Component *focused) override;

private:
    PatcherFrameComponent &frame;
    juce::WeakReference<juce::Component> lastFocused;
};

// Covers the frame (but the toolbars of the sides asked for) and tells its owner of each press.
class PatcherFrameClickScreenComponent : public juce::Component {
public:
    PatcherFrameClickScreenComponent(PatcherFrameComponent &frame, object *owner);
    void mouseDown(const juce::MouseEvent &e) override;

private:
    PatcherFrameComponent &frame;
    object *owner;
};

class PatcherFrameComponent : public juce::Component,
                              public juce::ComponentListener,
                              public MessageBarComponentListener,
                              public juce::ChangeListener,
                               public DividerComponentListener,
                               public PatcherWindowFrame,
                               public PatcherToolbarFrame {
public:
    // The bar containers, in the frame's order.
    enum Bar {
        formatPaletteContainer = 0,
        findContainer,
        messageContainer,
        transportContainer,
        leftContainer,
        clueContainer,
        rightContainer,
        numContainers
    };
    static constexpr int kFindMilliseconds = 150;
    static constexpr int kBarMilliseconds = 250;
    static constexpr int kWindowMilliseconds = 200;

    // Holds the view's canvas (its "patchercomponent" answer), without owning it.
    explicit PatcherFrameComponent(object *patcherview);
    ~PatcherFrameComponent() override;

    // Toolbar modes: 0 none, 1 every toolbar with items takes room, 2 only pinned ones do (the others
    // slide over the canvas). Mode 2 is kept only for the toolbar sets "patchereditor" and "zarneditor9".
    void setToolbarMode(int mode, bool resizeWindow);
    int getToolbarMode() const override { return toolbarMode; }
    // Every toolbar takes the active view's toolbar set and makes its items anew.
    void toolbarChanged();
    PatcherToolbarComponent &getToolbar(int position) const override { return *toolbars[static_cast<size_t>(position)]; }
    // The first item running the command, searching the bottom, top, left and right toolbar; null if none.
    PatcherToolbarItemComponent *getToolbarItemForCommand(symbol *command) const;
    juce::Component &getFrameComponent() override { return *this; }
    int getShownBarHeight(TopBar bar) const override;
    void toolbarPinChanged(PatcherToolbarComponent &toolbar) override;
    bool isUserResizingWindow() const override;

    // The find bar slides in (150 ms), selecting its text, or out.
    void setFindVisible(bool visible, bool selectAll);
    bool isFindBarVisible() const;
    // Null until the bar is first shown.
    FindComponent *getFindBar() const { return findComponent.get(); }
    // The format palette, transport and clue bars slide in or out in 250 ms; the palette is made for the
    // active view when it shows and closed when it hides.
    void setFormatPaletteVisible(bool visible);
    bool isFormatPaletteVisible() const;
    void setTransportBarVisible(bool visible);
    bool isTransportBarVisible() const;
    void setClueBarVisible(bool visible);
    bool isClueBarVisible() const;
    MessageBarComponent &getMessageBar() const { return *messageBarComponent; }
    // The info strip: in the clue bar while that is shown, else floating over the bottom toolbar.
    PatcherFrameInfoComponent &getInfoComponent() const { return *infoComponent; }
    PatcherFrameBarContainerComponent &getBarContainer(Bar bar) const { return *containers[bar]; }
    // The file browser's side bar: a bar named "browser" in the left container, at the width it had when
    // it last closed (300 at first), with a divider at its right edge that sizes it (never under 100);
    // the frame's browser controller is told of each opening and closing. Slides in 250 ms.
    void setBrowserBarVisible(bool visible) override;
    BarComponent *getBrowserBar() const { return browserBar.get(); }
    juce::Component *getBrowserBarComponent() const override;
    void disableBrowserBar(bool disabled) override;
    object *getBrowserController() override { return browserControllerMadeOnFirstNeed(); }
    DividerComponent *getBrowserDivider() const { return browserDivider.get(); }
    // The browse command active in the side bar, as the frame's browser controller (made on first need
    // for the active view) answers it; the empty symbol when the controller cannot be made.
    symbol *getActiveBrowserCommand();
    // The save-by-name strip takes the owner and shows its field over the bottom toolbar.
    void showSaveByName(object *owner);
    // Made at its first use: most windows never save by name.
    SaveByNameComponent &getSaveByName();
    // Whether a component in the find, format palette or message bar has the keyboard focus.
    bool anyTopBarsHaveFocus() const override;
    // The patcher's first obtrusive error in the message bar, which slides in while there is one to show.
    void updateObtrusiveErrors();

    // The drawer shows the content and opens, the window growing to its right (or the canvas giving way).
    void openDrawer(juce::Component *content);
    void closeDrawer();
    bool isDrawerOpen() const { return drawerOpen; }
    int getDrawerWidth() const;
    DrawerComponent *getDrawer() const { return drawer.get(); }
    DividerComponent *getDivider() const { return divider.get(); }
    // The drawer's divider: a drag lays the drawer out at the width asked for; released under 50 pixels
    // it closes the drawer, else the drawer keeps the width and the drawer controller stores it.
    void dividerBarDragStart(juce::Component *target) override;
    void dividerBarDragged(juce::Component *target, int width, int height) override;
    void dividerBarDragStop(juce::Component *target, juce::Rectangle<int> boundsAtStart) override;

    // The patcher's tab list shown as tabs in place of the canvas, or the canvas again once it is empty.
    void updateTabs();
    PatcherTabbedComponent *getTabComponent() const;

    // A click screen over the frame for the owner; a side that is not 0 leaves that side's toolbar free.
    void addClickScreen(object *owner, const std::array<int, 4> &topLeftBottomRight);
    void removeClickScreen();
    void sizeClickScreen();
    PatcherFrameClickScreenComponent *getClickScreen() const { return clickScreen.get(); }

    // The progress strip of the bottom toolbar.
    ToolbarProgressComponent &getProgressComponent() const;

    // Layout and window bounds. A drawer width of 0 keeps the drawer's width.
    void layout(int drawerWidth);
    // After something that takes room was shown or hidden: the window (or else the canvas) is animated
    // to keep the canvas where it is on the screen, clamped to the monitor.
    void updateWindowBounds();
    void cancelCurrentWindowAnimation() override;
    void setChangingComponent(juce::Component *component) { changingComponent = component; }
    bool isAnimatingWindow() const override { return windowAnimating; }
    bool isAnimatingCanvas() const { return canvasAnimating; }
    bool isResizingCanvasInstead() const { return resizeCanvasInstead; }
    bool isInKioskMode() const { return inKioskMode; }

    // The room around the canvas, and the conversions between canvas and frame bounds.
    juce::BorderSize<int> getBarsRoom() const override;
    juce::Rectangle<int> getBoundsForPatcherComponentBounds(juce::Rectangle<int> bounds) const;
    juce::Rectangle<int> getPatcherComponentBoundsForPatcherFrameComponentBounds(juce::Rectangle<int> bounds) const;
    juce::Rectangle<int> getBoundsForPatcherAndVisibleBars() const override;
    int getHeightOfTopBarsThatCurrentlyConsumePatcherSpace() const;
    int getWidthOfLeftBarsThatCurrentlyConsumePatcherSpace() const override;

    // The view whose patcher the frame shows now: the current tab's view while it has tabs, else its own.
    object *getActivePatcherview() const override;
    object *getOwnPatcherview() const { return patcherview; }
    juce::Component *getFocusContainer() const { return focusContainer.get(); }

    void paint(juce::Graphics &g) override;
    void resized() override;
    void componentMovedOrResized(juce::Component &component, bool wasMoved, bool wasResized) override;
    void changeListenerCallback(juce::ChangeBroadcaster *source) override;
    void messageBarClicked(MessageBarComponent *bar) override;
    void messageBarClearButtonClicked(MessageBarComponent *bar) override;
    void messageBarLinkButtonClicked(MessageBarComponent *bar, juce::Button *link) override;

private:
    struct Thickness {
        int top = 0, left = 0, right = 0, bottom = 0;
    };
    // What takes room around the content: the toolbars' thicknesses (0 for one that takes none), the
    // height of the top bars, the width of the left bars, the right bar's width and the clue bar's height.
    struct Room {
        Thickness toolbars;
        int topBars = 0, leftBars = 0, rightBar = 0, bottomBar = 0;
    };
    Room measureRoom() const;
    // The tab component when the frame shows tabs, else the canvas.
    juce::Component *content() const
    {
        juce::Component *tabs = tabComponent.getComponent();
        return tabs ? tabs : patchercomponent.getComponent();
    }
    // The drawer is what is being shown or hidden (never so without a drawer, nor when nothing changes).
    bool isDrawerChanging() const { return drawer && changingComponent == drawer.get(); }
    void slide(Bar bar, bool in, int milliseconds);
    juce::Rectangle<int> monitorArea() const;
    void closeTransportObject();
    object *browserControllerMadeOnFirstNeed();

    object *patcherview;
    // The frame listens to the desktop's animator from birth to death, so the desktop outlives it.
    juce::Desktop &desktop = juce::Desktop::getInstance();
    juce::Component::SafePointer<juce::Component> tabComponent;
    juce::Component::SafePointer<juce::Component> patchercomponent;
    std::unique_ptr<MessageBarComponent> messageBarComponent;
    object *formatPaletteObject = nullptr;
    juce::Component *formatPaletteComponent = nullptr;
    std::unique_ptr<FindComponent> findComponent;
    std::unique_ptr<BarComponent> browserBar;
    int browserWidth = 300;
    std::unique_ptr<BarComponent> clueBarComponent;
    std::unique_ptr<PatcherFrameInfoComponent> infoComponent;
    std::unique_ptr<SaveByNameComponent> saveByName;
    std::unique_ptr<BarComponent> transportComponent;
    object *transportObject = nullptr;  // the top-bar extension's view while the transport bar shows it
    juce::Component::SafePointer<juce::Component> transportObjectComponent;
    std::unique_ptr<PatcherFrameComponentFocusContainer> focusContainer;
    std::array<std::unique_ptr<PatcherToolbarComponent>, 4> toolbars;
    int toolbarMode = 1;
    std::unique_ptr<DividerComponent> divider;
    std::unique_ptr<DrawerComponent> drawer;
    bool windowAnimating = false;
    bool canvasAnimating = false;
    juce::Component *changingComponent = nullptr;
    bool drawerOpen = false;
    bool inKioskMode = false;
    bool centreGrowth = false;
    juce::Rectangle<int> targetCanvasBounds;
    bool resizeCanvasInstead = false;
    bool layOutAtPaint = true;
    bool rebuildClueBar = true;
    juce::Point<int> savedViewPosition, viewPositionAfterScroll;
    std::unique_ptr<PatcherFrameClickScreenComponent> clickScreen;
    std::array<int, 4> clickScreenSides{};
    std::array<std::unique_ptr<PatcherFrameBarContainerComponent>, numContainers> containers;
    std::unique_ptr<DividerComponent> browserDivider;
    object *browserController = nullptr;
};

}  // namespace vorl::views
