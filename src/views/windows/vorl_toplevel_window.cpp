// vorl_toplevel_window.cpp: placing, showing, styling and closing the document windows of window
// objects. New windows whose owner gives no place are cascaded over six slots on the main display; a
// slot is given back as soon as its window moves, hides or goes, so the next window takes the first
// free place. Style changes recreate the native window, batched while the window object applies several.
#include "views/windows/vorl_toplevel_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "desktop/apputils.h"
#include "desktop/menus/menubar_model.h"
#include "files/path/collective_lookup.h"
#include "graphics/context/rect_limits.h"
#include "platform/x11_colormap.h"
#include "platform/x11_window_style.h"
#include "prefs/preferences/preferences.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/jwind.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

std::array<int, 6> g_cascade_counts{};

// The component the owner shows in its window; null when it gives none.
juce::Component *owner_component(object *owner)
{
    static symbol *const getcomponent = gensym("getcomponent");
    juce::Component *component = nullptr;
    if (owner && zgetfn(owner, getcomponent))
        object_method(owner, getcomponent, &component);
    return component;
}

void tell_owner(object *owner, const char *message)
{
    if (symbol *s = gensym(message); owner && zgetfn(owner, s))
        object_method(owner, s);
}

object *global_vorl() { return static_cast<object *>(gensym("vorl")->thing); }

// The main display's user area (the screen less panels and docks).
juce::Rectangle<int> main_user_area()
{
    if (const juce::Displays::Display *main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return main->userArea;
    return {};
}

// "Color Title Bar": the title bar takes the theme's toolbar colour.
void define_title_bar_preference()
{
    static const bool defined = [] {
        preferences_define("colortitlebar", "char", "Color Title Bar", "onoff", "Interface", 0, nullptr, nullptr, 0);
        return true;
    }();
    (void)defined;
}

}  // namespace

VorlTopLevelWindow::VorlTopLevelWindow(_jwind *w, object *o)
    : juce::DocumentWindow({}, juce::Colours::wheat, juce::DocumentWindow::allButtons, false),
      window(w),
      owner(o),
      constrainer(o, *this)
{
    define_title_bar_preference();
    titleBarHeight = getTitleBarHeight();
    refreshActiveWindowFullScreen();
    setWantsKeyboardFocus(false);
    setUsingNativeTitleBar(false);
    setDropShadowEnabled(false);
    setResizable(true, false);
    setConstrainer(&constrainer);
    addKeyListener(&shortcuts);
    if (wantsMenuBar())
        setMenuBarComponent(new vorl::desktop::menus::WindowMenuBar);
    place();
    addToDesktop(getDesktopWindowStyleFlags());
    updateTitle();
    updateDirty();
    updateBackgroundColor();
}

VorlTopLevelWindow::~VorlTopLevelWindow()
{
    cancelPendingUpdate();
    setVisible(false);
    jwind_checkactive(&window->ob);
    removeKeyListener(&shortcuts);
    releaseCascadeSlot();
    clearContentComponent();
    // Off the desktop here rather than in the toolkit's destructor, so that the last native window's
    // colormap is given back after it.
    removeFromDesktop();
    releaseColormap();
}

// The owner's window rectangle is the content's; at (0, 0) the window takes the cascade slot with the
// fewest windows, the lowest first.
void VorlTopLevelWindow::place()
{
    static symbol *const windowrect = gensym("windowrect");
    double r[4] = {};
    object_attr_getdouble_array(owner, windowrect, 4, r);
    juce::Rectangle<int> content = window_content_bounds({r[0], r[1], r[2], r[3]});
    int slot = -1;
    if (r[0] == 0 && r[1] == 0) {
        slot = static_cast<int>(std::min_element(g_cascade_counts.begin(), g_cascade_counts.end()) -
                                g_cascade_counts.begin());
        const juce::Rectangle<int> area = main_user_area();
        content.setPosition(area.getX() + 25 + 25 * slot, area.getY() + 47 + 25 * slot);
    }
    setBounds(getBoundsForContentComponentBounds(content));
    if (slot >= 0) {
        ++g_cascade_counts[static_cast<size_t>(slot)];
        cascadeSlot = slot;
    }
}

