// patcherbrowser_instances.h: the process-wide table of patcher browsers by the view each one serves
// (one browser per view), which the patcher view reads to hide a browser that slid out over it. A
// browser enters itself when it takes its view and leaves when it lets the view go or is freed.
#pragma once

#include "vorl/object.h"

// Enters the browser for the view, replacing the view's earlier entry; docked tells whether it sits in
// the window's browser bar rather than sliding out beside the toolbar.
void patcherbrowser_instances_store(object *view, object *browser, bool docked);
// Takes the view's entry out; nothing when it has none.
void patcherbrowser_instances_remove(object *view);
// The browser serving the view, or null; docked (when given) is set to where it sits.
object *patcherbrowser_instances_lookup(object *view, bool *docked);
