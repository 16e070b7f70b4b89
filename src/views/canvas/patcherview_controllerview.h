// patcherview_controllerview.h: the patcher controller's current view for the length of a scope, so
// that the edits made in it (pastes, duplicates, undo steps) are selected and placed in that view.
#pragma once

#include "patcher/controller/jpatchercontroller.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

class ControllerView {
public:
    ControllerView(object *controller, object *view)
        : controller_(controller),
          previous_(controller ? reinterpret_cast<_jpatchercontroller *>(controller)->currentview : nullptr)
    {
        jpatchercontroller_setpatcherview(controller_, view);
    }
    ~ControllerView() { jpatchercontroller_setpatcherview(controller_, previous_); }
    ControllerView(const ControllerView &) = delete;
    ControllerView &operator=(const ControllerView &) = delete;

private:
    object *controller_;
    object *previous_;
};

}  // namespace vorl::views
