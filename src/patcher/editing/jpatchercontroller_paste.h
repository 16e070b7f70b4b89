// jpatchercontroller_paste.h: the controller's clipboard edits: copy, cut, paste (of a patcher
// dictionary or the older text form, at the paste position or at a point), duplicate, replace and
// paste-replace, and pastes of patcher files. Pasted boxes go through the creation path, so they are
// undoable, selected, offset and loaded like any new box.
#pragma once

#include "vorl/binbuf.h"
#include "vorl/object.h"

struct _dictionary;

// The creation flags the clipboard edits pass (patcher/editing/jpatchercontroller_newobjects.h).
enum : long {
    PASTE_FLAGS = 0x1053,     // front, scroll, select, place in view, from another patcher
    PASTE_AT_FLAGS = 0x1017,  // front, scroll, offset to the point, select, from another patcher
};

// The copy dictionary of the boxes: "boxes", the cords between them, their box groups in the first
// view, "appversion" and "classnamespace". 0 with a new dictionary (the caller's), -1 without boxes.
long jpatchercontroller_copytodictionary(object *controller, long count, atom *boxes, _dictionary **out);
// "copy" and "copycompressed" (boxes): the copy dictionary on the clipboard; the next paste lands 15
// right and below. Nothing is recorded. 0, or -1 without boxes.
long jpatchercontroller_copyboxes_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_copyboxes(object *controller, long count, atom *boxes, long compressed);
// "cut" (boxes): copies, then removes them as one edit; the next paste puts them back where they were.
long jpatchercontroller_cutboxes_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_cutboxes(object *controller, long count, atom *boxes);
// "paste" (optional creation flags): pastes what the clipboard holds as one edit; each paste lands 15
// further right and below. jpatchercontroller_paste uses PASTE_FLAGS; pasteat puts the boxes' corner
// at the point.
long jpatchercontroller_paste_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_paste(object *controller);
long jpatchercontroller_pasteat(object *controller, double x, double y);
long jpatchercontroller_pastedictobjat(object *controller, _dictionary *d, double x, double y);
// Pastes a patcher dictionary (a "group" entry is pasted instead and its boxes grouped), or older text
// (only when every message goes to "#N", "#P" or "#X"), at the paste position unless the offset is
// disabled. 0, or -1 when nothing was pasted.
long jpatchercontroller_pastefromdictionary(object *controller, _dictionary *d, long flags);
long jpatchercontroller_pastefrombinbuf(object *controller, binbuf *b, long wrapped, long flags);
// Records the creation of the box groups the paste made, so redo makes them again.
void jpatchercontroller_processnewgroups(object *controller);
// "disableoffset": sets whether pastes leave the patcher's paste offset point alone; the old value.
long jpatchercontroller_disableoffset(object *controller, long value);
// "duplicate" (boxes): a copy pasted 15 right and below, the clipboard untouched; with one box, Shift
// held and "patchingmechanics" on, connected to the selection.
long jpatchercontroller_duplicateboxes_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_duplicateboxes(object *controller, long count, atom *boxes);
// "replace" (optional flags, dictionary, boxes): the dictionary's box takes the place of each box,
// recorded so that undo brings the boxes back with their cords and groups. The caller opens the
// transaction. "pastereplace" (boxes) replaces them by the clipboard's box as one edit.
long jpatchercontroller_replaceboxes_imp(object *controller, symbol *s, long argc, atom *argv);
long jpatchercontroller_replaceboxes(object *controller, _dictionary *d, long count, atom *boxes, long flags);
long jpatchercontroller_pastereplaceboxes_imp(object *controller, symbol *s, long argc, atom *argv);

// "reverttosaved": as one edit, cuts every box and pastes the patcher's saved file back with its boxes
// where the file has them. A patcher whose file is gone reports "revert: %s is no longer present" and
// changes nothing.
void jpatchercontroller_reverttosaved(object *controller);

// Adds the messages above to the controller class.
void jpatchercontroller_addclipboardedits(vorlclass *c);
