// glbox_component.cpp: the GL box's native child window inside a box view.
#include "views/glbox/glbox_component.h"

#include <cstdlib>

#include "platform/display.h"
#include "views/glbox/jglbox.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Relays in two directions between a native child window and its surroundings: mouse events go to
// the box view, and changes of the patcher view's component go to the glbox's owner as messages
// naming that view. The watcher is attached to viewComponent, not to this component, so the owner
// hears of the view even while its own window is hidden. The box view is held weakly, and
// forwarding stops once it is gone.
GLBoxComponent::GLBoxComponent(t_jglbox *box, object *patcherView, juce::Component *viewComponent,
                               juce::Component *boxComponent)
    : juce::XEmbedComponent(false, false), juce::ComponentMovementWatcher(viewComponent), glbox(box),
      view(patcherView), boxView(boxComponent)
{
    setOpaque(true);
    setVisible(false);
}

template <typename Handler>
void GLBoxComponent::forward(const juce::MouseEvent &e, Handler handler)
{
    juce::Component *target = boxView.getComponent();
    // An event that began at the box view is not handed back to it, which would make it handle the
    // same event twice.
    if (target && e.eventComponent != target)
        (target->*handler)(e.getEventRelativeTo(target));
}

void GLBoxComponent::mouseMove(const juce::MouseEvent &e) { forward(e, &juce::Component::mouseMove); }
void GLBoxComponent::mouseEnter(const juce::MouseEvent &e) { forward(e, &juce::Component::mouseEnter); }
void GLBoxComponent::mouseExit(const juce::MouseEvent &e) { forward(e, &juce::Component::mouseExit); }
void GLBoxComponent::mouseDown(const juce::MouseEvent &e) { forward(e, &juce::Component::mouseDown); }
void GLBoxComponent::mouseDrag(const juce::MouseEvent &e) { forward(e, &juce::Component::mouseDrag); }
void GLBoxComponent::mouseUp(const juce::MouseEvent &e) { forward(e, &juce::Component::mouseUp); }
void GLBoxComponent::mouseDoubleClick(const juce::MouseEvent &e) { forward(e, &juce::Component::mouseDoubleClick); }

void GLBoxComponent::componentVisibilityChanged()
{
    juce::Component *watched = getComponent();
    // A watched component that has been deleted counts as hidden, so the owner gets
    // "patcherview_invis".
    const bool showing = watched && watched->isShowing();
    object_method(glbox->owner, gensym(showing ? "patcherview_vis" : "patcherview_invis"), view);
}

void GLBoxComponent::componentMovedOrResized(bool, bool)
{
    static symbol *const boxscreenrectchanged = gensym("boxscreenrectchanged");
    // Moves are reported only while the glbox holds a component, and only to an owner that has a
    // method for the message.
    if (glbox->component && zgetfn(glbox->owner, boxscreenrectchanged))
        object_method(glbox->owner, boxscreenrectchanged, view);
}

bool glbox_can_make_native_windows()
{
    // The static keeps the first answer for the life of the process, so a later change of DISPLAY
    // has no effect.
    static const bool opens = [] {
        const char *display = std::getenv("DISPLAY");
        return vorl::platform::display_opens(display ? display : "");
    }();
    return opens;
}

}  // namespace vorl::views
