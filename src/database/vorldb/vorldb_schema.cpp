// vorldb_schema.cpp: the file database's schema (version "9.0.4a") and its check at the start of every
// update. A database of another version, or one whose first build never completed (no "builddate"),
// is copied aside with ".old" appended, deleted and made anew. Beside the schema's tables the database
// keeps indexes on the columns its lookups compare, which change no answer, only its speed.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/database.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"

namespace vorl::database {
namespace {

constexpr const char *tables[] = {
    "CREATE TABLE IF NOT EXISTS _paths (_id INTEGER PRIMARY KEY NOT NULL,\t_fullpath TEXT COLLATE NOCASE,\t"
    "_signature TEXT)",
    "CREATE TABLE IF NOT EXISTS _things (_id INTEGER PRIMARY KEY NOT NULL,\t_name TEXT COLLATE NOCASE,\t_filename "
    "TEXT COLLATE NOCASE,\t_path TEXT COLLATE NOCASE,\t_kind TEXT,\t_type TEXT,\t_typedesc TEXT,\t_package TEXT "
    "COLLATE NOCASE,\t_desc TEXT DEFAULT '',\t_tags TEXT,\t_text TEXT,\t_used INTEGER,\t_created TEXT,\t_modified "
    "TEXT,\t_added TEXT,\t_status TEXT,\t_aliasof TEXT,\t_refs TEXT,\t_filtertext TEXT,\t_meta TEXT,\t_icon TEXT)",
};

// The columns of _things as the statement above makes them, which searches may name.
constexpr std::string_view things_columns[] = {
    "_id",       "_name",  "_filename", "_path",   "_kind",  "_type",       "_typedesc", "_package", "_desc", "_tags",
    "_text",     "_used",  "_created",  "_modified", "_added", "_status",   "_aliasof",  "_refs",    "_filtertext",
    "_meta",     "_icon"};

constexpr const char *autocomplete_table =
    "CREATE VIRTUAL TABLE _autocomplete USING fts4(_id, _kind, _tags, _desc, tokenize=unicode61 \"separators=, \"); ";

constexpr const char *later_tables[] = {
    "CREATE VIRTUAL TABLE IF NOT EXISTS _search USING fts4( _desc, _digest, _filtertext, _kind, _name, _tags, "
    "notindexed=_kind, tokenize=porter \"separators=, \" );",
    "CREATE TABLE IF NOT EXISTS _rankFactors (_id INTEGER PRIMARY KEY,\t_factor INTEGER DEFAULT 1)",
};

constexpr const char *indexes[] = {
    "CREATE INDEX IF NOT EXISTS _things_filename_path ON _things (_filename, _path)",
    "CREATE INDEX IF NOT EXISTS _things_name_kind ON _things (_name, _kind)",
    "CREATE INDEX IF NOT EXISTS _things_path ON _things (_path)",
    "CREATE INDEX IF NOT EXISTS _things_package ON _things (_package)",
    "CREATE INDEX IF NOT EXISTS _paths_fullpath ON _paths (_fullpath)",
    // The rows of aliases, found by the object they stand for whenever that object's row is made.
    "CREATE INDEX IF NOT EXISTS _things_aliasof ON _things (_aliasof) WHERE _aliasof IS NOT NULL",
};

bool has_row(object *db, const char *sql)
{
    t_db_result *found = nullptr;
    const bool has = db_query(db, &found, "%s", sql) == VORL_ERR_NONE && db_result_numrecords(found) > 0;
    if (found)
        object_free(found);
    return has;
}

// The "version" row's text, empty when there is none.
std::string stored_version(object *db)
{
    t_db_result *found = nullptr;
    std::string version;
    if (db_query(db, &found, "SELECT _value FROM _environment WHERE _key = 'version'") == VORL_ERR_NONE &&
        db_result_numrecords(found) > 0)
        if (const char *text = db_result_string(found, 0, 0))
            version = text;
    if (found)
        object_free(found);
    return version;
}

void delete_beside(short folder, const std::string &name)
{
    if (path_exists(folder, name.c_str()))
        path_deletefile(name.c_str(), folder);
}

// Frees the outdated database, keeps a copy of it and makes a new one: false when the old file stays,
// which leaves the subsystem without a database.
bool regenerate()
{
    cpost("WARNING! Your database needs to be regenerated.  It will be backed up and then we will rebuild a new db "
          "for you.\n");
    object *db = vorldb_getdb_start_internal(1);
    if (!db)
        return false;
    db_view_remove(db, &s_dbview);
    db_close(&s_vorldb);
    short folder = 0;
    vorldb_getfilepath(nullptr, &folder, nullptr);
    const std::string old_copy = std::string(s_vorldb_filename) + ".old";
    delete_beside(folder, old_copy);
    path_copyfile(folder, s_vorldb_filename, folder, old_copy.c_str());
    if (path_deletefile(s_vorldb_filename, folder) != VORL_ERR_NONE) {
        cpost("could not unlink old database %s. critical.\n", s_vorldb_filename);
        vorldb_getdb_stop(1);
        return false;
    }
    // A log left beside the old file would be taken for the new file's.
    delete_beside(folder, std::string(s_vorldb_filename) + "-wal");
    delete_beside(folder, std::string(s_vorldb_filename) + "-shm");
    vorldb_donew();
    vorldb_getdb_stop(1);
    return true;
}

}  // namespace

bool vorldb_is_things_column(std::string_view name)
{
    return std::find(std::begin(things_columns), std::end(things_columns), name) != std::end(things_columns);
}

void vorldb_create_schema()
{
    for (;;) {
        object *db = vorldb_getdb_start_internal(0);
        if (!db)
            return;
        db_query(db, nullptr, "PRAGMA encoding = 'UTF-8'; PRAGMA cache_size = 8192; PRAGMA page_size = 16384; ");
        db_transaction_start(db);
        db_query(db, nullptr,
                 "CREATE TABLE IF NOT EXISTS _environment (_id INTEGER PRIMARY KEY NOT NULL,\t_key TEXT UNIQUE ON "
                 "CONFLICT REPLACE,\t_value TEXT)");
        const std::string version = stored_version(db);
        db_transaction_end(db);
        if (version.empty()) {
            db_query(db, nullptr, "INSERT INTO _environment ('_key', '_value') VALUES ('version', '%s')",
                     vorldb_schema_version);
            s_initial_build.store(true);
        } else if (version != vorldb_schema_version ||
                   !has_row(db, "SELECT _value FROM _environment WHERE _key = 'builddate'")) {
            vorldb_getdb_stop(0);
            if (!regenerate())
                return;
            continue;
        }
        db_transaction_start(db);
        for (const char *table : tables)
            db_query(db, nullptr, "%s", table);
        if (!has_row(db, "SELECT DISTINCT tbl_name from sqlite_master where tbl_name = '_autocomplete'"))
            db_query(db, nullptr, "%s", autocomplete_table);
        for (const char *table : later_tables)
            db_query(db, nullptr, "%s", table);
        for (const char *index : indexes)
            db_query(db, nullptr, "%s", index);
        db_transaction_end(db);
        vorldb_getdb_stop(0);
        return;
    }
}

}  // namespace vorl::database
