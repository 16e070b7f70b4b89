// browserextension.h: the browser extension box: "bang" gives its patcher's windows a left-toolbar
// button whose command opens the file browser's side bar showing the box's patcher file, as a category
// of its own; "int" opens and closes it; freeing the box takes the button away.
#pragma once

// Registers the box class "browserextension"; once.
void browserextension_initclass();
