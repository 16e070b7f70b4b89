// toolbar_viewmode_menu.h: the view-mode button of the toolbar ("toolbarpatcherviewmode"): without named
// layouts a click switches the view between patching and presentation; with layouts it opens a menu of
// the layouts followed by "Patching" and "Presentation". Its icon shows presentation, lit while the view
// presents, or a layout, always lit.
#pragma once

#include <memory>

#include "views/controls/toolbar_menu_component.h"

namespace vorl::views {

class ToolbarPatcherviewModeMenuComponent : public ToolbarMenuComponent {
public:
    ToolbarPatcherviewModeMenuComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    // The list for the layout names (their number becomes the layout count): the layouts, a separator,
    // "Patching" and "Presentation", the current layout (or mode) selected.
    void buildMenu(long count, symbol **names);
    int getLayoutCount() const { return layoutCount; }
    // The icon shows a layout (the view has a current one), else presentation.
    bool showsLayoutIcon() const;
    // The icon is lit: a layout's always, presentation's while the view presents.
    bool isHighlighted() const;

    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void itemSelected() override;

private:
    std::unique_ptr<juce::Drawable> layoutIcon, presentationIcon;
    object *patcherView;
    int layoutCount = 0;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void toolbarpatcherviewmode_initclass();
