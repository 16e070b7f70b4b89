// patchlinecomponent.h: the view of one patch cord on a patcher canvas. Until cords paint and route it
// is the selectable canvas item of its cord, covering the rectangle between the cord's two ends, under
// its real class name so that the real cord view replaces it without changing its callers.
#pragma once

#include "views/patchercomponent/selectable_component.h"

namespace vorl::views {

class PatchlineComponent : public SelectableComponent {
public:
    PatchlineComponent(PatcherComponent &owner, object *line);
    // Takes itself out of its patcher component's table of cord views.
    ~PatchlineComponent() override;

    object *getObject() override { return line; }
    symbol *getType() override;
    t_rect getTargetBoundsCanvasRelative() const override;

private:
    PatcherComponent &owner;
    object *line;
};

}  // namespace vorl::views