juce::Rectangle<int> window_content_bounds(const t_rect &r)
{
    const t_rect held = graphics::window_rect(r);
    return juce::Rectangle<double>(held.x, held.y, held.width, held.height).toNearestInt();
}

void VorlTopLevelWindow::releaseCascadeSlot()
{
    if (cascadeSlot < 0)
        return;
    --g_cascade_counts[static_cast<size_t>(cascadeSlot)];
    cascadeSlot = -1;
}

juce::Rectangle<int> VorlTopLevelWindow::getBoundsForContentComponentBounds(juce::Rectangle<int> content) const
{
    const juce::BorderSize<int> border = const_cast<VorlTopLevelWindow *>(this)->getContentComponentBorder();
    return border.addedTo(content);
}

juce::Rectangle<int> VorlTopLevelWindow::getContentBoundsForWindowBounds(juce::Rectangle<int> bounds) const
{
    const juce::BorderSize<int> border = const_cast<VorlTopLevelWindow *>(this)->getContentComponentBorder();
    return border.subtractedFrom(bounds);
}

void VorlTopLevelWindow::makeVisible()
{
    juce::Component *content = owner_component(owner);
    if (content && content != getContentComponent())
        setContentNonOwned(content, false);
    refreshActiveWindowFullScreen();
    setVisible(true);
    toFront(true);
}

void VorlTopLevelWindow::makeInvisible()
{
    setVisible(false);
    jwind_checkactive(&window->ob);
    clearContentComponent();
    releaseCascadeSlot();
}

void VorlTopLevelWindow::updateComponent()
{
    juce::Component *content = owner_component(owner);
    if (content != getContentComponent())
        setContentNonOwned(content, false);
}

void VorlTopLevelWindow::updateTitle()
{
    symbol *title = object_attr_getsym(owner, _common_symbols->s_title);
    setName(juce::String::fromUTF8((title ? title : _common_symbols->s_empty)->name));
    setProxyIcon();
}

// The path is kept whole however long it is: a path already absolute is taken as it is, any other form
// is converted to the absolute one first.
void VorlTopLevelWindow::setProxyIcon()
{
    static symbol *const filepath = gensym("filepath");
    static symbol *const titleoverride = gensym("titleoverride");
    symbol *path = owner ? object_attr_getsym(owner, filepath) : nullptr;
    if (!path || !*path->name || object_attr_getlong(owner, titleoverride) != 0 || !getPeer())
        return;
    std::string absolute = path->name;
    if (absolute.front() != '/') {
        char conformed[VORL_PATH_CHARS] = {};
        if (path_nameconform(path->name, conformed, PATH_STYLE_SLASH, PATH_TYPE_BOOT) != VORL_ERR_NONE)
            return;
        absolute = conformed;
    }
    const size_t slash = absolute.rfind('/');
    if (slash == std::string::npos || slash + 1 == absolute.size())
        return;
    representedFile = std::move(absolute);
    applyNativeTitle();
}

void VorlTopLevelWindow::setName(const juce::String &name)
{
    juce::DocumentWindow::setName(name);
    applyNativeTitle();
}

void VorlTopLevelWindow::updateDirty()
{
    const bool dirty = object_attr_getlong(owner, _common_symbols->s_dirty) != 0;
    if (dirty == editedMark)
        return;
    editedMark = dirty;
    applyNativeTitle();
}

// The native title and the title bar drawn here both carry the edited mark.
void VorlTopLevelWindow::applyNativeTitle()
{
    if (juce::ComponentPeer *peer = getPeer())
        peer->setTitle(getShownTitle());
    repaint(getTitleBarArea());
}

juce::Colour owner_background_colour(object *owner)
{
    static symbol *const bgcolor = gensym("bgcolor");
    double rgba[4] = {};
    if (!owner || object_attr_getdouble_array(owner, bgcolor, 4, rgba) != 4)
        return juce::Colours::wheat;
    return juce::Colour::fromFloatRGBA(static_cast<float>(rgba[0]), static_cast<float>(rgba[1]),
                                       static_cast<float>(rgba[2]), static_cast<float>(rgba[3]));
}

