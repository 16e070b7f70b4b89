// vorldb_userdb.h: the user database, which keeps across rebuilds of the file database what the user
// decided: the tags given to files, the files added to the search path one by one, and the externals
// that passed the system's check. Only the copy of the application holding its lock writes it.
#pragma once

#include <atomic>
#include <initializer_list>
#include <string>

#include "database/sqlite/sqlite.h"
#include "vorl/base.h"
#include "vorl/database.h"
#include "vorl/systhread.h"

struct t_vorldb_tags;
typedef struct _atomarray _atomarray;

namespace vorl::database {

extern object *s_userdb;
extern std::atomic<bool> s_userdb_canwrite;
extern systhread_rwlock s_userdb_rwlock;

// Opens (on first use makes) the user database, its schema brought to the current version when this
// copy may write: the database object, or null. Closing flushes and frees it.
object *vorldb_userdb_open();
void vorldb_userdb_close();
// The user database under the read (0) or write side of its lock, or null with the side released.
object *userdb_getdb_start(char write);
void userdb_getdb_stop(char write);
// Runs one statement with its values bound, under the read side: the execute value, -1 without a
// database. A result given back is the caller's to free.
long userdb_query(t_db_result **result, const char *sql, std::initializer_list<db_value> values);

// What identifies a file's user tags.
struct usertag_key {
    std::string name;
    std::string filename;
    std::string path;
    std::string kind;
    std::string package;
    std::string project;  // empty when the file belongs to no project
};

// The tags the user gave the file, empty when none.
std::string vorldb_user_tags_get(const usertag_key &key);
// Writes the tag set as the file's tags into the file database, then (only when that succeeded) into the
// user database: the execute value.
long vorldb_user_tags_apply(t_vorldb_tags *tags, const usertag_key &key);
// Sets one file's tags: mode 0 replaces them, 1 adds the tags, 2 removes them. 0, or -1 when the file
// has no row.
long vorldb_user_tags_doset(t_vorldb_tags *tags, const char *filename, const char *path, long mode);

}  // namespace vorl::database

// The same tags on every file of the list (dictionaries with the strings "filename" and "path"): the
// result of the last file set, -1 when none could be, 0 at once when this copy may not write. Each file
// set hands a copy of its resulting tag text to tags_out when given (the caller frees it).
long vorldb_user_tags_set(_atomarray *files, const char *tagtext, char **tags_out);

// The files added to the search path one by one, in the database path form.
void vorldb_user_singleton_add(const char *path);
void vorldb_user_singleton_remove(const char *path);
long vorldb_user_singleton_exists(const char *path);
// A new array of the stored paths as symbols, null when there is none.
_atomarray *vorldb_user_singleton_getall();
void vorldb_user_singleton_import(_atomarray *paths);
void vorldb_user_singleton_drop();
// Removes the singletons whose file is reached without them (their folder is on the search path).
void vorldb_user_singleton_purge();

// Externals that passed the system's check: recorded with their modification date, and true while
// they still have exactly that date.
void userdb_external_bundleload_markaschecked(short path, const char *filename);
long userdb_external_bundleload_alreadychecked(short path, const char *filename);
void userdb_reset_validatedexterns();
