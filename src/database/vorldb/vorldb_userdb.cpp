// vorldb_userdb.cpp: the user database "userdata.vorldb", beside the file database and kept when that is
// rebuilt: the files the user added to the search path one by one (singletons) and the externals that
// passed the system's check, with the date they had then. Only the copy of the application holding its
// lock database's lock writes it; another opens it read-only. Every statement runs under the read side of
// its own lock, the write side is taken only to open and close it, and every value is bound.
#include <sys/stat.h>

#include <cstdio>
#include <utility>
#include <string>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_userdb.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/database.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace vorl::database {

object *s_userdb = nullptr;
std::atomic<bool> s_userdb_canwrite{false};
systhread_rwlock s_userdb_rwlock = nullptr;

namespace {

constexpr const char *userdb_version = "1.1";

// The file's full path, worked out when it is opened (once per run); empty when there is no folder for it.
std::string userdb_path()
{
    const short folder = vorldb_database_folder();
    char full[VORL_PATH_CHARS] = "";
    if (!folder || path_topotentialname(folder, "userdata.vorldb", full, 0) != VORL_ERR_NONE)
        return "";
    return full;
}

// The path in the form the database stores, empty when it cannot be converted.
std::string stored_form(const char *path)
{
    if (!path || !path[0])
        return "";
    char conformed[VORL_PATH_CHARS] = "";
    vorldb_pathname_conform(path, conformed);
    return conformed;
}

// The first field of the first record, or empty.
std::string first_text(const char *sql, std::initializer_list<db_value> values)
{
    t_db_result *found = nullptr;
    std::string text;
    if (userdb_query(&found, sql, values) == VORL_ERR_NONE && db_result_numrecords(found) > 0)
        if (const char *value = db_result_string(found, 0, 0))
            text = value;
    if (found)
        object_free(found);
    return text;
}

// Version "1.0" kept one path in several rows: the smallest id of each path stays, in a table whose paths
// are unique.
void migrate_singletons(object *db)
{
    db_query(db, nullptr, "ALTER TABLE _singletons RENAME TO _singletons_bu");
    db_query(db, nullptr,
             "DELETE FROM _singletons_bu WHERE _id NOT IN (SELECT MIN(_id) FROM _singletons_bu GROUP BY _path)");
    db_query(db, nullptr, "CREATE TABLE _singletons (_id INTEGER PRIMARY KEY NOT NULL, _path TEXT UNIQUE COLLATE NOCASE)");
    db_query(db, nullptr, "INSERT OR IGNORE INTO _singletons (_id, _path) SELECT _id, _path FROM _singletons_bu ORDER BY _id");
    db_query(db, nullptr, "DROP TABLE _singletons_bu");
}

void create_schema(object *db)
{
    db_query(db, nullptr, "PRAGMA encoding = 'UTF-8'; PRAGMA cache_size = 8192; PRAGMA page_size = 16384; ");
    db_query(db, nullptr,
             "CREATE TABLE IF NOT EXISTS _environment (_id INTEGER PRIMARY KEY NOT NULL, _key TEXT UNIQUE ON CONFLICT "
             "REPLACE, _value TEXT)");
    std::string version;
    t_db_result *found = nullptr;
    if (db_query(db, &found, "SELECT _value FROM _environment WHERE _key = 'version'") == VORL_ERR_NONE &&
        db_result_numrecords(found) > 0 && db_result_string(found, 0, 0))
        version = db_result_string(found, 0, 0);
    if (found)
        object_free(found);
    if (version != userdb_version) {
        if (version == "1.0")
            migrate_singletons(db);
        db_query_bound(db, nullptr, "INSERT INTO _environment ('_key', '_value') VALUES ('version', ?1)",
                       {userdb_version});
    }
    db_query(db, nullptr,
             "CREATE TABLE IF NOT EXISTS _filemeta (_id INTEGER PRIMARY KEY NOT NULL, _name TEXT COLLATE NOCASE, "
             "_filename TEXT COLLATE NOCASE, _package TEXT COLLATE NOCASE, _kind TEXT, _tags TEXT, _project TEXT "
             "COLLATE NOCASE)");
    // One row per file: tagging replaces it instead of adding another. Rows piled up by files that had no
    // such key go first, the first of each file kept (they all carry its latest tags).
    db_query(db, nullptr,
             "DELETE FROM _filemeta WHERE _id NOT IN (SELECT MIN(_id) FROM _filemeta GROUP BY _name, _filename, "
             "_kind, _package, _project)");
    db_query(db, nullptr,
             "CREATE UNIQUE INDEX IF NOT EXISTS _filemeta_key ON _filemeta (_name, _filename, _kind, _package, _project)");
    db_query(db, nullptr,
             "CREATE TABLE IF NOT EXISTS _singletons (_id INTEGER PRIMARY KEY NOT NULL, _path TEXT UNIQUE COLLATE NOCASE)");
    db_query(db, nullptr,
             "CREATE TABLE IF NOT EXISTS _validatedexterns (_id INTEGER PRIMARY KEY NOT NULL, _path TEXT UNIQUE NOT "
             "NULL COLLATE NOCASE, _moddate TEXT NOT NULL)");
}

// The bundle's full path and its modification date in seconds: false when either cannot be had.
bool bundle_state(short path, const char *filename, std::string &stored, uint64_t &modified)
{
    char full[VORL_PATH_CHARS] = "";
    if (!filename || path_topathname(path, filename, full) != VORL_ERR_NONE)
        return false;
    stored = stored_form(full);
    uint64_t created = 0;
    modified = 0;
    return !stored.empty() &&
           path_getfiledatesandsize(filename, path, &created, &modified, nullptr, nullptr) == VORL_ERR_NONE;
}

}  // namespace

