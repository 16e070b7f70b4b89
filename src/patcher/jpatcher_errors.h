// jpatcher_errors.h: obtrusive errors, the errors a patcher keeps and shows in its window's message
// bar beside posting them, each with an optional link, owner and "do not show again" key.
#pragma once

#include "patcher/jpatcher.h"

// Adds an error to the patcher's list unless one with the same text is there already. The object
// is referred to, not owned; null texts and symbols are left out of the record.
void jpatcher_error_obtrusive_owner(_jpatcher *p, object *x, const char *message, object *owner, long param,
                                    const char *linktext, const char *hyperlink, symbol *dontshowid);
// Posts the message as an error of the object (of the patcher without one) and adds it as above.
void jpatcher_error_obtrusive(_jpatcher *p, object *x, const char *message, const char *linktext,
                              const char *hyperlink, symbol *dontshowid);
// The number of errors the patcher keeps (0 for a null patcher or none).
long jpatcher_obtrusiveerror_count(_jpatcher *p);
// One error's fields into the non-null out pointers: the object and owner only while they are valid
// objects; the texts point into the record. 0, or -1 for a null patcher or no such index.
long jpatcher_get_obtrusiveerror(_jpatcher *p, long index, object **x, const char **message, object **owner,
                                 long *param, const char **linktext, const char **hyperlink, symbol **dontshowid);
