// interface.h: the application's side of the menus: reading the interface description at start-up,
// the command states set before a menu opens for the front window, the Edit-menu override of the
// file panels, the Window menu and the snippet submenus of the paste-from commands.
#pragma once

#include <string>
#include <vector>

#include "vorl/menu.h"

extern long g_vorl_snaptogrid;

// The start-up step: finds the "interfaces" folder and reads "vorlinterface.json" from it.
void interface_init();
long interface_process(long id, object *window);
object *interface_gettopwindow();
object *interface_gettopnonfloatingwindow();
void interface_setmenus_default();
void interface_setmenus_forwindow(object *window, t_jm *native);
void interface_update_enuerated_menus(t_jmenu *menu);
void interface_editmenuoverride_enable(long flag);
// The Window menu: the enumeration of the command "window", and choosing one of its items.
void interface_listwindows(t_jmenu *menu, t_jcommand *command);
void interface_selectwindow_fromcmd(long id);
void interface_menubar_process(long id);
long interface_listclippings_withhashtab_andfilter(t_jmenu *menu, t_jcommand *command, _hashtab **table,
                                                   t_jmenu_filter filter, const char *suffix);

namespace vorl::app {

// A window as the Window menu sees it.
struct WindowEntry {
    object *window = nullptr;
    bool listed = false;  // its "listwindow" and "visible" are both set
    std::string title;    // empty: no title
};
// The windows the menu lists, sorted by title byte-wise, an untitled one as "<untitled>".
std::vector<WindowEntry> listed_windows(std::vector<WindowEntry> windows);
// The global object's "updatemenu" message, which the menu bar sends before a menu opens.
void add_interface_messages(vorlclass *c);

}  // namespace vorl::app
