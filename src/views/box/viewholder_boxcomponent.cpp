// viewholder_boxcomponent.cpp: the box view that holds a contained patcher view: its outline, its hit
// test in locked views (click-through and drag scrolling) and the contents drag.
#include "views/box/viewholder_boxcomponent.h"

#include "views/boxview/jboxview.h"
#include "views/canvas/patcher_canvas.h"
#include "views/textfield/textfield_component.h"
#include "views/zoom/zoom_controller.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Adapts a box view so that a contained patcher view fills it. Painting adds just a frame over the
// children, and the hit test decides whether a click in a locked view stays here or falls through.
// Mouse events go to the base class and then to the box's jboxview record, which is found from the
// box and the outer patcher view. Settings are read from the box's attributes at each use, so a
// change counts from the next call.
bool commandShiftDown(const juce::ModifierKeys &mods) { return mods.isCommandDown() && mods.isShiftDown(); }

char boxChar(object *box, const char *name) { return object_attr_getchar(box, gensym(name)); }

}  // namespace

ViewHolderBoxComponent::ViewHolderBoxComponent(PatcherCanvas &patcherComponent, object *shownBox)
    : BoxComponent(patcherComponent, shownBox)
{
    object_attr_setchar(shownBox, gensym("growboth"), 1);
    // The flags let children take clicks without this component claiming them by itself; the
    // hitTest override still has its say.
    setInterceptsMouseClicks(false, true);
    if (TextfieldComponent *field = getTextfield())
        field->setVisible(false);
}

long ViewHolderBoxComponent::lockedDragScroll() const
{
    return boxChar(const_cast<ViewHolderBoxComponent *>(this)->getObject(), "lockeddragscroll");
}

void ViewHolderBoxComponent::paint(juce::Graphics &, const juce::AffineTransform &) {}

// Inside the 7-unit margin: the box's border when it shows its view with one, else a light-blue outline
// while unlocked; nothing in a locked view without a border.
void ViewHolderBoxComponent::paintOverChildren(juce::Graphics &g, const juce::AffineTransform &transform)
{
    // The frame is drawn after the children because the contained view would otherwise cover it.
    object *held = getObject();
    t_rect r{};
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(held), getPatcherComponent().getPatcherView(), &r);
    const bool bordered = boxChar(held, "viewvisibility") && boxChar(held, "border");
    const bool locked = getPatcherComponent().getLocked();
    if (bordered || !locked) {
        // The saved state ends with this block, so the base class, which is handed the same
        // transform, does not get it applied twice.
        juce::Graphics::ScopedSaveState saved(g);
        g.addTransform(transform);
        g.setColour(bordered ? juce::Colours::black : juce::Colour(173, 216, 230));
        g.drawRect(juce::Rectangle<double>(kMargin, kMargin, r.width, r.height).toFloat(), 1.0f);
    }
    BoxComponent::paintOverChildren(g, transform);
}

bool ViewHolderBoxComponent::hitTest(int x, int y)
{
    PatcherCanvas &outer = getPatcherComponent();
    if (!outer.getLocked())
        return BoxComponent::hitTest(x, y);
    object *held = getObject();
    // A hit test gets no event, so the live modifier state is read. JUCE treats Control as the
    // command key on Windows and Linux.
    if (lockedDragScroll() == 1 && commandShiftDown(juce::ModifierKeys::currentModifiers))
        return true;
    if (boxChar(held, "clickthrough") && getNumChildComponents() > 0) {
        object *contained = jboxview_find_containedview(reinterpret_cast<t_jbox *>(held), outer.getPatcherView());
        auto *inner = contained ? static_cast<PatcherCanvas *>(object_method(contained, gensym("patchercomponent")))
                                : nullptr;
        // False rules out the children too, so JUCE looks for a component behind this one. The
        // point is first converted from this component to the inner canvas, whose zoom and offset
        // may differ. Without an inner canvas the base class decides.
        if (inner && !inner->hitsAnyBox(inner->componentPositionToCanvas(this, juce::Point<float>(float(x), float(y)))))
            return false;
    }
    return BoxComponent::hitTest(x, y);
}

void ViewHolderBoxComponent::mouseDown(const juce::MouseEvent &e)
{
    // The base class handles the press as for other boxes; the record then gets the same press
    // with its point and modifiers.
    BoxComponent::mouseDown(e);
    t_pt at{};
    long modifiers = 0;
    getMouseEventDetails(e, &at, &modifiers, nullptr);
    jboxview_mousedown(reinterpret_cast<t_jbox *>(getObject()), getPatcherComponent().getPatcherView(), modifiers, at);
}

void ViewHolderBoxComponent::mouseDrag(const juce::MouseEvent &e)
{
    BoxComponent::mouseDrag(e);
    t_pt at{};
    getMouseEventDetails(e, &at, nullptr, nullptr);
    jboxview_mousedrag(reinterpret_cast<t_jbox *>(getObject()), getPatcherComponent().getPatcherView(), at);
}

// Sent to the record on each release, whether or not a contents drag was under way.
void ViewHolderBoxComponent::mouseUp(const juce::MouseEvent &e)
{
    BoxComponent::mouseUp(e);
    jboxview_mouseup(reinterpret_cast<t_jbox *>(getObject()), getPatcherComponent().getPatcherView());
}

}  // namespace vorl::views
