// undoable_command.h: the pieces of a patcher's edit history. An invocation is one stored method call;
// an undoable command is one named step of the history, the calls that do it again and the calls that
// take it back. Invocations own the objects (monikers, box and cord dictionaries) their atoms hold.
#pragma once

#include <cstdint>
#include <string>

#include "vorl/linklist.h"
#include "vorl/object.h"

struct _invocation {
    object ob;
    object *target;
    symbol *selector;
    int64_t argc;
    atom *argv;  // owned, with the objects it holds
};

namespace vorl::patcher {
struct InvocationKeys;
}

struct _undoable_command {
    object ob;
    char *name;  // owned; the empty text when none was given
    int64_t serialnumber;  // 0 until filed
    _linklist *dolist;     // in recording order
    _linklist *undolist;   // newest first
    vorl::patcher::InvocationKeys *dokeys;    // made while recording with keys; dropped at the end
    vorl::patcher::InvocationKeys *undokeys;
    symbol *category;  // the empty symbol unless an edit family marks the command
    std::string *logtext;  // owned: the command's JSON text in the crash-recovery log, made when the log
                           // first holds it; null until then and again whenever the command changes
};

// Registers "invocation" and "undoable_command" in "nobox", once.
void invocation_initclass();

// Takes over the atoms as they are (and the objects in them); a null selector makes an invocation that
// does nothing.
_invocation *invocation_new(object *target, symbol *selector, long argc, const atom *argv);
void invocation_free(_invocation *x);
// A new invocation with the same target and selector and a deep copy of the atoms.
_invocation *invocation_clone(_invocation *x);
// Sends the selector with the atoms to the target; nothing without either.
void invocation_invoke(_invocation *x);

_undoable_command *undoable_command_new(const char *name);
void undoable_command_free(_undoable_command *x);
void undoable_command_setname(_undoable_command *x, const char *name);
// Forgets the command's log text: its name, serial number or lists changed.
void undoable_command_changed(_undoable_command *x);
// Sends "invoke" to every invocation of the list, from its front.
void undoable_command_invokelist(_linklist *list);
// Drops the key tables once the command is recorded.
void undoable_command_dropkeys(_undoable_command *x);

// Which list an invocation is recorded into, and the merging flags: with UNDOABLE_REPLACE a found
// earlier invocation always takes the new call, with UNDOABLE_REPLACE_IN_DO only in the do list, so
// that a run of changes to one thing leaves its last state in the do list and its first in the undo list.
enum undoable_list { UNDOABLE_DOLIST = 0, UNDOABLE_UNDOLIST = 1 };
enum { UNDOABLE_REPLACE_IN_DO = 1, UNDOABLE_REPLACE = 2 };
using invocation_match_fn = long (*)(_invocation *earlier, _invocation *added);
using invocation_key_fn = void *(*)(_invocation *x);

// Records the invocation (taking it over) into the list, merged with an earlier one that the match
// function accepts; the key function, when given, finds that one by a table look-up instead of a
// search. Without a match function the invocation is simply added.
void undoable_command_add_invocation(_undoable_command *x, undoable_list list, long flags, _invocation *added,
                                     invocation_match_fn match, invocation_key_fn key);
