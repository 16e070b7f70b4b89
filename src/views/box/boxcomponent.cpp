// boxcomponent.cpp: a box view's place follows its box's rectangle for the view it is in.
#include "views/box/boxcomponent.h"

#include "patcher/boxes/jbox_geometry.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/symbol.h"

namespace vorl::views {

BoxComponent::BoxComponent(PatcherComponent &patcherComponent, object *b)
    : SelectableComponent(patcherComponent), owner(patcherComponent), box(b)
{
    getProperties().set("BoxComponent", true);
}

BoxComponent::~BoxComponent() { owner.notifyBoxComponentIsAboutToDie(box); }

symbol *BoxComponent::getType()
{
    static symbol *const s = gensym("box");
    return s;
}

t_rect BoxComponent::getTargetBoundsCanvasRelative() const
{
    t_rect r{};
    jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box), owner.getPatcherView(), &r);
    return r;
}

bool BoxComponent::isVisibleInView() const
{
    return !jbox_hiddenforview(reinterpret_cast<t_jbox *>(box), owner.getPatcherView());
}

}  // namespace vorl::views
