// coloreditor_files.h: the interface-colour editor's colour files (".vorlcolors"): those shipped in the
// application's "interfaces" folder and those the user saved into "customized-interfaces" of the
// preferences folder, listed in the menu the editor loads them from.
#pragma once

#include "vorl/menu.h"

extern "C" {

// Replaces the command's items of the menu with the colour files of the "interfaces" folder, then of
// the save folder (both looked up once), names without their extension; each filling keeps a new table
// of the files behind the items.
void coloreditor_listcolorfiles(t_jmenu *menu, t_jcommand *command);

}  // extern "C"
