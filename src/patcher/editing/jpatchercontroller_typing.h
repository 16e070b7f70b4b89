// jpatchercontroller_typing.h: typing into boxes as one undoable step. When typing begins the controller
// keeps, in two spare commands, what would put the box back as it was: its re-creation (should the
// entered text make another box of it) and its text and rectangles (should the box stay); entering
// the text then records whichever applies. "settext" is the plain text change of scripting.
#pragma once

#include "patcher/controller/undoable_command.h"
#include "vorl/jpatcher_api.h"

// Called by the box's text field at the first change of its text: the spare commands are made afresh.
void jpatchercontroller_beginentertext(object *controller, t_jbox *box);
// Called when editing ends; a null text leaves what the text field holds. Runs "entertext" inside an
// event context and answers its result.
long jpatchercontroller_entertext(object *controller, t_jbox *box, long fixwidth, const char *text);
// "entertext" (box, fix width, optional text as a symbol or "string" object): the box takes the text and
// is entered (made again from it), as one step named "typing" unless a transaction is open. -1 for fewer
// than two atoms or no such box.
long jpatchercontroller_entertext_imp(object *controller, symbol *s, long argc, atom *argv);
// "settext" (box, fix width, text, optional set-box-text flag): only the text changes (and, with the
// flag, the box's own text atoms); opens no transaction. -1 for fewer than three atoms or no such box.
long jpatchercontroller_settext_imp(object *controller, symbol *s, long argc, atom *argv);
// Records "entertext" (entering) or "settext" with the text the box's text field holds now into a list
// of the open command. -1 when the box or its text field is missing.
long jpatchercontroller_savetext(object *controller, undoable_list list, t_jbox *box, long entering, long setboxtext);

// Adds "entertext" and "settext" to the controller class.
void jpatchercontroller_addtypingedits(vorlclass *c);