object *vorldb_userdb_open()
{
    const std::string path = userdb_path();
    if (path.empty())
        return nullptr;
    symbol *name = gensym("__userdb__");
    object *db = nullptr;
    if (db_open_ext(name, path.c_str(), &db, 0) != VORL_ERR_NONE || !db)
        return nullptr;
    // The user's own choices: nobody else may read them.
    char native[VORL_PATH_CHARS] = "";
    if (path_toabsolutesystempath(vorldb_database_folder(), "userdata.vorldb", native) == VORL_ERR_NONE)
        ::chmod(native, 0600);
    s_userdb_canwrite.store(vorldb_verify_canwrite(name, path.c_str(), &db) != 0);
    if (s_userdb_canwrite.load())
        create_schema(db);
    return db;
}

void vorldb_userdb_close()
{
    if (!s_userdb_rwlock)
        return;
    systhread_rwlock_wrlock(s_userdb_rwlock);
    if (object *db = std::exchange(s_userdb, nullptr)) {
        db_transaction_flush(db);
        db_close(&db);
    }
    s_userdb_canwrite.store(false);
    systhread_rwlock_wrunlock(s_userdb_rwlock);
}

object *userdb_getdb_start(char write)
{
    if (!s_userdb_rwlock)
        return nullptr;
    if (write)
        systhread_rwlock_wrlock(s_userdb_rwlock);
    else
        systhread_rwlock_rdlock(s_userdb_rwlock);
    if (s_userdb)
        return s_userdb;
    userdb_getdb_stop(write);
    return nullptr;
}

void userdb_getdb_stop(char write)
{
    if (!s_userdb_rwlock)
        return;
    if (write)
        systhread_rwlock_wrunlock(s_userdb_rwlock);
    else
        systhread_rwlock_rdunlock(s_userdb_rwlock);
}

long userdb_query(t_db_result **result, const char *sql, std::initializer_list<db_value> values)
{
    if (result)
        *result = nullptr;
    object *db = userdb_getdb_start(0);
    if (!db)
        return -1;
    const long done = db_query_bound(db, reinterpret_cast<object **>(result), sql, values);
    userdb_getdb_stop(0);
    return done;
}

}  // namespace vorl::database

using namespace vorl::database;

void vorldb_user_singleton_add(const char *path)
{
    const std::string stored = stored_form(path);
    if (!stored.empty() && s_userdb_canwrite.load())
        userdb_query(nullptr, "INSERT OR IGNORE INTO _singletons (_path) VALUES (?1)", {stored});
}

