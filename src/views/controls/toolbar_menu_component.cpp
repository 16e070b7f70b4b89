// toolbar_menu_component.cpp: the menu button of the toolbar controls.
#include "views/controls/toolbar_menu_component.h"

#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"

namespace vorl::views {

ToolbarMenuComponent::ToolbarMenuComponent(PatcherToolbarItemComponent *hostingItem, object *controlObject,
                                           t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, controlObject, definition),
      BasicMenu(this, controlObject, hostingItem ? hostingItem->getActivePatcherview() : nullptr)
{
}

bool ToolbarMenuComponent::opensBelow() const
{
    return getItem() && getItem()->getToolbar().getPosition() == PatcherToolbarComponent::top;
}

void ToolbarMenuComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // The item drops its hover state and caption while the popup is up.
    mouseExit(e);
    if (isEnabled())
        mouseDownMenu(e, opensBelow());
}

void ToolbarMenuComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    juce::Colour on, off;
    getEnabledColors(on, off);
    paintMenu(g, off);
}

}  // namespace vorl::views
