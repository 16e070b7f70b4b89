// jpatcher_messages.h: the patcher's messages that lock and unlock editing, make abstractions editable,
// move and size boxes together, and turn the old form's box arguments into a box dictionary; the old
// form's own messages; the messages about the patcher's name and identity and the small questions
// asked of it; and the messages about its windows, files and editing.
#pragma once

#include "patcher/jpatcher.h"

struct outlet;

// "noedit": sets the edit lock of the patcher and of every subpatcher below it.
void jpatcher_noedit(_jpatcher *p);
// "allowedit": with the unlock word, clears the edit lock of the patcher and every subpatcher below it;
// any other word does nothing.
void jpatcher_allowedit(_jpatcher *p, symbol *word);
// The unlock word of "allowedit": a setting, "kindly" unless the environment variable
// VORL_ALLOWEDIT_WORD names another when it is first asked for, or set_unlock_word changed it.
namespace vorl::patcher {
symbol *unlock_word();
void set_unlock_word(symbol *word);
}  // namespace vorl::patcher
// "allowmod": marks the nearest patcher loaded from a file, from this one outwards, and its embedded
// subpatchers editable in place.
void jpatcher_allowmod(_jpatcher *p);
// "moveboxes" and "sizeboxes" rectangle-name dx dy box...: move (or size) each named box's rectangle of
// that name; moving the patching rectangles moves the cords' midpoints with the boxes. Fewer than four
// arguments: -1. Moving answers what setting the last rectangle answered; sizing answers 0.
long jpatcher_moveboxes(_jpatcher *p, symbol *s, long argc, atom *argv);
long jpatcher_sizeboxes(_jpatcher *p, symbol *s, long argc, atom *argv);
// "snaptogrid_notify": announces "snaptogrid" to the views.
void jpatcher_snaptogrid_notify(_jpatcher *p);

// The font of an old-form box: with no font recorded for the patcher the name is the font table's for
// the box's font number, and that number is the answer; otherwise the size (when asked) is the table's
// for the recorded size code, the name the recorded one unless its number is 0 or -100 (then the
// table's, or the recorded name when the table's is empty), and the answer 0.
long jpatcher_getboxfont(_jpatcher *p, short number, double *size, symbol **name);
// Fills a box dictionary (which carries the patcher under "#P") from old-form box arguments: x, y,
// width, a font word (size code in the low 16 bits, font number above), then the box text. 0.
long jnewobj_stdargs(_dictionary *d, symbol *s, long argc, atom *argv);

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

// Name, title and identity.
void jpatcher_setname(_jpatcher *p, symbol *name);
void jpatcher_settitle(_jpatcher *p, symbol *title);
symbol *jpatcher_getname(_jpatcher *p);
void jpatcher_setclassnamespace(_jpatcher *p, symbol *name_space);
// Set or clear the abstraction mark of the patcher and of every subpatcher below it.
void jpatcher_setclass(_jpatcher *p);
void jpatcher_clearclass(_jpatcher *p);
// Writes the patcher file suffix with its terminator when the buffer holds both, else the empty text;
// nothing at all into a buffer of no bytes.
void jpatcher_extension(_jpatcher *p, char *buffer, long size);
// The size of the buffer a "helpname" message fills, as every box class's.
inline constexpr long JPATCHER_HELPNAME_SIZE = 256;

// Relations and small queries.
long jpatcher_getlocked(_jpatcher *p);
_jpatcher *jpatcher_getvnewobjparent(_jpatcher *p);
object *jpatcher_getassoc(_jpatcher *p);
void jpatcher_setassoc(_jpatcher *p, object *assoc);
long jpatcher_getcompiledflag(_jpatcher *p);
void jpatcher_setcompiledflag(_jpatcher *p, long flag);
long jpatcher_getfreed(_jpatcher *p);
// The scripting names of the patcher's boxes in a new array (freed with sysmem_freeptr); 0, -1 without
// outputs.
long jpatcher_getboxnames(_jpatcher *p, long *count, symbol ***names);
// The audio chain: the patcher's own, else its holding patcher's; none inside the poly or fft
// instance being made, none for an associated object that owns its chain, else the parent's.
object *jpatcher_getdspchain(_jpatcher *p);
// A new chain is told "refpatcher" with the patcher, the one it replaces "derefpatcher".
void jpatcher_setdspchain(_jpatcher *p, object *chain);
// The audio chain's "getcpuusage_forpatcher" answer for the patcher with the two arguments; null
// without a chain.
void *jpatcher_signal_getcpuusage(_jpatcher *p, void *a, void *b);
// The parameter hub of the patcher's tree, made when create is non-zero, through the provider that the
// parameter system installs; null without one.
object *jpatcher_gethub(_jpatcher *p, long create);
namespace vorl::patcher {
using HubProvider = object *(*)(_jpatcher *p, long create);
void set_hub_provider(HubProvider provider);
}  // namespace vorl::patcher
// The top patcher's project; showing it sends the project "vis".
object *jpatcher_getproject(_jpatcher *p);
void jpatcher_showproject(_jpatcher *p);
// The process-wide switch that keeps subpatchers hidden when the old form asks to show them.
long jpatcher_getdontshowsubpatcher();
void jpatcher_setdontshowsubpatcher(long on);
// The prototype of that name as the patcher's own defaults object overrides it, made by that object
// once ("createoverriddenprototype", with "#P" naming the patcher) and kept in the patcher's table
// "overriddenprototypes"; null without a defaults object.
object *jpatcher_getoverriddenprototype(_jpatcher *p, symbol *name);
// Only for a top patcher: every box object of the tree that answers "notifypreview" receives it.
void jpatcher_notifypreview(_jpatcher *p, void *data);
void jpatcher_identity_addmethods(vorlclass *c);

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
void set_path_outlet(ReplyOutlet outlet);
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
// Every box object (of the subpatchers too when deep) with an "enable" method receives "enable" on.
void jpatcher_setrock(_jpatcher *p, long on, long deep);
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

// The shown name as a symbol ("getmenuclassname"); the help name of the patcher, cut to
// JPATCHER_HELPNAME_SIZE bytes with its terminator ("helpname"); and "find" (jpatcher_find).
symbol *jpatcher_getmenuclassname(_jpatcher *p);
void jpatcher_helpname(_jpatcher *p, char *buffer);
void jpatcher_lookup_addmethods(vorlclass *c);
