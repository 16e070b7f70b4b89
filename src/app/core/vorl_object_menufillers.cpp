// vorl_object_menufillers.cpp: the global object's menu plumbing: the fillers the menu model calls
// with a menu and a command to enumerate its items (recent items, colours, fonts), refreshing one
// command's items, and the notice that the file database changed.
#include "app/core/recent_items.h"
#include "app/core/vorl_object.h"
#include "app/core/vorl_object_messages.h"
#include "kernel/base/method_cast.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace {

// The colour menu's swatches are drawn by the menu itself; its items carry no text.
constexpr int k_colour_swatches = 17;

void listrecent(t_vorl *, t_jmenu *menu, t_jcommand *command) { recent_enumerate(menu, command); }

void listcolors(t_vorl *, t_jmenu *menu, t_jcommand *command)
{
    for (int i = 0; i < k_colour_swatches; ++i)
        jmenu_addenum(menu, command, "");
}

void listfonts(t_vorl *, t_jmenu *, t_jcommand *) {}

void refreshmenu(t_vorl *, symbol *command) { jmenu_command_invalidate(command, nullptr, nullptr); }

// The clippings menus keep no marks of their own: they are refilled from their folders whenever they
// open after a reset, so a changed file database needs nothing cleared.
void dbupdated(t_vorl *) {}

}  // namespace

void vorl_add_menu_filler_messages(vorlclass *c)
{
    using vorl::as_method;
    for (const char *name : {"listrecent", "listrecentprojects", "listrecenthelpfiles"})
        class_addmethod(c, as_method(listrecent), name, AT_DIRECT, 0);
    class_addmethod(c, as_method(listcolors), "listcolors", AT_DIRECT, 0);
    class_addmethod(c, as_method(listfonts), "listfonts", AT_DIRECT, 0);
    class_addmethod(c, as_method(refreshmenu), "refreshmenu", AT_DIRECT, 0);
    class_addmethod(c, as_method(dbupdated), "dbupdated", AT_DIRECT, 0);
}
