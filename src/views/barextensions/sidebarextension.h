// sidebarextension.h: the box class "sidebarextension": a patcher file shown as a panel of the window's
// sidebar drawer, opened by a button it adds to the right toolbar.
#pragma once

// Registers the class in "box", once.
void sidebarextension_initclass();
