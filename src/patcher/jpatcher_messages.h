// jpatcher_messages.h: the old form's own messages, the messages about the patcher's windows, files and
// editing, and those that name it and find its help; all registered with the patcher's other message
// groups by jpatcher_messages_addmethods.
#pragma once

#include "patcher/model/jpatcher.h"

struct outlet;

// The old form's messages to the patcher being read: "pop" (optionally showing it), "fasten" (a cord
// with midpoints), "lcolor", "hidden", "brgb", "brgba", "background", "noclick", "setbglock", "origin",
// "offset", "border" and "getlinecount".
void jpatcher_pop(_jpatcher *p, long show);
long jpatcher_fasten(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_lcolor(_jpatcher *p, long index);
void jpatcher_hidden(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_brgb(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_brgba(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_background(_jpatcher *p);
void jpatcher_noclick(_jpatcher *p);
void jpatcher_setbglock(_jpatcher *p, long locked);
void jpatcher_offset(_jpatcher *p, long x, long y);
void jpatcher_border(_jpatcher *p, long width);
long jpatcher_getlinecount(_jpatcher *p);
void jpatcher_oldform_addmethods(vorlclass *c);

// Windows, files and editing.
void jpatcher_setcoll(_jpatcher *p, object *collective);
// Takes the collective, optionally makes the window uncloseable and runs it, shows the patcher and
// locks its editing.
void jpatcher_frontcoll(_jpatcher *p, object *collective, long flag);
// Sends the folder of the patcher's top file (with a final separator) through the path outlet of the
// thispatcher whose message runs; nothing without one or without a file name.
void jpatcher_path(_jpatcher *p);
namespace vorl::patcher {
using ReplyOutlet = outlet *(*)();
// Sets the function that answers the outlet of the thispatcher whose message runs, and answers the one
// set before (null at first).
ReplyOutlet set_path_outlet(ReplyOutlet outlet);
}  // namespace vorl::patcher
void jpatcher_fullscreen(_jpatcher *p, long on);
void jpatcher_topmost(_jpatcher *p, long on);
void jpatcher_savewindow(_jpatcher *p, void *data);
// Load bangs again, then the hub goes back to its defaults.
void jpatcher_reinitialize(_jpatcher *p);
void jpatcher_grabfocus(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_mousedoubleclick(_jpatcher *p);
void jpatcher_editobject(_jpatcher *p);
// Scales the boxes' rectangles (fonts) by the factor, limited to 1 ... 10, over the previous factor.
void jpatcher_scale(_jpatcher *p, double factor);
void jpatcher_scalefonts(_jpatcher *p, double factor);
void jpatcher_dumpboxes(_jpatcher *p);
// Every box object (of the subpatchers too when deep) with an "enable" method receives "enable" on,
// through the step that sends it the value when it answers "enable".
void jpatcher_setrock(_jpatcher *p, long on, long deep);
long jpatcher_setenable_iterfun(void *value, object *x);
// Locks the views (or the stored state without views), except in the runtime, and sets the edit lock
// of the whole tree.
void jpatcher_lockdown(_jpatcher *p);
void jpatcher_updatepathids(_jpatcher *p);
// Opens the patcher's file (or its original file) as a new document; -1 without a file name.
long jpatcher_openoriginal(_jpatcher *p);
void jpatcher_openparent(_jpatcher *p);
void jpatcher_opentoppatcher(_jpatcher *p);
void jpatcher_releaseresources(_jpatcher *p);
void jpatcher_preparetofree(_jpatcher *p);
void jpatcher_window_addmethods(vorlclass *c);

// The size of the buffer a "helpname" message fills, as every box class's.
inline constexpr long JPATCHER_HELPNAME_SIZE = 256;
// The shown name as a symbol ("getmenuclassname"); the help name of the patcher, cut to
// JPATCHER_HELPNAME_SIZE bytes with its terminator ("helpname"); and "find" (jpatcher_find).
symbol *jpatcher_getmenuclassname(_jpatcher *p);
void jpatcher_helpname(_jpatcher *p, char *buffer);
void jpatcher_lookup_addmethods(vorlclass *c);

// The messages that arrange boxes and mark abstractions editable ("allowmod", "moveboxes", "sizeboxes",
// "snaptogrid_notify", "plq_geometry"), then those of the old form, of the patcher's identity and of its
// windows and files.
void jpatcher_messages_addmethods(vorlclass *c);
