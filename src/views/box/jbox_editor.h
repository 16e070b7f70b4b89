// jbox_editor.h: what the editor adds to every box class as it registers: the read-only attributes
// "description" and "droprole", the name of a box's help, and the placeholder box's look; the patcher
// class's silent assistance methods.
#pragma once

#include "vorl/class.h"
#include "vorl/jpatcher_api.h"

extern "C" {

// The registration hooks: "jbox" runs jbox_register_editor, jbox_register_gui and jbox_register_drag
// in this order, "juibogus" jbogus_register_editor, "jpatcher" jpatcher_register_assist.
void jbox_register_editor(vorlclass *c);
void jbogus_register_editor(vorlclass *c);
void jpatcher_register_assist(vorlclass *c);

// The name of the box's help in the class namespace, and the name to show for it; both empty when the
// box has none. Each buffer holds size bytes.
void jbox_get_helpname_for_namespace(t_jbox *box, symbol *name_space, char *name, char *display, long size);
// "help": opens the help of the box's object (or of the box) by its help name in the patcher's class
// namespace, through the help subsystem.
void jbox_help(t_jbox *box);
// "reference": opens the reference page of the object's (or box's) class in the "box" namespace; a
// placeholder or a class without a name reports "no reference for %s" with its reference file name.
void jbox_reference(t_jbox *box);
// Asking for a box's query does nothing.
void jbox_openquery(t_jbox *box);
// No help browser here: nothing opens, and the answer is -1.
long openhelp(const char *name, ...);

// The value of "droprole": in a locked view (the view of a drop in progress, else the patcher) the
// object's "droprole_locked"; unlocked, "box" and then the object's "droprole_unlocked".
long jbox_attrgetdroprole(t_jbox *box, void *attr, long *ac, atom **av);

// The placeholder's "paint": a grey frame filled with diagonal lines, and its missing class's name in
// parentheses at the largest size from 24 down to 10 that fits, or no text when none fits.
void juibogus_paint(t_jbox *box, object *view);

}  // extern "C"

namespace vorl::views {

// The size the placeholder draws its "(name)" at in a box of that size, or 0 when even 10 does not fit.
double placeholder_text_size(const char *text, double width, double height);

}  // namespace vorl::views