void vorldb_user_singleton_remove(const char *path)
{
    const std::string stored = stored_form(path);
    if (!stored.empty() && s_userdb_canwrite.load())
        userdb_query(nullptr, "DELETE FROM _singletons WHERE _path = ?1", {stored});
}

long vorldb_user_singleton_exists(const char *path)
{
    const std::string stored = stored_form(path);
    return !stored.empty() && !first_text("SELECT _path FROM _singletons WHERE _path = ?1", {stored}).empty();
}

_atomarray *vorldb_user_singleton_getall()
{
    t_db_result *found = nullptr;
    _atomarray *paths = nullptr;
    if (userdb_query(&found, "SELECT DISTINCT _path FROM _singletons", {}) == VORL_ERR_NONE &&
        db_result_numrecords(found) > 0) {
        paths = atomarray_new(0, nullptr);
        for (long i = 0; paths && i < db_result_numrecords(found); ++i)
            if (const char *path = db_result_string(found, i, 0)) {
                atom a;
                atom_setsym(&a, gensym(path));
                atomarray_appendatom(paths, &a);
            }
    }
    if (found)
        object_free(found);
    return paths;
}

void vorldb_user_singleton_import(_atomarray *paths)
{
    long count = 0;
    atom *items = nullptr;
    if (!paths || atomarray_getatoms(paths, &count, &items) != VORL_ERR_NONE)
        return;
    for (long i = 0; i < count; ++i)
        if (symbol *path = atom_getsym(items + i); path && path->name[0])
            vorldb_user_singleton_add(path->name);
}

void vorldb_user_singleton_drop()
{
    if (s_userdb_canwrite.load())
        userdb_query(nullptr, "DELETE FROM _singletons", {});
}

void vorldb_user_singleton_purge()
{
    if (!s_userdb_canwrite.load())
        return;
    t_db_result *found = nullptr;
    if (userdb_query(&found, "SELECT DISTINCT _path FROM _singletons", {}) != VORL_ERR_NONE) {
        if (found)
            object_free(found);
        return;
    }
    object *db = userdb_getdb_start(0);
    if (db)
        db_transaction_start(db);
    for (long i = 0; i < db_result_numrecords(found); ++i) {
        const char *path = db_result_string(found, i, 0);
        short folder = 0;
        char file[VORL_PATH_CHARS];
        // A file whose folder is on the search path (or may not be put there) is reached without its entry.
        if (path && path_frompathname(path, &folder, file) == VORL_ERR_NONE && !path_canaddpath(folder))
            db_query_bound(db, nullptr, "DELETE FROM _singletons WHERE _path = ?1", {path});
    }
    if (db) {
        db_transaction_end(db);
        userdb_getdb_stop(0);
    }
    object_free(found);
}

void userdb_external_bundleload_markaschecked(short path, const char *filename)
{
    std::string stored;
    uint64_t modified = 0;
    if (!s_userdb_canwrite.load() || !bundle_state(path, filename, stored, modified))
        return;
    char date[32] = "";
    db_util_datetostring(static_cast<unsigned long>(modified), date);
    userdb_query(nullptr, "INSERT OR REPLACE INTO _validatedexterns (_path, _moddate) VALUES (?1, ?2)", {stored, date});
}

long userdb_external_bundleload_alreadychecked(short path, const char *filename)
{
    std::string stored;
    uint64_t modified = 0;
    if (!bundle_state(path, filename, stored, modified))
        return 0;
    const std::string date = first_text("SELECT _moddate FROM _validatedexterns WHERE _path IS ?1", {stored});
    if (date.empty())
        return 0;
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(date.c_str(), "%4u-%02u-%02u %02u:%02u:%02u", &year, &month, &day, &hour, &minute, &second);
    _datetime recorded{};
    recorded.year = year;
    recorded.month = month;
    recorded.day = day;
    recorded.hour = hour;
    recorded.minute = minute;
    recorded.second = second;
    return systime_datetoseconds(&recorded) == static_cast<int64_t>(modified) ? 1 : 0;
}

void userdb_reset_validatedexterns()
{
    if (s_userdb_canwrite.load())
        userdb_query(nullptr, "DELETE FROM _validatedexterns;", {});
}