juce::Colour VorlTopLevelWindow::getOwnerBackgroundColor() const
{
    static symbol *const transparent = gensym("enabletransparentbgwithtitlebar");
    const juce::Colour colour = owner_background_colour(owner);
    if (plainBorder || isFullScreenNow() || (reallyFullScreen && !isOnDesktop()) ||
        object_attr_getlong(owner, transparent) != 0)
        return colour;
    return colour.withAlpha(1.0f);
}

void VorlTopLevelWindow::updateBackgroundColor()
{
    static symbol *const colortitlebar = gensym("colortitlebar");
    static symbol *const active = gensym("toolbar_background_active");
    static symbol *const inactive = gensym("toolbar_background_inactive");
    // Without a compositor every window is opaque, whatever its colour asks for.
    const juce::Colour colour = getOwnerBackgroundColor();
    const bool opaque = colour.isOpaque() || !juce::Desktop::canUseSemiTransparentWindows();
    if (opaque == getBackgroundColour().isOpaque() || !isOnDesktop())
        setBackgroundColour(colour);
    else
        recreateNativeWindow();
    if (!getPeer())
        return;
    const bool fullScreen =
        activeWindowFullScreen || cocoa_utils_user_tabbing_preference_always() != 0 || isFullScreenNow();
    if (getBackgroundColour().isOpaque() && preferences_getlong(colortitlebar->name) != 0 && !fullScreen) {
        juce::Colour tint;
        jcolor_getjucecolor(isActiveWindow() ? active : inactive, tint);
        titleBarTint = tint;
    } else {
        titleBarTint.reset();
    }
}

void VorlTopLevelWindow::handleAsyncUpdate() { updateBackgroundColor(); }

void VorlTopLevelWindow::lookAndFeelChanged()
{
    updateBackgroundColor();
    juce::DocumentWindow::lookAndFeelChanged();
}

int VorlTopLevelWindow::styleFlags() const
{
    int style = juce::ComponentPeer::windowAppearsOnTaskbar;
    if (!plainBorder)
        style |= juce::ComponentPeer::windowHasTitleBar;
    if (isResizable())
        style |= juce::ComponentPeer::windowIsResizable;
    if (hasMinimise && !plainBorder)
        style |= juce::ComponentPeer::windowHasMinimiseButton;
    if (hasZoom && isResizable() && !plainBorder)
        style |= juce::ComponentPeer::windowHasMaximiseButton;
    if (hasClose && !plainBorder)
        style |= juce::ComponentPeer::windowHasCloseButton;
    if (isOpaque())
        style |= juce::ComponentPeer::windowHasDropShadow;
    return style | (floating ? kStyleFloating : 0) | (plainBorder ? kStylePlainBorder : 0) | (hud ? kStyleHud : 0);
}

int VorlTopLevelWindow::getDesktopWindowStyleFlags() const
{
    return juce::DocumentWindow::getDesktopWindowStyleFlags() | (floating ? kStyleFloating : 0) |
           (plainBorder ? kStylePlainBorder : 0) | (hud ? kStyleHud : 0);
}

void VorlTopLevelWindow::setStyle(bool &flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    recreateNativeWindow();
}

void VorlTopLevelWindow::setRecreateDisabled(bool disabled)
{
    recreateDisabled = disabled;
    if (!disabled && recreatePending) {
        recreatePending = false;
        recreateNativeWindow();
    }
}

// The owner hears of it before and after; the window keeps its visibility, and comes to the front when
// it was shown. The window leaves the desktop before it is hidden (its native window is only unmapped
// before): hiding a window on the desktop tells its whole tree of a hierarchy change, and the toolkit
// answers it by laying the window out again and, as the style flags have changed, making a native
// window of its own only to have it removed next.
void VorlTopLevelWindow::recreateNativeWindow()
{
    if (!isOnDesktop())
        return;
    if (recreateDisabled) {
        recreatePending = true;
        return;
    }
    const bool wasVisible = isVisible();
    // Asked before the window leaves full screen, where it wants no menu bar.
    const bool menuBarWanted = wantsMenuBar();
    tell_owner(owner, "recreate_invis");
    // Unmapped first, so that nothing of the way out (leaving full screen) shows.
    if (juce::ComponentPeer *peer = getPeer())
        peer->setVisible(false);
    if (isFullScreenNow())
        setFullScreen(false);
    removeFromDesktop();
    setVisible(false);
    if (const juce::Colour colour = getOwnerBackgroundColor(); colour != getBackgroundColour())
        setBackgroundColour(colour);
    applyTitleBar();
    showMenuBar(menuBarWanted);
    refreshActiveWindowFullScreen();
    addToDesktop(getDesktopWindowStyleFlags());
    ++recreations;
    updateBackgroundColor();
    applyNativeTitle();
    if (!plainBorder && !isFullScreenNow() && !floating && !single_check())
        setProxyIcon();
    if (reallyFullScreen)
        setFullScreen(true);
    // Brought to the front once shown: the toolkit maps a hidden native window when it raises it.
    setVisible(wasVisible);
    if (wasVisible)
        toFront(true);
    tell_owner(owner, "recreate_vis");
}

