// plugin_window.cpp: the plug-in editor's window.
#include "views/plugins/plugin_window.h"

#include "kernel/base/method_call.h"
#include "platform/x11_window_style.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"

namespace vorl::views {

namespace {

// Shows a plug-in's editor in a native window and ties that window to the host object. The
// constructor puts the window on the desktop and gives it the editor, whose own constrainer then
// rules resizing through a decorator that allows for border and frame. A watcher restyles the
// native window whenever it is made anew. The window goes either through its close button, which
// tells the host first, or through outside deletion after markClosing.
const juce::Colour kBackground(173, 216, 230);

}  // namespace

// The editor must not be null, as it is asked whether it can be resized. The window owns it from
// setContentOwned on.
PluginWindow::PluginWindow(juce::AudioProcessorEditor *editor, object *owner, const juce::String &title,
                           bool floating)
    : juce::DocumentWindow(title, kBackground,
                           juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false),
      owner_(owner),
      floating_(floating)
{
    // Put on the desktop here rather than by the base, whose style flags would lack the floating bit.
    setOpaque(true);
    // Chosen before the window goes on the desktop, so that the style flags read there already ask
    // for the native title bar.
    setUsingNativeTitleBar(true);
    addToDesktop(getDesktopWindowStyleFlags());
    setSize(400, 300);
    setTopLeftPosition(100, 100);
    setBroughtToFrontOnMouseClick(true);
    // True also fits the window to the editor, which replaces the 400 by 300 set above.
    setContentOwned(editor, true);
    setResizable(editor->isResizable(), true);
    setConstrainer(&constrainer_);
    setVisible(true);
}

// Deletes the editor while the constrainer and watcher members still exist; the base destructor
// would do it only after they are gone.
PluginWindow::~PluginWindow() { clearContentComponent(); }

void PluginWindow::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();
    // Losing the active state reports nothing; the global object keeps the last owner it was
    // given.
    if (closing_ || !isActiveWindow())
        return;
    if (auto *vorl = static_cast<object *>(gensym("vorl")->thing)) {
        object_attr_setobj(vorl, gensym("activewindow"), owner_);
        object_attr_setobj(vorl, gensym("activenonfloatingwindow"), owner_);
    }
}

int PluginWindow::getDesktopWindowStyleFlags() const
{
    return juce::DocumentWindow::getDesktopWindowStyleFlags() | (floating_ ? kStyleFloating : 0);
}

// The host forgets the window before it goes.
void PluginWindow::closeButtonPressed()
{
    // The host is told while the window still exists. After the deletion no member may be touched,
    // so it stays the last statement.
    call_method(owner_, gensym("notifyclose"));
    delete this;
}

void PluginWindow::DecoratorConstrainer::checkBounds(juce::Rectangle<int> &bounds, const juce::Rectangle<int> &previous,
                                                     const juce::Rectangle<int> &limits, bool top, bool left,
                                                     bool bottom, bool right)
{
    juce::ComponentBoundsConstrainer *wrapped = getWrappedConstrainer();
    // Without a constrainer from the editor the proposed bounds stand unchanged.
    if (!wrapped)
        return;
    const juce::BorderSize<int> border = getAdditionalBorder();
    // The editor's limits apply to its content alone. With 30 added above and 4 on each other
    // side, a 408 by 334 window is checked as 400 by 300; if the editor insists on a width of 500,
    // the window becomes 508 wide.
    juce::Rectangle<int> content = border.subtractedFrom(bounds);
    wrapped->checkBounds(content, border.subtractedFrom(previous), limits, top, left, bottom, right);
    bounds = border.addedTo(content);
}

void PluginWindow::DecoratorConstrainer::resizeStart()
{
    if (juce::ComponentBoundsConstrainer *wrapped = getWrappedConstrainer())
        wrapped->resizeStart();
}

void PluginWindow::DecoratorConstrainer::resizeEnd()
{
    if (juce::ComponentBoundsConstrainer *wrapped = getWrappedConstrainer())
        wrapped->resizeEnd();
}

juce::ComponentBoundsConstrainer *PluginWindow::DecoratorConstrainer::getWrappedConstrainer() const
{
    // Looked up on each call instead of stored, so a content component that was cleared or is no
    // plug-in editor gives null.
    auto *editor = dynamic_cast<juce::AudioProcessorEditor *>(window_.getContentComponent());
    return editor ? editor->getConstrainer() : nullptr;
}

juce::BorderSize<int> PluginWindow::DecoratorConstrainer::getAdditionalBorder() const
{
    const juce::BorderSize<int> border = window_.getContentComponentBorder();
    const juce::ComponentPeer *peer = window_.getPeer();
    // Before there is a native window there is no frame to measure, and only the window's own
    // border counts.
    if (!peer)
        return border;
    const juce::BorderSize<int> frame = native_frame_size(*peer);
    return {border.getTop() + frame.getTop(), border.getLeft() + frame.getLeft(),
            border.getBottom() + frame.getBottom(), border.getRight() + frame.getRight()};
}

void PluginWindow::PeerStyleWatcher::componentPeerChanged()
{
    // The toolkit can replace the native window, and styles set on the old one go with it. The
    // watcher is a member, so it is already listening when the constructor's body creates the
    // first one.
    if (const juce::ComponentPeer *peer = window_.getPeer(); peer && window_.isFloating()) {
        const auto handle = static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(peer->getNativeHandle()));
        platform::x11_set_window_style(handle, {true, true, false});
        platform::x11_keep_window_above(handle);
    }
}

}  // namespace vorl::views
