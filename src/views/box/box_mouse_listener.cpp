// box_mouse_listener.cpp: the box listeners' mouse messages, the position given relative to the box's
// rectangle in the view.
#include "views/box/box_mouse_listener.h"

#include "graphics/context/jgraphics_juce.h"
#include "patcher/model/jpatcher.h"
#include "views/box/boxcomponent.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"

namespace vorl::views {

// A null w stands for the box view itself. The listener registers here on the component it will
// watch, and the destructor undoes that on the same one.
BoxComponentMouseListener::BoxComponentMouseListener(BoxComponent &b, juce::Component *w, bool nested)
    : box(b), watched(w ? w : &b)
{
    watched->addMouseListener(this, nested);
}

BoxComponentMouseListener::~BoxComponentMouseListener()
{
    // A SafePointer turns null when its component is deleted, so a watched component that went
    // before this listener is not touched.
    if (watched)
        watched->removeMouseListener(this);
}

// The box's rectangle is the one it has in this canvas's view, since the event is placed in that
// canvas. With the event at (130, 75) on the canvas and the box at (100, 50), listeners get (30,
// 25).
void BoxComponentMouseListener::tell(symbol *message, const juce::MouseEvent &e) const
{
    auto *patcher = reinterpret_cast<_jpatcher *>(jbox_get_patcher(box.getBox()));
    _linklist *listeners = patcher ? patcher->boxlisteners : nullptr;
    if (!listeners || linklist_getsize(listeners) == 0)
        return;
    PatcherCanvas &pc = box.getPatcherComponent();
    t_pt at = pc.componentPositionToCanvas(e.eventComponent, e.position);
    t_rect r{};
    jbox_get_rect_for_view(box.getBox(), pc.getPatcherView(), &r);
    at.x -= r.x;
    at.y -= r.y;
    const long modifiers = vorl_modifiers_from_juce_modifier_keys(e.mods, 0);
    // A listener hears the messages it has a method for.
    for (long i = 0, n = linklist_getsize(listeners); i < n; ++i)
        if (auto *listener = static_cast<object *>(linklist_getindex(listeners, i)); listener && zgetfn(listener, message))
            object_method(listener, message, box.getObject(), pc.getPatcherView(), &at,
                          reinterpret_cast<void *>(modifiers));
}

void BoxComponentMouseListener::mouseMove(const juce::MouseEvent &e)
{
    static symbol *const boxmousemove = gensym("boxmousemove");
    tell(boxmousemove, e);
}

void BoxComponentMouseListener::mouseEnter(const juce::MouseEvent &e)
{
    static symbol *const boxmouseenter = gensym("boxmouseenter");
    // With nested listening, JUCE also reports an enter when the mouse passes from the view to a
    // child. The flag lets the first through and holds back the rest until mouseExit clears it.
    if (entered)
        return;
    entered = true;
    tell(boxmouseenter, e);
}

void BoxComponentMouseListener::mouseExit(const juce::MouseEvent &e)
{
    static symbol *const boxmouseleave = gensym("boxmouseleave");
    // Leaving the view for one of its children, or a child for the view, is still being over the box.
    juce::Component *top = box.getTopLevelComponent();
    // What lies under the mouse is searched from the top-level component, so an unrelated
    // component covering the box counts as having left it. Where nothing is found the result is
    // null, which is neither the box nor a child, and the leave is told.
    juce::Component *under = top->getComponentAt(top->getLocalPoint(e.eventComponent, e.position));
    // entered stays true here, so the enter event of the child is not reported as a second
    // arrival.
    if (under == &box || box.isParentOf(under))
        return;
    entered = false;
    tell(boxmouseleave, e);
}

void BoxComponentMouseListener::mouseDown(const juce::MouseEvent &e)
{
    static symbol *const boxmousedown = gensym("boxmousedown");
    tell(boxmousedown, e);
}

void BoxComponentMouseListener::mouseDrag(const juce::MouseEvent &e)
{
    static symbol *const boxmousedrag = gensym("boxmousedrag");
    tell(boxmousedrag, e);
}

void BoxComponentMouseListener::mouseUp(const juce::MouseEvent &e)
{
    static symbol *const boxmouseup = gensym("boxmouseup");
    tell(boxmouseup, e);
}

}  // namespace vorl::views
