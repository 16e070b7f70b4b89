// boxcomponent.h: the view of one box on a patcher canvas. Until box views paint and take input it
// is the selectable canvas item of its box, placed at the box's rectangle for its view (patching or
// presentation), under its real class name so that the real box view replaces it without changing
// its callers.
#pragma once

#include "views/patchercomponent/selectable_component.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

class BoxComponent : public SelectableComponent {
public:
    BoxComponent(PatcherComponent &owner, object *box);
    // Takes itself out of its patcher component's table of box views.
    ~BoxComponent() override;

    object *getObject() override { return box; }
    symbol *getType() override;
    t_rect getTargetBoundsCanvasRelative() const override;

    PatcherComponent &getPatcherComponent() const { return owner; }
    // Whether the box is shown in the view (not hidden while locked, and in presentation when the view
    // is).
    bool isVisibleInView() const;

private:
    PatcherComponent &owner;
    object *box;
};

}  // namespace vorl::views
