// patcherview_find.h: a patcher view as the find master of its window's find bar: the search of its
// patcher's boxes (coalesced through the view's find queue element), the result labels, stepping
// through and selecting the results, and the menu of subpatchers with results, which opens one of them
// and repeats the search there.
#pragma once

#include <string>

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"

namespace vorl::views {

// The function of the view's find queue element: searches the patcher for the find bar's text and
// fills the results and both labels. Nothing in a locked view, whose find master searches.
void patcherview_findqfn(_patcherview *x);
// Frees the results of the last search and zeroes both counts.
void patcherview_dropfindresults(_patcherview *x);
// Opens the find bar of the root view's frame with this view's find master (the view itself, or the
// "findmaster" of a locked view, which must answer "showfind"); nothing without a frame.
void patcherview_find(_patcherview *x);
// A view that becomes active takes over the find bar of its window when the bar is open, and searches.
void patcherview_find_activated(_patcherview *x);
// The find bar follows the lock: a locked view hands it to its find master (shown when it was open
// while locked and there is a master), an unlocked one takes it back (shown when it was open).
void patcherview_find_lockchanged(_patcherview *x);

// One line of the subpatcher menu: the description, cut to at most 511 bytes on a character boundary,
// then " (N match)" or " (N matches)".
std::string patcherview_findmenuline(const char *description, long long count);
// The text with its first "%ld" or "%lld" replaced by the number and each "%%" by "%"; any other
// conversion is kept as it stands, so a translated text can never read arguments that are not there.
std::string patcherview_fillcount(const char *text, long long count);

// Registers the find bar's messages with the class "patcherview".
void declare_patcherview_find_messages(vorlclass *c);

}  // namespace vorl::views