// The toolkit rebuilds the title bar's buttons and lays the window out on each of these calls, so only
// a change is passed on.
void VorlTopLevelWindow::applyTitleBar()
{
    const int height = plainBorder ? 0 : titleBarHeight;
    const int buttons = plainBorder ? 0
                                    : (hasClose ? closeButton : 0) | (hasZoom && isResizable() ? maximiseButton : 0) |
                                          (hasMinimise ? minimiseButton : 0);
    if (getTitleBarHeight() != height)
        setTitleBarHeight(height);
    if (buttons != titleBarButtons) {
        setTitleBarButtonsRequired(buttons, false);
        titleBarButtons = buttons;
    }
}

bool VorlTopLevelWindow::wantsMenu() const
{
    return !floating && !plainBorder && window->userwantsmenu != 0 && !isFullScreenNow();
}

bool VorlTopLevelWindow::wantsMenuBar() const { return vorl::desktop::menus::main_bar() && wantsMenu(); }

void VorlTopLevelWindow::updateUserWantsMenu()
{
    if (wantsMenuBar() != (getMenuBarComponent() != nullptr))
        recreateNativeWindow();
}

void VorlTopLevelWindow::showMenuBar(bool shown)
{
    if (shown == (getMenuBarComponent() != nullptr))
        return;
    const juce::Rectangle<int> content = getContentBoundsForWindowBounds(getBounds());
    setMenuBarComponent(shown ? new vorl::desktop::menus::WindowMenuBar : nullptr);
    setBounds(getBoundsForContentComponentBounds(content));
}

bool external_editor_enabled(object *owner)
{
    static symbol *const externaleditor = gensym("externaleditor");
    static symbol *const filepath = gensym("filepath");
    object *preferences = vorl::prefs::preferences_object();
    const symbol *editor = preferences ? object_attr_getsym(preferences, externaleditor) : nullptr;
    const symbol *file = owner ? object_attr_getsym(owner, filepath) : nullptr;
    return editor && *editor->name && file && *file->name;
}

void VorlTopLevelWindow::setReallyFullScreen(bool on)
{
    reallyFullScreen = on;
    if (getPeer())
        setFullScreen(on);
}

bool VorlTopLevelWindow::isFullScreenNow() const
{
    const juce::ComponentPeer *peer = getPeer();
    return peer && (peer->isFullScreen() || peer->isKioskMode());
}

// The X11 peer cannot change the state of a mapped window, so the toolkit makes a new native window,
// which is marked above the others (or not) when it is made (see nativeWindowChanged).
void VorlTopLevelWindow::setTopmost(bool on)
{
    if (getPeer())
        setAlwaysOnTop(on);
}

// The strip tested is the title bar, with the window manager's frame around it; the whole window when
// there is neither.
void VorlTopLevelWindow::moveIfOffDisplay()
{
    static symbol *const inhibit = gensym("inhibitosboundsconstraints");
    const juce::ComponentPeer *peer = getPeer();
    if (!peer || object_attr_getlong(owner, inhibit) != 0)
        return;
    const juce::BorderSize<int> frame = native_frame_size(*peer);
    const juce::Rectangle<int> outer = frame.addedTo(getBounds());
    const int titleHeight = frame.getTop() + (plainBorder ? 0 : getTitleBarHeight());
    const juce::Rectangle<int> strip = outer.withHeight(titleHeight > 0 ? titleHeight : outer.getHeight());
    juce::Rectangle<int> seen;
    for (const juce::Displays::Display &display : juce::Desktop::getInstance().getDisplays().displays)
        if (const juce::Rectangle<int> piece = strip.getIntersection(display.userArea); !piece.isEmpty())
            seen = seen.isEmpty() ? piece : seen.getUnion(piece);
    if (seen.getHeight() < std::min(strip.getHeight(), 50) || seen.getWidth() < std::min(strip.getWidth(), 50)) {
        const juce::Rectangle<int> area = main_user_area();
        setTopLeftPosition(area.getX() + 100, area.getY() + 100);
    }
}

