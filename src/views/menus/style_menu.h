// style_menu.h: the style menu through which a box's "style" is chosen: "No Style", then the context's
// local styles, the library styles and the factory styles, each section under its header. Item numbers,
// or-ed with the caller's base: "No Style" 1, local style i 2000 + i, library style i 4000 + i, factory
// style i 6000 + i (each set in name order).
#pragma once

#include "vorl/jpopupmenu.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

// A new menu for the context object, or null without one. index is the position of the current style's
// item (every entry counts, from 0; "No Style" when current is empty) or -1; section is the number of
// the shown section holding it (local 1, factory 1 plus one for each section shown before it) or 0.
t_jpopupmenu *style_getmenu(void *context, symbol *current, long base, long *index, long *section);
// The menu text of a style: its name, or "<name> (based on <parent>)" when the style found from the
// context has a parent. The text lives in one buffer that the next title overwrites.
const char *style_menutitle(void *context, symbol *name, const char **title);
// The style name of a chosen number (base removed) into name: a factory or local name, a library name
// merged into the context's patcher (the merged name), the empty symbol for "No Style"; untouched for a
// number below 0 or beyond the names.
void style_handlemenu(void *context, long number, symbol **name);
