// jpatchercontroller_grid.h: the controller's grid snapping ("applygrid": rectangle name, grid x, grid y,
// size flag, boxes; each box's position, and with the flag its size, moved to the nearest grid line as
// one step) and its dependency calls, which make no change and answer -1.
#pragma once

#include "vorl/object.h"

long jpatchercontroller_adddependency(object *controller, object *obj, symbol *name);
long jpatchercontroller_removedependencyat(object *controller, long index);
