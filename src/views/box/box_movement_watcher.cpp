// box_movement_watcher.cpp: the object's messages about its box view's place and visibility.
#include "views/box/box_movement_watcher.h"

#include "views/box/boxcomponent.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The symbol is looked up at the first call and kept, which matters as moves can come in quick
// succession.
symbol *s_boxscreenrectchanged() { static symbol *const s = gensym("boxscreenrectchanged"); return s; }
symbol *s_boxvisibilitychanged() { static symbol *const s = gensym("boxvisibilitychanged"); return s; }

object *objectOf(BoxComponent &box) { return jbox_get_object(box.getBox()); }

}  // namespace

MyComponentMovementWatcher::MyComponentMovementWatcher(BoxComponent &b) : juce::ComponentMovementWatcher(&b), box(b) {}

// One method of the two is enough for a yes, so the callbacks below still test for their own
// message before sending it.
bool MyComponentMovementWatcher::wanted(BoxComponent &box)
{
    object *o = objectOf(box);
    return o && (zgetfn(o, s_boxscreenrectchanged()) || zgetfn(o, s_boxvisibilitychanged()));
}

void MyComponentMovementWatcher::componentMovedOrResized(bool, bool)
{
    object *o = objectOf(box);
    if (o && zgetfn(o, s_boxscreenrectchanged()))
        object_method(o, s_boxscreenrectchanged(), box.getObject(), box.getPatcherComponent().getPatcherView());
}

// A new peer means another window, so the place on the screen can differ though no bounds changed.
// The flags passed are ignored by the method called.
void MyComponentMovementWatcher::componentPeerChanged() { componentMovedOrResized(true, false); }

void MyComponentMovementWatcher::componentVisibilityChanged()
{
    // isShowing also takes the components around the box into account, so a box that is itself
    // visible inside a hidden parent is reported as 0.
    object *o = objectOf(box);
    if (o && zgetfn(o, s_boxvisibilitychanged()))
        object_method(o, s_boxvisibilitychanged(), box.getObject(), box.getPatcherComponent().getPatcherView(),
                      reinterpret_cast<void *>(static_cast<intptr_t>(box.isShowing())));
}

}  // namespace vorl::views
