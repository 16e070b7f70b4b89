// toolbar_menu_component.h: a toolbar control that is a menu button: it paints the current entry in the
// "off" colour of its state and opens its popup below the button in the top toolbar, above it in the
// others. Menu controls derive from it and act on a choice in itemSelected.
#pragma once

#include "views/controls/basic_menu.h"
#include "views/controls/toolbar_control_component.h"

namespace vorl::views {

class ToolbarMenuComponent : public ToolbarControlComponent, public BasicMenu {
public:
    ToolbarMenuComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    // Whether the popup opens below the button: only in the top toolbar.
    bool opensBelow() const;

    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
};

}  // namespace vorl::views
