// undomanager.h: one patcher controller's edit history: the undo and redo stacks of commands, the
// serial numbers that tell whether the patcher differs from its saved state, the dictionary form of
// the history and the crash-recovery log that keeps the unsaved part of it on disk.
#pragma once

#include <cstdint>
#include <string>

#include "vorl/linklist.h"
#include "vorl/qelem.h"

struct _dictionary;
struct _jpatchercontroller;
struct _undoable_command;

struct _undomanager {
    object ob;
    _jpatchercontroller *owner;
    _linklist *undostack;  // newest first
    _linklist *redostack;  // next to redo first
    int64_t serialcounter;  // the last serial number given out
    int64_t baseserial;     // the serial number of the state with an empty undo stack
    _undoable_command *replaying;
    qelem *logqelem;
    uint8_t undoing;
    uint8_t redoing;
    char restoring;
};

// Registers "undomanager", "invocation" and "undoable_command" in "nobox", once.
void undomanager_initclass();

_undomanager *undomanager_new(_jpatchercontroller *owner);

// Gives the finished command the next serial number, puts it on the undo stack (taking it over) and
// forgets the redo stack. Nothing when either is missing.
void undomanager_pushundoablecommand(_undomanager *x, _undoable_command *command);
// The front command's lists replayed; 0, or -1 when the stack to take from is empty.
long undomanager_undo(_undomanager *x);
long undomanager_redo(_undomanager *x);
// Undoes until the front command is the saved state, then forgets the redo stack.
void undomanager_revertchanges(_undomanager *x);
int64_t undomanager_topserialnumber(_undomanager *x);
// Takes the front command off the undo stack (to be recorded into again); null when it is empty.
_undoable_command *undomanager_popundo(_undomanager *x);

// The dictionary form under "undo": the whole history, or only the commands between the saved and the
// current state. 0, or -1 when there is nothing to write.
long undomanager_appendtodictionary(_undomanager *x, _dictionary *d, long whole);
// The crash-recovery log's text: the JSON writer's text of the dictionary holding the unsaved form, made
// from each command's text kept since the log first held it. 0, or -1 when there is nothing to write;
// the text is empty when the writer failed.
long undomanager_logtext(_undomanager *x, std::string &text);
// Replaces both stacks from the "undo" entry; -1 (stacks untouched) when it is missing.
long undomanager_fromdictionary(_undomanager *x, _dictionary *d);
// The same from the form itself, the value of such an entry.
void undomanager_fromform(_undomanager *x, _dictionary *form);
// Whether the dictionary holds the form under "undo".
bool undomanager_holdsform(_dictionary *d);

// Sets the log qelem unless the log is not kept for this patcher.
void undomanager_schedulelogupdate(_undomanager *x);
// The log qelem's work: rewrites the log with the unsaved commands, or deletes it when there are none.
void undomanager_doupdatelogfile(_undomanager *x);
// After a crash: reloads the history from the log and replays the unsaved edits on the saved state.
void undomanager_loadfromlogfile(_undomanager *x);
