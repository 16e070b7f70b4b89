// vorl_toplevel_window.h: the toolkit window behind a window object ("jwind"): a document window that
// shows its owner's component, titled after the owner and placed at the owner's window rectangle. On
// this platform the toolkit draws the title bar and border itself, so that windows look the same with
// any window manager or none. It keeps the window object's style wishes (floating, plain border, HUD,
// buttons, full screen) and recreates its native window when one changes. It is made hidden; the
// window object shows and hides it. While the application has a menu bar, each window that wants it
// (neither floating, plain nor full screen, and "hasmenu" on) shows it above its content; every window
// runs the shortcuts of its commands.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <string>

#include "desktop/menus/window_bar.h"
#include "views/windows/patcher_bounds_constrainer.h"
#include "vorl/jgraphics.h"
#include "vorl/object.h"

struct _jwind;

namespace vorl::views {

// Style bits of the native window beyond the toolkit's own.
inline constexpr int kStyleFloating = 0x100000;
inline constexpr int kStylePlainBorder = 0x200000;
inline constexpr int kStyleHud = 0x400000;

// The window manager's frame around a native window, as the toolkit knows it; none when it does not.
inline juce::BorderSize<int> native_frame_size(const juce::ComponentPeer &peer)
{
    const juce::ComponentPeer::OptionalBorderSize frame = peer.getFrameSizeIfPresent();
    return frame ? *frame : juce::BorderSize<int>();
}

// Whether an owner's file can go to the external text editor: the preference "externaleditor" names
// one and the owner's "filepath" is not empty. Needs no toolkit window.
bool external_editor_enabled(object *owner);
// An owner's "bgcolor" with its alpha; wheat for an owner without one (or none).
juce::Colour owner_background_colour(object *owner);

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
    // The edited mark follows the owner's "dirty": a "*" before the window's title.
    void updateDirty();
    bool hasEditedMark() const { return editedMark; }
    // The title the window shows, in its native title and in the title bar drawn for it: the name,
    // after the edited mark "*" while the owner is dirty.
    juce::String getShownTitle() const { return editedMark ? "*" + getName() : getName(); }
    // The background follows the owner's "bgcolor"; a window with a title bar is opaque. The title bar
    // takes the theme's toolbar colour, active or inactive, while "colortitlebar" is on and the window
    // is opaque and not full screen.
    void updateBackgroundColor();
    // The owner's "bgcolor" (wheat without one), made opaque for a window with a title bar unless the
    // owner's "enabletransparentbgwithtitlebar" is set; full screen and plain windows keep its alpha.
    juce::Colour getOwnerBackgroundColor() const;
    // The title bar's tint; none for the system's own colour.
    std::optional<juce::Colour> getTitleBarTint() const { return titleBarTint; }
    // The represented file follows the owner's "filepath", unless its "titleoverride" is set.
    void setProxyIcon();
    // The file the window stands for, as a whole absolute path; empty for none.
    const std::string &getRepresentedFile() const { return representedFile; }
    // The window wants the application's menu bar: never floating, plain or full screen, else while the
    // window object's "userwantsmenu" asks for it.
    bool wantsMenu() const;
    // Recreates the native window when the menu bar it shows is not the one it wants; the recreation
    // puts the bar in or takes it out, the content keeping its place and size.
    void updateUserWantsMenu();
    // The owner's file can go to the external text editor: the preferences name one and the owner has
    // a file.
    bool externalEditorEnabled() const { return external_editor_enabled(owner); }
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
    // A window whose title bar shows less than 50 pixels on every display comes back onto the main one,
    // unless the owner's "inhibitosboundsconstraints" is set.
    void moveIfOffDisplay();
    // The size limits of the patcher area while resizing.
    PatcherBoundsConstrainer &getBoundsConstrainer() { return constrainer; }

    // The close button runs the window object's close after the click has been handled, since the
    // close may delete this window.
    void closeButtonPressed() override;
    void moved() override;
    // Lays out the title bar, menu bar and content; a resize in progress measures its room again.
    void resized() override;
    // The content covers the window; what is left is the title bar and border, which the toolkit draws
    // here (the display's window manager does not), so they are painted whenever the window has a title.
    void paint(juce::Graphics &g) override;
    void setName(const juce::String &name) override;
    void lookAndFeelChanged() override;
    void activeWindowStatusChanged() override;
    void broughtToFront() override;
    int getDesktopWindowStyleFlags() const override;

    // How many of these windows are visible now.
    static int visibleCount();

private:
    // Sets the native window's kind for the style wishes whenever the toolkit makes a new one, and gives
    // back the colormap of the one before.
    class PeerStyleWatcher final : public juce::ComponentMovementWatcher {
    public:
        explicit PeerStyleWatcher(VorlTopLevelWindow &w) : juce::ComponentMovementWatcher(&w), window(w) {}
        void componentPeerChanged() override { window.nativeWindowChanged(); }
        void componentMovedOrResized(bool, bool) override {}
        void componentVisibilityChanged() override {}

    private:
        VorlTopLevelWindow &window;
    };

    void nativeWindowChanged();
    // Frees the colormap the toolkit made for the native window, which it never frees itself.
    void releaseColormap();
    void applyTitleBar();
    void refreshActiveWindowFullScreen();
    void place();
    void releaseCascadeSlot();
    void setStyle(bool &flag, bool on);
    void recreateNativeWindow();
    void applyNativeTitle();
    // The menu bar the window should show: the application's, while it has one and the window wants it.
    bool wantsMenuBar() const;
    // Shows or takes away the menu bar with the content kept where it is.
    void showMenuBar(bool shown);
    void handleAsyncUpdate() override;

    _jwind *window;
    object *owner;
    PatcherBoundsConstrainer constrainer;
    PeerStyleWatcher peerWatcher{*this};
    vorl::desktop::menus::ShortcutKeys shortcuts;
    // A window made before the application's bar exists (one the command line opens at start-up) takes
    // the bar when it comes, and gives it up when it goes.
    vorl::desktop::menus::BarWatch barWatch{[this](vorl::desktop::menus::VorlMenuModel *) {
        showMenuBar(wantsMenuBar());
    }};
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
    int titleBarButtons = allButtons;
    unsigned long colormap = 0;
    int recreations = 0;
    bool activeWindowFullScreen = false;
    std::optional<juce::Colour> titleBarTint;
    std::string representedFile;
};

// The bounds of a window's content asked for by a rectangle, held to the range windows take.
juce::Rectangle<int> window_content_bounds(const t_rect &r);

}  // namespace vorl::views
