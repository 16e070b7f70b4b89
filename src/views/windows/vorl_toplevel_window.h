// vorl_toplevel_window.h: the toolkit window behind a window object ("jwind"): a document window that
// shows its owner's component, titled after the owner and placed at the owner's window rectangle. On
// this platform the toolkit draws the title bar and border itself, so that windows look the same with
// any window manager or none. It keeps the window object's style wishes (floating, plain border, HUD,
// buttons, full screen) and recreates its native window when one changes. It is made hidden; the
// window object shows and hides it. While the application has a menu bar, each window shows it above its
// content and runs the shortcuts of its commands.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "desktop/menus/window_bar.h"
#include "vorl/object.h"

struct _jwind;

namespace vorl::views {

// Style bits of the native window beyond the toolkit's own.
inline constexpr int kStyleFloating = 0x100000;
inline constexpr int kStylePlainBorder = 0x200000;
inline constexpr int kStyleHud = 0x400000;

class VorlTopLevelWindow final : public juce::DocumentWindow, private juce::AsyncUpdater {
public:
    // Placed, titled and put on the desktop, not shown.
    VorlTopLevelWindow(_jwind *window, object *owner);
    ~VorlTopLevelWindow() override;

    // Shows the owner's component ("getcomponent") at the window's size, in front and active.
    void makeVisible();
    // Hides the window and lets go of its content.
    void makeInvisible();
    // The owner's component again, as content.
    void updateComponent();
    // The window's name follows the owner's "title".
    void updateTitle();
    // The edited mark follows the owner's "dirty": a "*" before the native window's title.
    void updateDirty();
    bool hasEditedMark() const { return editedMark; }
    // The background follows the owner's "bgcolor"; a window with a title bar is opaque.
    void updateBackgroundColor();
    // The window bounds that give the content these bounds.
    juce::Rectangle<int> getBoundsForContentComponentBounds(juce::Rectangle<int> content) const;
    // The content's bounds on the screen for window bounds; the inverse of the above.
    juce::Rectangle<int> getContentBoundsForWindowBounds(juce::Rectangle<int> window) const;
    _jwind *getWindowObject() const { return window; }

    // The style wishes; a change recreates the native window (once, later, while recreations are off).
    void setFloating(bool on) { setStyle(floating, on); }
    void setPlainBorder(bool on) { setStyle(plainBorder, on); }
    void setHud(bool on) { setStyle(hud, on); }
    void setHasZoom(bool on) { setStyle(hasZoom, on); }
    void setHasClose(bool on) { setStyle(hasClose, on); }
    void setHasMinimise(bool on) { setStyle(hasMinimise, on); }
    bool isFloating() const { return floating; }
    bool isPlainBorder() const { return plainBorder; }
    bool isHud() const { return hud; }
    bool getHasZoom() const { return hasZoom; }
    bool getHasClose() const { return hasClose; }
    bool getHasMinimise() const { return hasMinimise; }
    // While disabled, recreations wait; enabling runs the one that waits.
    void setRecreateDisabled(bool disabled);
    // Full screen as the window object asks for it.
    void setReallyFullScreen(bool on);
    bool isReallyFullScreen() const { return reallyFullScreen; }
    // The peer shows full screen or in kiosk mode (false without a peer).
    bool isFullScreenNow() const;
    void setTopmost(bool on);
    // The style bits the window has, whether or not it is on the desktop.
    int styleFlags() const;
    // How many times the native window was recreated (for those who watch batches of changes).
    int recreationCount() const { return recreations; }
    // A window whose title bar shows less than 50 pixels on every display comes back onto the main one.
    void moveIfOffDisplay();
    // The size limits of the content while resizing.
    juce::ComponentBoundsConstrainer &getBoundsConstrainer() { return constrainer; }

    // The close button runs the window object's close after the click has been handled, since the
    // close may delete this window.
    void closeButtonPressed() override;
    void moved() override;
    void paint(juce::Graphics &) override {}
    void setName(const juce::String &name) override;
    void lookAndFeelChanged() override;
    void activeWindowStatusChanged() override;
    void broughtToFront() override;
    int getDesktopWindowStyleFlags() const override;

    // How many of these windows are visible now.
    static int visibleCount();

private:
    void place();
    void releaseCascadeSlot();
    void setStyle(bool &flag, bool on);
    void recreateNativeWindow();
    void applyNativeTitle();
    juce::Colour ownerBackgroundColor() const;
    void handleAsyncUpdate() override;

    _jwind *window;
    object *owner;
    juce::ComponentBoundsConstrainer constrainer;
    vorl::desktop::menus::ShortcutKeys shortcuts;
    int cascadeSlot = -1;
    bool editedMark = false;
    bool floating = false;
    bool plainBorder = false;
    bool hud = false;
    bool reallyFullScreen = false;
    bool hasZoom = true;
    bool hasClose = true;
    bool hasMinimise = true;
    bool recreatePending = false;
    bool recreateDisabled = false;
    int titleBarHeight = 0;
    int recreations = 0;
};

}  // namespace vorl::views
