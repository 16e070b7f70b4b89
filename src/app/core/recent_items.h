// recent_items.h: the recently opened files, projects and help files behind the File menu's recent
// submenus and the global object's recent messages. Nothing is recorded in this system: the lists stay
// empty and "recentitems.txt" is read (as data) but never written.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/menu.h"

// Makes the lists and reads "recentitems.txt" from the preferences folder; runs on first need.
void recent_init();
// 1 until recent_init has run.
long recent_initializing();
// Records an opened document: nothing is stored; answers 0.
long recent_add(const char *name, short path, uint32_t type, short flags);
// Writes nothing.
void recent_save();
// The full path names of the command's list as a new array of symbol atoms (freed with
// sysmem_freeptr) and their count; null and 0 for an unknown command or an empty list.
atom *recent_getlist(symbol *command, long *count);
// Fills the command's recent submenu with one item per entry, named by its file name.
void recent_enumerate(t_jmenu *menu, t_jcommand *command);
// The entry shown by the menu item, or by that full path or file name: 1 when there is one (nothing is
// opened), else 0.
long recent_fromcmd(symbol *command, t_jmenuitem *item);
long recent_fromname(symbol *command, symbol *name);
// Adds "recentfile", "recentproject", "sendrecentlist" and "sendrecentprojectlist" to the class "vorl".
void vorlobj_register_recent(vorlclass *c);
