// toolbar.h: the toolbars, toolbar groups, controls and command groups of the interface description:
// records registered by id that the toolbar views read. A toolbar item resolves its name to a command,
// a menu or a control; the views ask it for its state and hand it clicks.
#pragma once

#include <vector>

#include "vorl/atom.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"

typedef struct _jtoolbar t_jtoolbar;
typedef struct _jtoolbaritem t_jtoolbaritem;
typedef struct _jtoolbargroup t_jtoolbargroup;
typedef struct _jcontrol t_jcontrol;
typedef struct _jcommandgroup t_jcommandgroup;

t_jtoolbar *jtoolbar_new(symbol *id, long count, atom *names);
void jtoolbar_fromdictionary(_dictionary *d);
t_jtoolbar *jtoolbar_lookup(symbol *id);
long jtoolbar_itemcount(t_jtoolbar *toolbar);
long jtoolbar_getflags(t_jtoolbar *toolbar);
long jtoolbar_appendcommand(t_jtoolbar *toolbar, symbol *name);
long jtoolbar_insertcommand(t_jtoolbar *toolbar, symbol *name, long index);
void jtoolbar_funall(t_jtoolbar *toolbar, void (*fn)(t_jtoolbaritem *, void *), void *arg);
// Takes the entry at the index out of the toolbar (it stays alive with the toolbar); -1 out of range.
long jtoolbar_deleteitem(t_jtoolbar *toolbar, long index);
// The entry at the index, null out of range.
t_jtoolbaritem *jtoolbar_getitem(t_jtoolbar *toolbar, long index);
// The index of the first entry listed under the name, -1 when none is.
long jtoolbar_indexof(t_jtoolbar *toolbar, symbol *name);

t_jtoolbaritem *jtoolbaritem_new(symbol *name);
// The name the toolbar definition lists the item under (for a menu, the menu's id).
symbol *jtoolbaritem_getentryname(t_jtoolbaritem *item);
t_jcommand *jtoolbaritem_getcommand(t_jtoolbaritem *item);
t_jmenu *jtoolbaritem_getmenu(t_jtoolbaritem *item);
t_jcontrol *jtoolbaritem_getcontrol(t_jtoolbaritem *item);
void jtoolbaritem_getstatus(t_jtoolbaritem *item, object *owner, long *check, long *enable);
void jtoolbaritem_processclick(t_jtoolbaritem *item, object *window, object *owner, long popup, long x, long y);

t_jtoolbargroup *jtoolbargroup_new(symbol *id, symbol *toolbar, symbol *top, symbol *left, symbol *right);
void jtoolbargroup_fromdictionary(_dictionary *d);
t_jtoolbargroup *jtoolbargroup_lookup(symbol *id);
// The toolbar id of a place: "toolbar", "toptoolbar", "lefttoolbar" or "righttoolbar"; null when none.
symbol *jtoolbargroup_get(t_jtoolbargroup *group, symbol *place);
// The toolbar on the left of patcher windows: the left toolbar of the patcher editor's toolbar group,
// "left_patcher" when the interface description has no such group.
symbol *jtoolbar_patcherlefttoolbar();

// A toolbar control: the classes that make its component read its settings.
struct _jcontrol {
    symbol *id = nullptr;
    symbol *label = nullptr;
    symbol *classname = nullptr;
    symbol *updatemessage = nullptr;
    symbol *target = nullptr;
    symbol *extra = nullptr;
    long length = 100;
    long minlength = 100;
    double initial = 0, minimum = 0, maximum = 1;
    symbol *enabler = nullptr;
    t_jcommand *enabler_command = nullptr;
    bool enabler_resolved = false;
    symbol *colour = nullptr;
    long flags = 0;
    std::vector<atom> topics;
};

void jcontrol_fromdictionary(_dictionary *d);
t_jcontrol *jcontrol_lookup(symbol *id);
symbol *jcontrol_getclassname(t_jcontrol *control);
// The topic names the interface description lists for the command or the control (empty for none, or
// for null).
const std::vector<atom> &jcommand_gettopics(t_jcommand *command);
const std::vector<atom> &jcontrol_gettopics(t_jcontrol *control);

t_jcommandgroup *jcommandgroup_new(symbol *id, long count, atom *names);
void jcommandgroup_fromdictionary(_dictionary *d);
long jcommandgroup_contains(symbol *id, symbol *name);
void jcommandgroup_append(symbol *id, symbol *name);

namespace vorl::desktop::menus {

// What a toolbar item shows of its command or menu: icons, captions, label and colour; the message is
// the command's (for a menu, its default command). Unset texts are null.
struct ToolbarLook {
    symbol *icon = nullptr, *downIcon = nullptr, *caption = nullptr, *downCaption = nullptr;
    symbol *label = nullptr, *colour = nullptr, *message = nullptr;
};
ToolbarLook command_look(t_jcommand *command);
ToolbarLook menu_look(t_jmenu *menu);

}  // namespace vorl::desktop::menus
