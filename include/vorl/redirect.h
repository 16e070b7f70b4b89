/* redirect.h: capturing what the process writes to its standard output or standard error for a short
   while (the loading of a plug-in's code, say) in a temporary file, and then throwing it away, taking
   it as text or posting it to the console line by line. Anything any thread writes to the stream
   meanwhile lands in the capture.
   Implemented by the kernel layer. */
#ifndef VORL_REDIRECT_H
#define VORL_REDIRECT_H

#include "vorl/base.h"

VORL_BEGIN_C

typedef struct redirect_record redirect_record;

/* Starts capturing standard output (which 0) or standard error (any other value). The record, or null
   after a failure, which is logged. */
redirect_record *redirect_open(long which);
/* Stops capturing and frees the record. With a handle pointer, what was written comes back as a new
   handle with a terminating zero byte (null when it could not be read). A null record is reported as a
   bug. */
void redirect_close(redirect_record *record, char ***handle);
/* Stops capturing and posts each non-empty written line, carriage returns removed, for the object:
   kind 0 as an error (after a blank), 1 as a warning, any other kind as a normal line. */
void redirect_close_and_post(redirect_record *record, object *x, long kind);

VORL_END_C

#endif
