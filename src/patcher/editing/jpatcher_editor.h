// jpatcher_editor.h: the patcher's editor-side messages and attributes, which the editor adds to the
// class "jpatcher" through its registration hook, and the helpers the application calls around patchers
// shown in boxes.
#pragma once

#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/jgraphics.h"
#include "vorl/outlet.h"

struct _dictionary;

// The registration hook of the class "jpatcher": the transforms into a bpatcher and an embedded
// subpatcher, the tool-bar changes, "dirty", "toolbarid", the box's context menu, "objectname",
// "selectbox", "window", "select", progress relayed to the views and the span of boxes.
void jpatcher_register_editor(vorlclass *c);

// "toolbarid": a new id is stored; an empty id, or one naming a registered tool bar whose flags have bit
// 0 clear, turns "statusbarvisible" 2 into 0. The views hear "toolbarid". -1 without an argument.
long jpatcher_attrsettoolbarid(_jpatcher *p, void *attr, long argc, atom *argv);

// "objectname name": the scripting name of the box made last.
void jpatcher_objectname(_jpatcher *p, symbol *s, long argc, atom *argv);
// "selectbox box [start end]": the first view starts typing into the box with that range selected (all
// of the text without one); without a view the box waits for the first one (the range is not kept).
void jpatcher_selectbox(_jpatcher *p, symbol *s, long argc, atom *argv);
// "window word ...": the old window settings (table of cases in the source).
void jpatcher_window(_jpatcher *p, symbol *s, long argc, atom *argv);
// "select": later, the view of the active window is sent "select" when it shows this patcher.
void jpatcher_select(_jpatcher *p);
void jpatcher_doselect(_jpatcher *p);
namespace vorl::patcher {
// Sets the function that answers the outlet "window getsize" replies through (the left outlet of the
// thispatcher whose message runs); the one set before.
using WindowOutlet = outlet *(*)();
WindowOutlet set_window_outlet(WindowOutlet outlet);
}  // namespace vorl::patcher

// The context menu of the box showing the patcher, asked twice by the box: with *item 0 for the labels
// (written into items, *item set to their count), then with the chosen item's number (from 1).
void jpatcher_contextmenu(_jpatcher *p, long *item, symbol **items);

// The transforms of the box showing the patcher: into a bpatcher (named after a file's patcher, else
// embedding its contents) and, for a patcher from a file, into an embedded subpatcher.
long jpatcher_transform_tobpatcher(_jpatcher *p, symbol *s, _dictionary **out);
long jpatcher_transform_tosubpatcher(_jpatcher *p, symbol *s, _dictionary **out);
void jpatcher_transform_tosubpatcher_enable(_jpatcher *p, symbol *s, char *enabled);

// The background colour of a patcher shown inside its box: left alone unless the box shows the view;
// then by the box's "bgmode": 1 keeps it, 2 takes the box's "bgcolor", anything else makes it
// transparent (keeping red, green and blue).
void jpatcher_bgcolor_override(_jpatcher *p, t_jrgba *colour);
