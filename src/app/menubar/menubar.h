// menubar.h: the box "menubar", with which a patcher replaces the application's menu bar by menus of
// its own (an About item, File and Edit menus, up to 60 menus of numbered items, Window and Help).
// Choosing one of its items sends the item's number out of the outlet of its menu. The box reads its
// menus from a script of "#X" lines that follows its creation line and that it saves; an integer in
// its inlet puts the custom bar up (non-zero) or restores the standard bar (zero).
#pragma once

#include "vorl/object.h"

// Registers "menubar" in "box" and the receiver of its chosen items, bound to "menubar" (once).
void menubar_initclass();
