// jpatcher_find.h: finding boxes by text in a patcher tree: by the class name of a box's object, by
// the box's text or by its scripting name, counting the hits inside each subpatcher.
#pragma once

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"


enum : long {
    JPATCHER_FIND_CLASSNAME = 0x1,       // the class name of the box's object
    JPATCHER_FIND_TEXT = 0x2,            // the box's text
    JPATCHER_FIND_VARNAME = 0x4,         // the box's scripting name
    JPATCHER_FIND_CASESENSITIVE = 0x10000,
    JPATCHER_FIND_WHOLETEXT = 0x20000    // the whole candidate equals the pattern (else contains it)
};

// A subpatcher in which boxes were found, and how many.
struct jpatcher_find_patcher {
    _jpatcher *patcher;
    long count;
};

// What one search collects: the boxes found directly in the searched patcher, and the subpatchers
// with hits in the order of their first hit.
struct jpatcher_find_record {
    _jpatcher *patcher;
    long flags;
    std::string pattern;  // lower-cased unless the search is case-sensitive
    std::vector<t_jbox *> boxes;
    std::vector<jpatcher_find_patcher> subpatchers;
    vorlclass *lastclass = nullptr;  // the class of the last box whose class name was compared
    bool lastclassmatches = false;   // and whether that name matched
};

// The matching step for one box: the kinds the flags enable are tried in the order class name, text,
// scripting name, and the first that matches records the box once. Always 0, so the walk goes on.
long jpatcher_find_cb(jpatcher_find_record *record, t_jbox *box);

// One subpatcher's result: its origin id and its number of hits.
struct jpatcher_find_result {
    symbol *originid;
    long count;
};

// Finds the boxes of the patcher's tree (boxes with objects, subpatchers included) that match the
// text as the flags ask. *ids gets the box ids of the hits in the patcher itself (symbol atoms) and
// *patchers one result per subpatcher with hits; both arrays are freed by the caller with
// sysmem_freeptr and are null when empty. An empty text finds nothing. 0, or -1 for a missing
// argument.
long jpatcher_find(_jpatcher *p, symbol *text, long flags, long *count, atom **ids, long *patchercount,
                   jpatcher_find_result **patchers);
