// sqlite_internal.h: what the files of the "sqlite" class share: the database object and its file
// (every thread that runs statements gets a connection of its own to it, so that one thread's long
// transaction keeps no other thread from reading), the result object with its records, and the view.
#pragma once

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "database/sqlite/sqlite.h"
#include "vorl/object.h"

namespace vorl::database {

class SqliteFile;

}  // namespace vorl::database

// The database object. Its attributes are what the constructor's "@name value" arguments set.
struct t_sqlite {
    object ob;
    symbol *db;                  // "db": the name it was opened under
    symbol *filename;            // "filename": the file, in any path form; none: a database in memory
    long readonly;               // "readonly"
    long rambased;               // "rambased": non-zero keeps the database in memory, whatever the file
    long log;                    // "log": failed statements are reported on the console
    char quiet;                  // "quiet": nothing is reported at all
    long changenotification;     // "changenotification": views announce changes to their clients
    std::shared_ptr<vorl::database::SqliteFile> *file;
};

namespace vorl::database {

// A switch of the object ("log", "quiet", "changenotification"), read on any thread.
template <class T>
long sqlite_switch(T &field)
{
    return std::atomic_ref<T>(field).load(std::memory_order_relaxed);
}

// One thread's connection to a database file, with its transaction depth and its prepared statements.
struct Connection {
    Connection() = default;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    ~Connection();

    // The cached statement of the text, prepared on first use; null (the error in handle) when it does
    // not prepare. At most this many are kept: past it the cache starts over.
    sqlite3_stmt *prepared(const char *sql);
    static constexpr size_t kept_statements = 64;

    sqlite3 *handle = nullptr;
    int depth = 0;             // nested transactions open
    bool began = false;        // whether the outermost one began
    std::unordered_map<std::string, sqlite3_stmt *> statements;
};

// The file of a database object and its connections, one per thread, each closed when its thread ends
// or when the object is freed, whichever comes first; and the object's views.
class SqliteFile : public std::enable_shared_from_this<SqliteFile> {
public:
    // name: what sqlite3_open_v2 opens; writable: a new file of it may change its journal mode.
    SqliteFile(std::string name, int flags, bool writable);
    ~SqliteFile();

    // This thread's connection, opened on first use: null when the file does not open, with SQLite's
    // message in *why.
    Connection *connection(std::string *why = nullptr);
    // Closes this thread's connection (its thread ends).
    void forget_thread(std::thread::id thread);
    // Interrupts the statement the thread's connection runs, if any (safe from any thread).
    void interrupt(std::thread::id thread);
    // The outermost transaction of a connection begins: a new file turns to write-ahead logging.
    void transaction_begins(Connection &connection);

    void add_view(object *view);
    void remove_view(object *view);
    std::vector<object *> views() const;
    bool in_memory() const { return memory_; }

private:
    std::unique_ptr<Connection> open(std::string *why) const;

    const std::string name_;
    const int flags_;
    const bool memory_;
    std::atomic<bool> wal_pending_;
    mutable std::mutex mutex_;
    std::unordered_map<std::thread::id, std::unique_ptr<Connection>> connections_;
    std::vector<object *> views_;
};

// A result's records: the texts of every field, one after another, each ending with a zero byte;
// cells point into them record by record (null for an SQL NULL) once the result is complete.
struct ResultData {
    void set_columns(sqlite3_stmt *statement);
    void add_record(sqlite3_stmt *statement);
    void finish();
    void clear();

    std::vector<std::string> names;
    std::vector<char> text;
    std::vector<ptrdiff_t> offsets;  // per cell, into text; -1 for NULL
    std::vector<char *> cells;
    long fields = 0;
    long records = 0;
    long cursor = 0;
};

// The result object: its records, and the record position that stepping moves.
struct t_sqlite_result {
    object ob;
    ResultData data;
};

// A new empty result object (made by the class, not by name).
t_sqlite_result *sqlite_result_make();
void sqlite_result_initclass();

// The view object: the database it belongs to, its query and its current result, made again when the
// database's data have changed since.
struct t_sqlite_view {
    object ob;
    t_sqlite *db;
    symbol *query;
    object *result;
    long stale;  // read and written as an atomic
};

void sqlite_view_initclass();
// Made by the database's "createview", freed by its "removeview" (or with the database).
object *sqlite_view_make(t_sqlite *db, symbol *query);
// The data changed: each view of the file is marked to make its result again, and its clients hear
// "dbview_update" when the database announces changes.
void sqlite_views_changed(t_sqlite *db);

// The database's "execstring": runs the text, 0 or SQLite's code; the result in *result when asked.
long sqlite_execstring(t_sqlite *x, const char *sql, object **result);

// Runs the text (one or more statements) on the connection: SQLite's code, rows of the last statement
// with columns into the result when one is given.
int sqlite_run_text(Connection &connection, const char *sql, t_sqlite_result *result);
// Reports a failure as the database's "log" and "quiet" attributes say.
void sqlite_report(t_sqlite *x, const char *what, const char *sql);

}  // namespace vorl::database
