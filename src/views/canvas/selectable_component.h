// selectable_component.h: the base of the canvas items that can be selected (box views and cord views):
// a zoomable component of a patcher component, keeping its selection state in its properties.
#pragma once

#include "views/zoom/zoomable_component.h"
#include "vorl/object.h"

namespace vorl::views {

class PatcherCanvas;

class SelectableComponent : public ZoomableComponent {
public:
    explicit SelectableComponent(PatcherCanvas &owner);

    // The model object shown: the box, or the patch cord.
    virtual object *getObject() = 0;
    // "box" or "patchline".
    virtual symbol *getType() = 0;
    virtual bool canSelect();
    // Told by the selection set when the state changes.
    virtual void selectionStatusChanged(bool selected);

    bool isSelected() const;
};

}  // namespace vorl::views
