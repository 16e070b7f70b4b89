// toolbar_zoom_menu.h: the zoom button of the toolbar ("viewzoommenu"): it shows the view's zoom as a
// percentage and offers the view's zoom steps. Its control object follows the view of the active window,
// hearing the view's zoom changes and the global object's change of active window.
#pragma once

#include "views/controls/toolbar_menu_component.h"

namespace vorl::views {

class ToolbarViewZoomMenuComponent : public ToolbarMenuComponent {
public:
    ToolbarViewZoomMenuComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    // Marks the step of exactly that zoom; a zoom between steps shows as its rounded percentage with no
    // step marked.
    void setZoomFactor(double zoom);

    void itemSelected() override;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void viewzoommenu_initclass();
