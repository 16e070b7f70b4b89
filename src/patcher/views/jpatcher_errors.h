// jpatcher_errors.h: obtrusive errors, the errors a patcher keeps and shows in its window's message
// bar beside posting them, each with an optional link, owner and "do not show again" key.
#pragma once

#include "patcher/model/jpatcher.h"

struct _dictionary;

// Adds an error unless one with the same text is there already. It goes to the patcher whose
// visible window (its own or an enclosing patcher's) will show it, and that window comes forward
// unless keepback is set and the window is the patcher's own; without such a window the error stays
// with the patcher. The object and owner are referred to, not owned; null texts and symbols are left
// out of the record. The views hear "obtrusiveerror".
void jpatcher_error_obtrusive_owner_options(_jpatcher *p, object *x, const char *message, object *owner, long param,
                                            const char *linktext, const char *hyperlink, symbol *dontshowid,
                                            long keepback);
// The same, bringing the window forward.
void jpatcher_error_obtrusive_owner(_jpatcher *p, object *x, const char *message, object *owner, long param,
                                    const char *linktext, const char *hyperlink, symbol *dontshowid);
// Posts the message as an error of the object (of the patcher without one) and adds it as above.
void jpatcher_error_obtrusive(_jpatcher *p, object *x, const char *message, const char *linktext,
                              const char *hyperlink, symbol *dontshowid);
// Removes the error at the index: its owner, while a valid object, hears "errordismissed" with the
// error's param; the views hear "obtrusiveerror". No such index: nothing.
void jpatcher_clear_obtrusiveerror(_jpatcher *p, long index);
// Removes the first error with that key; 0, or -1 when there is none.
long jpatcher_clear_obtrusiveerror_matching_dontshowid(_jpatcher *p, symbol *dontshowid);
// Removes every error, first to last, as the patcher does when it is freed.
void jpatcher_clear_obtrusiveerrors(_jpatcher *p);
// The number of errors the patcher keeps (0 for a null patcher or none).
long jpatcher_obtrusiveerror_count(_jpatcher *p);
// One error's fields into the non-null out pointers: the object and owner only while they are valid
// objects; the texts point into the record. 0, or -1 for a null patcher or no such index.
long jpatcher_get_obtrusiveerror(_jpatcher *p, long index, object **x, const char **message, object **owner,
                                 long *param, const char **linktext, const char **hyperlink, symbol **dontshowid);
// A link of the message bar clicked: "vorl:savesingletonspref" sends the global object "vorl" that
// message. Only the messages the application's own errors link to are sent, without arguments; any other
// link is left to the caller.
void jpatcher_obtrusiveerror_linkclicked(void *, void *, const char *link);
// Search tests over error records: the same text, the same key.
long jpatcher_match_msg_obstrusive_cb(_dictionary *error, const char *message);
long jpatcher_match_dontshowid_obstrusive_cb(_dictionary *error, symbol *dontshowid);
// The messages "error" (the atoms as text), "errorhideable" (the last atom is the key) and
// "errorwithlink" (the last atom is the link text): on the main thread, the text is posted as an
// error of the patcher and added. The last two do nothing without atoms.
void jpatcher_error(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_error_hideable(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_error_with_link(_jpatcher *p, symbol *s, long argc, atom *argv);
void jpatcher_errors_addmethods(vorlclass *c);
