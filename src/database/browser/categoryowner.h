// categoryowner.h: what the file browser's category owners share below the views: the table of the
// browse commands' creators, the browse command each class namespace last showed, the key of an owner
// (and of its recent drags), and the collection tester with its membership test, through which owners
// that group files by collection and package find the groups of a record. Main thread only.
#pragma once

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "vorl/object.h"
#include "vorl/symbol.h"

typedef struct _dictionary _dictionary;

// Makes the owner of a browse command for a class namespace.
using categoryowner_creator = object *(*)(symbol *command, symbol *classnamespace);

// Enters the creator of a browse command; a later registration of the command replaces the earlier.
void categoryowner_registercreator(symbol *command, categoryowner_creator creator);
// The creator of the command, or null.
categoryowner_creator categoryowner_getcreator(symbol *command);
// A new owner for the command and namespace, or null when the command has no creator.
object *categoryowner_create(symbol *command, symbol *classnamespace);

// The browse command last shown for the namespace ("box" starts at "browser_patcherlist"), or null.
symbol *categoryowner_getlastcommand(symbol *classnamespace);
void categoryowner_setlastcommand(symbol *classnamespace, symbol *command);

// "command_namespace", cut at 255 characters.
symbol *categoryowner_hash(symbol *command, symbol *classnamespace);

// The collection tester: each collection of the user's and the packages' folders, in order, with the
// dictionary whose keys are the file names it holds (owned by the table).
struct categoryowner_collectiontest {
    symbol *name;
    _dictionary *test;
};
using categoryowner_collectiontable = std::vector<categoryowner_collectiontest>;

// A table made from the collections as they are now; the caller frees it with the next function.
categoryowner_collectiontable categoryowner_makecollectiontable();
void categoryowner_freecollectiontable(categoryowner_collectiontable &table);
// The run's table, made on the first call; collections made later are not in it.
const categoryowner_collectiontable &categoryowner_setupcollections();

// What the membership test of one record works on: the groups found so far, the record's file name,
// the labels of the groups (null when not wanted), its package's name (may be empty) and the names
// already added.
struct categoryowner_memberrecord {
    std::vector<symbol *> *groups;
    symbol *filename;
    std::vector<std::string> *labels;
    symbol *package;
    std::unordered_set<symbol *> *seen;
};

// One entry of the table: the collection when it holds the file, else the record's package; each
// group once.
void categoryowner_membertest_cb(const categoryowner_collectiontest &entry, categoryowner_memberrecord &record);
// The test run over every entry of the table, in order.
void categoryowner_membertest(const categoryowner_collectiontable &table, categoryowner_memberrecord &record);

// The statements' pieces shared by the owners. A literal's text for inside single quotes: its single
// quotes doubled, so that a name ("o'k") stays a value and never changes the statement.
std::string categoryowner_sqlliteral(const char *text);
// The text of a LIKE pattern matching the text itself (its "%", "_" and "\" escaped for ESCAPE '\',
// single quotes doubled).
std::string categoryowner_likeliteral(const char *text);
// The condition of a name search on the column, with a blank before it: none for an empty text; names
// that begin with it or hold it anywhere; with shortafterdot, a text shorter than three characters
// holds it only right after a dot.
std::string categoryowner_textcondition(const char *column, const char *text, bool shortafterdot);
