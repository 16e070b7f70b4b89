// userhistory.h: the history of what the user typed, per class of entry ("newobj" for the first words of
// object boxes): the texts most recent first, each with a number that grows with every entry, which
// the completion of the object box ranks by; kept across runs in "userhistory.vorlpref" in the
// preferences folder. Main thread only.
#pragma once

#include "vorl/object.h"

typedef struct _atomarray _atomarray;
typedef struct _linklist _linklist;

// One entry, an object of the class "historyentry" ("nobox").
struct t_historyentry {
    object ob;
    symbol *text;
    symbol *kind;
    symbol *othertext;  // the empty symbol when there is none
    long date;          // the class's counter when it was entered: higher is more recent
};

// Makes the tables and the entry class; the first call of the run reads the file. Each operation calls it.
void userhistory_init();
// Enters the text for the class: an entry of the same text goes, the new one stands first. A class keeps
// at most 1,000 entries, the oldest going first.
void userhistory_add(symbol *history_class, symbol *text, symbol *kind, symbol *othertext);
// The class's entries whose text holds the given text (case counts), most recent first: count gets their
// number and entries a new block of copies (the caller frees it). With none, count is 0 and no block is
// made; a class without entries leaves count as it was.
void userhistory_search(symbol *history_class, const char *text, long *count, t_historyentry **entries);
// Writes the file (nothing when no class has entries, or no preferences folder can be had); reads it.
void userhistory_save();
void userhistory_restore();
// Forgets the history of this run; the next operation reads the file again. Shut-down calls it after the
// save.
void userhistory_free();

// The helpers: a new entry; an entry appended to a class's array in the file's form; the entry moved
// to the front of the list; whether an entry has the query's text; whether its text holds the text.
t_historyentry *historyentry_new();
void historyentry_appendtodictionary(t_historyentry *entry, _atomarray *array);
void userhistory_movetofront(_linklist *list, symbol *history_class, symbol *text, symbol *kind, symbol *othertext);
long userhistory_searchforentry(t_historyentry *entry, t_historyentry *query);
long userhistory_searchtext(t_historyentry *entry, const char *text);
