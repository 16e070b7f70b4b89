// style_menu.h: the menu of the named styles a box may take, least form: the user's style library by
// name, sorted, the current style ticked; a choice answers the style's name.
#pragma once

#include "vorl/jpopupmenu.h"
#include "vorl/symbol.h"

// A new menu (ids from 1) for the context object's styles, the current style's position in ticked (-1
// when none) and no header lines above it in extra; null when there are no styles.
t_jpopupmenu *style_getmenu(void *context, symbol *current, long flags, long *ticked, long *extra);
// The style name of the id chosen from that menu into name (untouched for an id that names none).
void style_handlemenu(void *context, long id, symbol **name);
