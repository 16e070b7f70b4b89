// vorldb_internal.h: the file database's state and the operations its files share. The file database
// exists only in the editor targets: it is one SQL file per copy of the application, a lock database
// beside it whose exclusive lock says which process may write, and a prebuilt read-only fallback that
// answers while the own database is being built. Every statement runs under the read side of the
// database's lock; the write side is taken only to open, rebuild or free the database object.
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "database/sqlite/sqlite.h"
#include "vorl/base.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace vorl::database {

// The schema version this build writes and expects.
inline constexpr const char *vorldb_schema_version = "9.0.4a";

extern object *s_vorldb;          // the file database
extern object *s_fallbackdb;      // the prebuilt one, opened when first needed
extern object *s_lockdb_vorldb;   // the lock databases, held open while the process runs
extern object *s_lockdb_userdb;
extern object *s_dbview;          // the view made at open, to which the listener attaches
extern symbol *s_sym_dbpath;      // the file database's full path
extern symbol *s_sym_fallback_dbpath;
extern char s_vorldb_filename[512];
extern systhread_rwlock s_vorldb_rwlock;
extern std::atomic<bool> s_vorldb_canwrite;   // this process holds the lock database's write lock
extern std::atomic<bool> s_ready;             // queries go to the own database, not the fallback
extern std::atomic<bool> s_vorldb_droponquit;  // drop the tables at quit, so the next start builds them anew
extern std::atomic<bool> s_freeing;           // shut-down has begun: nobody is handed the database
extern std::atomic<bool> s_inited;
extern std::atomic<bool> s_initial_build;     // the running update builds the database from nothing
extern std::atomic<long> s_notification_enabled;

// Whether the file database exists in this run: the editor targets only.
bool vorldb_target();

// The database for statements, under the read side (write: the write side) of the lock: null, the
// lock released, when there is none or it is being freed. Every start is paired with a stop.
object *vorldb_getdb_start_internal(char write);
void vorldb_getdb_stop(char write);
// The database that answers queries: the own one when ready, else the fallback (opened when first
// needed); null, the lock released, when neither can be had.
object *vorldb_getdb_start();

void vorldb_init();
long vorldb_donew();
// Files, the lock database and the write test.
long vorldb_getfilepath(char *name, short *path, char *fullpath);
long vorldb_getlockdb_for_db(symbol *name, const char *dbpath, symbol **lockname, char **lockpath, object ***slot);
long vorldb_verify_canwrite(symbol *name, const char *dbpath, object **db);
// A search's statement: its text, with ?1, ?2, ... for the patterns, and the patterns.
struct SearchStatement {
    std::string sql;
    std::vector<std::string> values;
};
// The statement of vorldb_search_or: 0, or -1 when the call is bad (no query, a query without
// conditions, a key or column that is no _things column).
long vorldb_search_statement(long count, _dictionary **queries, SearchStatement &out);
// Appends one dictionary per record of the result (each field's name to its text, empty for NULL).
void vorldb_append_records(t_db_result *result, _atomarray *list);
// Whether the name is one of the _things table's columns.
bool vorldb_is_things_column(std::string_view name);
// The schema check at the start of every update, which regenerates an outdated database.
void vorldb_create_schema();
// The configuration files "vorl.db.json" of the application and the packages.
void vorldb_config();
void vorldb_flushvolatile();
// The rows of every registered placeholder object, present again: the configuration's last step.
void fakeobject_vorldb_add();
void vorldb_validate_db_paths();
void vorldb_drop();
// Counts notifications up (non-zero) or down and tells the database whether to announce changes.
void vorldb_enablenotifications(long on);
// A path in the form the database stores: 2,048 bytes.
void vorldb_pathname_conform(const char *path, char *dst);
// The folder's path as its rows hold it in "_path" (no final slash); empty when the id names no folder.
std::string vorldb_database_form(short path);
// The LIKE pattern of every path below the folder, its own wildcards escaped with a backslash.
std::string vorldb_like_below(const char *folder);
// Starts an update: the schema check, the configuration, then the update thread.
void vorldb_update(void *arg);
// Whether the update thread exists; stopping it (shut-down) waits for its end.
bool vorldb_update_running();
void vorldb_update_stop();
// A statement on the own database with its values bound, whatever their length, under a read reference:
// the execute value, -1 without the database. A result given back is the caller's to free.
long vorldb_query_bound_nofb(const char *sql, const std::vector<db_value> &values, t_db_result **result = nullptr);
// The same on the database that answers queries (the prebuilt fallback while the own one is built).
long vorldb_query_bound(const char *sql, const std::vector<db_value> &values, t_db_result **result = nullptr);
// A dictionary as JSON text on one line, its white space runs made one blank.
std::string vorldb_json_of(_dictionary *d);
// The text under the key, whether it is kept as a string or a symbol: the default when there is no such
// key (and empty for a value of another type).
inline std::string vorldb_dictionary_text(_dictionary *d, const char *key, const char *otherwise = "")
{
    const char *text = nullptr;
    dictionary_getdefstring(d, gensym(key), &text, otherwise);
    return text ? text : "";
}
// The "Database" folder in the application's support folder, made when missing: 0 when it cannot be.
short vorldb_database_folder();
// The creation and modification dates of the application's file, the dates of its built-in rows.
struct ApplicationDates {
    char created[20] = "";
    char modified[20] = "";
};
const ApplicationDates &application_dates();
// The one-line JSON text of a row's "_meta" naming its help file and, when given, its reference page.
std::string vorldb_helpname_meta(const char *helpname, const char *refpagename);
// The time the update began, "YYYY-MM-DD hh:mm:ss\n", the text of every row's "_added".
const char *vorldb_update_datetime();
void vorldb_update_datetime_now();

}  // namespace vorl::database
