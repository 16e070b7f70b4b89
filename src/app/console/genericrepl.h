// genericrepl.h: the dispatcher of typed command lines, class "genericrepl" (one instance, bound to
// "##genericrepl##"). A line's first word names a target: a command-line target, a named box of the
// patcher ("::name" paths) or any object bound to the word; the rest of the line becomes a message to
// it, or asks it for a value that goes to a receiver. Main thread.
#pragma once

#include "vorl/atom.h"

typedef struct _hashtab _hashtab;

// Registers the class and makes the dispatcher (once); the dispatcher.
object *genericrepl_initclass();

// The names under which objects made themselves targets of every command line, held by
// "##repler_globaltargets##" (made on first use; the table does not own its objects).
_hashtab *repl_globaltargets();

// Dispatches one line. patcher: the patcher "::" paths look in (or null); commandline: the command-line
// box whose "target" resolves names (or null: the global targets); receiver: where a queried value goes
// (or null); messagename: the selector a path or a query supplies (or null).
void genericrepl_exec(object *x, object *patcher, object *commandline, const char *text, object *receiver,
                      symbol *messagename, object *extra);

// Sends, or queries and answers, as the line's rest asks: see genericrepl.cpp.
void genericrepl_sendreplmessage(object *target, object *patcher, object *commandline, const char *text,
                                 symbol *messagename, long ac, atom *av, object *receiver, object *extra);

// The box of the patcher a "::name[::message]" path names, and the message after a second "::" (null when
// there is none). Null when the patcher has no such box.
object *genericrepl_targetfrompath(object *patcher, const char *name, symbol **messagename);
