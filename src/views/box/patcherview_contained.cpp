// patcherview_contained.cpp: the patcher view's messages about components shown inside its box views.
// The box view owns what it is given; without a box view for the box nothing changes.
#include "views/box/patcherview_contained.h"

#include "kernel/base/method_cast.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Routes four messages of a patcher view to the box view that shows a given box. Each handler goes
// through box_view, which asks the patcher view for its component and that component for the box's
// view, and gets null when the view has no component, the box is null or no box view is found.
BoxComponent *box_view(object *x, object *box)
{
    static symbol *const patchercomponent = gensym("patchercomponent");
    auto *pc = static_cast<PatcherComponent *>(object_method(x, patchercomponent));
    return pc && box ? pc->boxComponentFromBox(box) : nullptr;
}

void setcontainedcomponent(object *x, object *box, juce::Component *c)
{
    if (BoxComponent *view = box_view(x, box))
        view->setContainedComponent(c, true);
}

// Differs from setcontainedcomponent only in the flag, which turns off the zoom transform.
void setcontainedcomponentnotransform(object *x, object *box, juce::Component *c)
{
    if (BoxComponent *view = box_view(x, box))
        view->setContainedComponent(c, false);
}

// The component comes back as an untyped pointer, null when there is no box view.
void *getcontainedcomponent(object *x, object *box)
{
    BoxComponent *view = box_view(x, box);
    return view ? view->getContainedComponent() : nullptr;
}

void forgetcontainedcomponent(object *x, object *box)
{
    if (BoxComponent *view = box_view(x, box))
        view->forgetContainedComponent();
}

}  // namespace

void declare_patcherview_contained_messages(vorlclass *c)
{
    // as_method hides the parameter types from the compiler, so callers must pass exactly the
    // arguments each handler declares.
    class_addmethod(c, as_method(setcontainedcomponent), "setcontainedcomponent", AT_DIRECT, 0);
    class_addmethod(c, as_method(setcontainedcomponentnotransform), "setcontainedcomponentnotransform", AT_DIRECT,
                    0);
    class_addmethod(c, as_method(getcontainedcomponent), "getcontainedcomponent", AT_DIRECT, 0);
    class_addmethod(c, as_method(forgetcontainedcomponent), "forgetcontainedcomponent", AT_DIRECT, 0);
}

}  // namespace vorl::views
