// contained_component.cpp: handing a box's component to the patcher view that shows the box.
#include "views/widgets/contained_component.h"

#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

juce::Component *contain_in_view(object *view, object *box, std::unique_ptr<juce::Component> component)
{
    static symbol *const setcontainedcomponent = gensym("setcontainedcomponent");
    if (!view || !component || !zgetfn(view, setcontainedcomponent))
        return nullptr;
    juce::Component *shown = component.release();
    object_method(view, setcontainedcomponent, box, shown);
    return shown;
}

}  // namespace vorl::views
