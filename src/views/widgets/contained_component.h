// contained_component.h: handing a box's component to the patcher view that shows the box, which then
// shows it in the box's place and owns it; and the view a box is visible in, followed.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/object.h"

namespace vorl::views {

// Gives the view the component to show for the box ("setcontainedcomponent") and answers it, now the
// view's. A view that cannot contain components gets nothing: the component goes and null is answered.
juce::Component *contain_in_view(object *view, object *box, std::unique_ptr<juce::Component> component);

// The patcher view a box is visible in, attached to while it shows the box: follow_view on the box's
// "patcherview_vis" (letting go of an earlier view), forget_view on its "patcherview_invis" of that view.
void follow_view(object *box, object **remembered, object *view);
void forget_view(object *box, object **remembered, object *view);
// The view remembered is forgotten when it tells its clients it is freed (a window closed before the
// patcher whose box it shows), so that the box never detaches from it afterwards.
void forget_freed_view(object **remembered, symbol *message, void *sender);

template <typename C>
C *contain_in_view(object *view, object *box, std::unique_ptr<C> component)
{
    return static_cast<C *>(
        contain_in_view(view, box, std::unique_ptr<juce::Component>(std::move(component))));
}

}  // namespace vorl::views
