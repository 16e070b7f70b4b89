// searchentry.h: the search field box "searchentry": one line of text in a toolkit text editor that
// each view of the box gets; every change of the text by the user is told to the objects attached to
// the box as "searchtext" with the text (a symbol) as data; "set" replaces the text without telling.
// Its looks ("emptytext", "indent", "deboss", "has_history_popup") and the kind of search it serves
// ("searchtype") are attributes. Main thread only.
#pragma once

#include "vorl/base.h"

// Registers the box class "searchentry" in "box"; once.
void searchentry_initclass();
