// jpatcher_paste.h: a patcher's contents made from dictionaries, older text and messages: reading a whole
// patcher dictionary, pasting the boxes and cords of one, and making single boxes and cords.
#pragma once

#include "patcher/model/jpatcher.h"

// Reading resets the patcher and builds it from a document or patcher dictionary; pasting adds the boxes
// and cords of one to the patcher as it is; pasting from a patcher copies another patcher's boxes and
// cords.
long jpatcher_fromdictionary(_jpatcher *p, _dictionary *d);
long jpatcher_pastefromdictionary(_jpatcher *p, _dictionary *d);
long jpatcher_pastefrompatcher(_jpatcher *p, _jpatcher *source);
// Makes one cord from {"patchline": ...}; the result atom, when given, receives it. 0.
long jpatcher_newpatchline(_jpatcher *p, symbol *s, long argc, atom *argv, atom *rv);
// Makes one box from a box dictionary (alone or under "box") or from a message to the patcher; the
// result atom, when given, receives the box. 0, or -1 when nothing could be made.
long jpatcher_newobject(_jpatcher *p, symbol *s, long argc, atom *argv, atom *rv);
// The placeholder of a box whose class could not be made: class "juibogus" from a copy of the box
// dictionary with "realclass" (the missing class) and "#P", with the inlets and outlets the box recorded;
// the error "<class>: no such object" is posted.
t_jbox *jpatcher_makejuibogus(_jpatcher *p, symbol *class_name, _dictionary *box);
// Shifts a new box by the patcher's paste offset.
void jpatcher_offsetobject(_jpatcher *p, t_jbox *box);
// A new box becomes the patcher's last made box, joins the new-object log when one is kept (once), and
// is hidden while the hide-new-boxes switch is on.
void jpatcher_recordnewbox(_jpatcher *p, t_jbox *box);
// Evaluates a message buffer of the older text form into the patcher, with "patcher" and "#P" (and,
// when the flag is set, "#PO") naming it meanwhile. 0, or -1 without a patcher or buffer.
long jpatcher_pastefrombinbuf(_jpatcher *p, binbuf *b, long flag);
