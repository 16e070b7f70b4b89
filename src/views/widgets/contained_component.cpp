// contained_component.cpp: handing a box's component to the patcher view that shows the box.
#include "views/widgets/contained_component.h"

#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Hands components over to patcher views, and keeps a box attached to at most one view through a
// pointer that the caller stores. follow_view fills that pointer; forget_view and
// forget_freed_view clear it, so null there means there is nothing to detach from.
juce::Component *contain_in_view(object *view, object *box, std::unique_ptr<juce::Component> component)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    if (!view || !component || !zgetfn(view, setcontainedcomponent))
        return nullptr;
    // Ownership is let go only once the view is known to take the component; on the early return
    // above, the unique_ptr destroys it.
    juce::Component *shown = component.release();
    object_method(view, setcontainedcomponent, box, shown);
    return shown;
}

void follow_view(object *box, object **remembered, object *view)
{
    if (!view || view == *remembered)
        return;
    if (*remembered)
        object_detach_byptr(box, *remembered);
    object_attach_byptr_register(box, view, _common_symbols->s_nobox);
    *remembered = view;
}

void forget_view(object *box, object **remembered, object *view)
{
    if (view && view == *remembered) {
        object_detach_byptr(box, view);
        *remembered = nullptr;
    }
}

void forget_freed_view(object **remembered, symbol *message, void *sender)
{
    if (message == _common_symbols->s_free && sender && sender == *remembered)
        *remembered = nullptr;
}

}  // namespace vorl::views