void VorlTopLevelWindow::closeButtonPressed()
{
    if (!hasClose)
        return;
    juce::MessageManager::callAsync([self = juce::Component::SafePointer<VorlTopLevelWindow>(this)] {
        if (self)
            object_method(&self->window->ob, _common_symbols->s_close);
    });
}

void VorlTopLevelWindow::paint(juce::Graphics &g)
{
    if (isUsingNativeTitleBar() || getTitleBarHeight() <= 0)
        return;
    // The content is not opaque, so each of its repaints reaches here too: only what lies outside it
    // (the title bar and the border) is painted.
    if (const juce::Component *content = getContentComponent()) {
        if (content->getBounds().contains(g.getClipBounds()))
            return;
        g.excludeClipRegion(content->getBounds());
    }
    juce::DocumentWindow::paint(g);
}

void VorlTopLevelWindow::resized()
{
    juce::DocumentWindow::resized();
    constrainer.windowResized();
}

void VorlTopLevelWindow::moved()
{
    juce::DocumentWindow::moved();
    releaseCascadeSlot();
}

// The window object, the global object and the command target hear which window is active.
void VorlTopLevelWindow::activeWindowStatusChanged()
{
    static symbol *const activate = gensym("activate");
    static symbol *const activewindow = gensym("activewindow");
    static symbol *const activenonfloatingwindow = gensym("activenonfloatingwindow");
    juce::DocumentWindow::activeWindowStatusChanged();
    const bool active = isActiveWindow();
    window->active = active ? 1 : 0;
    object *vorl = global_vorl();
    if (active && vorl) {
        object_attr_setobj(vorl, activewindow, &window->ob);
        if (!floating)
            object_attr_setobj(vorl, activenonfloatingwindow, &window->ob);
    }
    if (window->commandtarget)
        object_method(window->commandtarget, activate, reinterpret_cast<void *>(active ? -1L : 0L));
    updateBackgroundColor();
    repaint();
}

void VorlTopLevelWindow::broughtToFront()
{
    juce::DocumentWindow::broughtToFront();
    object *vorl = global_vorl();
    if (vorl && object_attr_getobj(vorl, gensym("activewindow")) != &window->ob && isActiveWindow())
        activeWindowStatusChanged();
}

// Called when the window has left the desktop or taken a new native window: the old native window is
// gone, or goes right after, so its colormap is given back.
void VorlTopLevelWindow::nativeWindowChanged()
{
    releaseColormap();
    const juce::ComponentPeer *peer = getPeer();
    if (!peer)
        return;
    const auto handle = static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
    vorl::platform::x11_set_window_style(handle, {floating || hud, floating, hud});
    // The toolkit marks an always-on-top window itself only where the window manager made the state's
    // name known before the toolkit started.
    if (isAlwaysOnTop())
        vorl::platform::x11_keep_window_above(handle);
    colormap = vorl::platform::x11_own_colormap(handle);
}

void VorlTopLevelWindow::releaseColormap()
{
    if (colormap != 0)
        vorl::platform::x11_free_colormap(colormap);
    colormap = 0;
}

// Whether the window that was active when this one was made, shown or recreated was full screen.
void VorlTopLevelWindow::refreshActiveWindowFullScreen()
{
    const auto *active = dynamic_cast<VorlTopLevelWindow *>(juce::TopLevelWindow::getActiveTopLevelWindow());
    activeWindowFullScreen = active && active->isFullScreenNow();
}

int VorlTopLevelWindow::visibleCount()
{
    int count = 0;
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (auto *w = dynamic_cast<VorlTopLevelWindow *>(juce::TopLevelWindow::getTopLevelWindow(i)))
            count += w->isVisible() ? 1 : 0;
    return count;
}

}  // namespace vorl::views
