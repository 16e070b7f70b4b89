// project_window.h: the project window as the project keeps it: linking the window's patcher, its view,
// the view box and the two boxes of the details pane; laying them out for the view's size and the
// details pane shown or hidden; filling the pane for the selected header or item; and closing it.
#pragma once

#include "project/core/project_record.h"
#include "vorl/class.h"

// Registers "setwindow" (window patcher, its first view, view box, separator box, details box).
void project_window_register(vorlclass *c);
// The view box over the view's rectangle (120 less when the details show) and the pane below it.
void project_window_layout(t_project *x);
// The pane for a selected category header (item null), a selected item, or nothing.
void project_window_details(t_project *x, const project_category *c, project_item *item);
// Closes a shown window: detached from, sent "wclose" and forgotten.
void project_window_close(t_project *x);
