/* command.h: named commands of a class: a function that performs each and, optionally, one that says
   whether it is enabled now, so that callers can query and run the commands of any object by name.
   Implemented by the kernel layer. */
#ifndef VORL_COMMAND_H
#define VORL_COMMAND_H

#include "vorl/object.h"

VORL_BEGIN_C

/* A command: (object, message, count, atoms, result atom) -> answer. An enabler: (object, message) ->
   non-zero when the command is enabled. */
typedef long (*command_method)(void *x, symbol *message, long ac, atom *av, atom *result);
typedef long (*command_enabler_method)(void *x, symbol *message);

/* Flag of class_addcommand_flags: the command is not also made a method of the class. */
enum { COMMAND_FLAG_NO_METHOD = 0x1 };

/* Registers the command under the message name; unless flag 1 is given, the class also answers the
   message (with the handler, or else the command) with arguments of type AT_VARARGS_RESULT. 0. */
long class_addcommand_flags(vorlclass *c, method cmd, method enabler, method handler, const char *message, long flags);
long class_addcommand(vorlclass *c, method cmd, method enabler, method handler, const char *message);
/* The command or enabler of the object's class: 0, or -1 when there is none. */
long object_getcommand(void *x, symbol *message, method *cmd);
long object_getenabler(void *x, symbol *message, method *enabler);
/* Runs the command: its answer, 0 when there is none. */
long object_handlecommand(void *x, symbol *message, long ac, atom *av, atom *result);
/* Asks the enabler: its answer, 0 when there is none. */
long object_commandenabled(void *x, symbol *message);

VORL_END_C

#endif
