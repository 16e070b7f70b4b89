// sqlite_db.cpp: the database class "sqlite" (namespace "nobox") over SQLite. An object opens one file
// ("@filename", read-only with "@readonly 1") or, without one, a database in memory of its own; it is
// made from attribute arguments only. Its operations are found by name and called directly: running
// SQL text with a result of its records ("execstring"), a statement with bound values ("execbound"),
// the last insert id, nested transactions, views ("createview", "removeview") and "create_backup",
// which checkpoints the write-ahead log into the file, so that the file alone holds everything.
// Statements that fail are reported on the console while "log" is on, and never while "quiet" is; the
// answer says it in every case. A new file is created readable by its owner only.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "database/sqlite/sqlite_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/post.h"

namespace vorl::database {
namespace {

vorlclass *s_class = nullptr;

SqliteFile &file_of(t_sqlite *x) { return **x->file; }

// The native path of the file named in any path form.
std::string native_path(const char *name)
{
    if (name[0] == '/')
        return name;
    char native[VORL_PATH_CHARS];
    return path_nameconform(name, native, PATH_STYLE_SLASH, PATH_TYPE_NATIVE) == VORL_ERR_NONE ? native : name;
}

// A database of the object's own in memory, which every connection of the process to the name shares.
std::string memory_name()
{
    static std::atomic<unsigned long> count{0};
    return "file:/vorl-sqlite-" + std::to_string(count.fetch_add(1) + 1) + "?vfs=memdb";
}

// Makes the file, empty and private, when it does not exist yet; SQLite would make it readable by all.
void create_private(const std::string &name)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
}

// The connection of this thread, reported when it cannot be had.
Connection *connection_of(t_sqlite *x)
{
    std::string why;
    Connection *connection = file_of(x).connection(&why);
    if (!connection)
        sqlite_report(x, why.c_str(), x->filename ? x->filename->name : "");
    return connection;
}

// After a statement: views hear of changed data.
void after_statement(t_sqlite *x, Connection &connection, int changes_before)
{
    if (sqlite3_total_changes(connection.handle) != changes_before)
        sqlite_views_changed(x);
}

int bind_values(sqlite3_stmt *statement, const db_value *values, long count)
{
    for (long i = 0; i < count; ++i) {
        const db_value &v = values[i];
        const int index = static_cast<int>(i + 1);
        const int rc = v.is_number ? sqlite3_bind_int64(statement, index, v.number)
                       : v.text    ? sqlite3_bind_text(statement, index, v.text, -1, SQLITE_STATIC)
                                   : sqlite3_bind_null(statement, index);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

// Steps a prepared statement to its end, its rows into the result when one is given.
int step_all(sqlite3_stmt *statement, t_sqlite_result *result)
{
    if (result && sqlite3_column_count(statement) > 0)
        result->data.set_columns(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        if (result)
            result->data.add_record(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs the work of a statement on this thread's connection: a failure is reported (as the text the
// work leaves in *shown, else as the statement), the views hear of changed data, and on success the
// rows go into *result when one was asked for.
template <class Work>
long run_statement(t_sqlite *x, const char *sql, object **result, Work work, const std::string *shown = nullptr)
{
    if (result)
        *result = nullptr;
    Connection *connection = connection_of(x);
    if (!connection)
        return SQLITE_CANTOPEN;
    if (!sql)
        return SQLITE_MISUSE;
    const int changes_before = sqlite3_total_changes(connection->handle);
    t_sqlite_result *rows = result ? sqlite_result_make() : nullptr;
    const int rc = work(*connection, rows);
    // An interrupt is asked for by whoever no longer wants the answer: no failure to report.
    if (rc != SQLITE_OK && rc != SQLITE_INTERRUPT)
        sqlite_report(x, sqlite3_errmsg(connection->handle), shown && !shown->empty() ? shown->c_str() : sql);
    after_statement(x, *connection, changes_before);
    if (rc != SQLITE_OK) {
        if (rows)
            object_free(rows);
        return rc;
    }
    if (rows) {
        rows->data.finish();
        *result = &rows->ob;
    }
    return 0;
}

// The statement's text with its bound values written in.
std::string expanded(sqlite3_stmt *statement)
{
    char *text = sqlite3_expanded_sql(statement);
    std::string made = text ? text : "";
    sqlite3_free(text);
    return made;
}

// Runs one statement (the first one of the text only) with its values bound. The kept statement is
// made ready again before each use, so no value of an earlier call stays bound to it. A failure is
// reported with the values in the statement's text.
long sqlite_execbound(t_sqlite *x, const char *sql, const db_value *values, long count, object **result)
{
    std::string shown;
    const auto work = [sql, values, count, &shown](Connection &connection, t_sqlite_result *rows) {
        sqlite3_stmt *statement = connection.prepared(sql);
        if (!statement)
            return sqlite3_errcode(connection.handle);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        int rc = bind_values(statement, values, count);
        if (rc == SQLITE_OK)
            rc = step_all(statement, rows);
        if (rc != SQLITE_OK)
            shown = expanded(statement);
        return rc;
    };
    return run_statement(x, sql, result, work, &shown);
}

}  // namespace

std::string sqlite_expanded_sql(object *db, const char *sql, const db_value *values, long count)
{
    auto *x = reinterpret_cast<t_sqlite *>(db);
    Connection *connection = x && sql ? connection_of(x) : nullptr;
    sqlite3_stmt *statement = nullptr;
    if (!connection || sqlite3_prepare_v2(connection->handle, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return "";
    }
    std::string made = bind_values(statement, values, count) == SQLITE_OK ? expanded(statement) : "";
    sqlite3_finalize(statement);
    return made;
}

namespace {

long sqlite_getlastinsertid(t_sqlite *x, long *id)
{
    Connection *connection = connection_of(x);
    const long last = connection ? static_cast<long>(sqlite3_last_insert_rowid(connection->handle)) : 0;
    if (id)
        *id = last;
    return last;
}

long run_plain(t_sqlite *x, Connection &connection, const char *sql)
{
    const int rc = sqlite_run_text(connection, sql, nullptr);
    if (rc != SQLITE_OK)
        sqlite_report(x, sqlite3_errmsg(connection.handle), sql);
    return rc;
}

const char *begin_statement(t_sqlite *x) { return x->readonly ? "BEGIN" : "BEGIN IMMEDIATE"; }

// Transactions nest: the outermost begins (taking the write lock at once on a writable file, so that
// two threads' writers never deadlock upgrading their reads) and commits.
long sqlite_starttransaction(t_sqlite *x)
{
    Connection *connection = connection_of(x);
    if (!connection)
        return SQLITE_CANTOPEN;
    if (connection->depth++ > 0)
        return 0;
    file_of(x).transaction_begins(*connection);
    const long rc = run_plain(x, *connection, begin_statement(x));
    connection->began = rc == SQLITE_OK;
    return rc;
}

long sqlite_endtransaction(t_sqlite *x)
{
    Connection *connection = connection_of(x);
    if (!connection || connection->depth == 0)
        return connection ? 0 : SQLITE_CANTOPEN;
    if (--connection->depth > 0 || !connection->began)
        return 0;
    connection->began = false;
    const int changes_before = sqlite3_total_changes(connection->handle);
    const long rc = run_plain(x, *connection, "COMMIT");
    after_statement(x, *connection, changes_before);
    return rc;
}

// Commits what the open transaction holds so far and goes on in a new one.
long sqlite_flush(t_sqlite *x)
{
    Connection *connection = connection_of(x);
    if (!connection || !connection->began)
        return connection ? 0 : SQLITE_CANTOPEN;
    const long rc = run_plain(x, *connection, "COMMIT");
    connection->began = run_plain(x, *connection, begin_statement(x)) == SQLITE_OK;
    return rc;
}

object *sqlite_createview(t_sqlite *x, symbol *query) { return sqlite_view_make(x, query); }

long sqlite_removeview(t_sqlite *x, object *view)
{
    if (!view)
        return -1;
    file_of(x).remove_view(view);
    object_free(view);
    return 0;
}

long sqlite_create_backup(t_sqlite *x)
{
    if (file_of(x).in_memory())
        return 0;
    Connection *connection = connection_of(x);
    return connection ? sqlite3_wal_checkpoint_v2(connection->handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                  nullptr, nullptr)
                      : SQLITE_CANTOPEN;
}

void sqlite_free(t_sqlite *x)
{
    if (!x->file)
        return;
    for (object *view : file_of(x).views())
        sqlite_removeview(x, view);
    delete x->file;
    x->file = nullptr;
}

void *sqlite_new(symbol *, long argc, atom *argv)
{
    auto *x = static_cast<t_sqlite *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    x->log = 1;
    x->changenotification = 1;
    attr_args_process(x, static_cast<short>(argc), argv);
    const bool on_file = x->filename && x->filename->name[0] && !x->rambased;
    std::string name = on_file ? native_path(x->filename->name) : memory_name();
    int flags = SQLITE_OPEN_NOMUTEX;
    if (!on_file)
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI;
    else if (x->readonly)
        flags |= SQLITE_OPEN_READONLY;
    else {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        create_private(name);
    }
    x->file = new std::shared_ptr<SqliteFile>(std::make_shared<SqliteFile>(std::move(name), flags,
                                                                           on_file && !x->readonly));
    // A file that cannot be opened makes no object; a database in memory opens when first used.
    if (on_file && !connection_of(x)) {
        object_free(x);
        return nullptr;
    }
    return x;
}

void add_attribute(vorlclass *c, const char *name, symbol *type, long offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
}

// The switches that statements on every thread read while any thread may set them.
template <class T, T t_sqlite::*field>
long switch_set(t_sqlite *x, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return -1;
    std::atomic_ref<T>(x->*field).store(static_cast<T>(atom_getlong(av)), std::memory_order_relaxed);
    return 0;
}

template <class T, T t_sqlite::*field>
long switch_get(t_sqlite *x, void *, long *ac, atom **av)
{
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != VORL_ERR_NONE)
        return VORL_ERR_OUT_OF_MEM;
    atom_setlong(*av, sqlite_switch(x->*field));
    return 0;
}

template <class T, T t_sqlite::*field>
void add_switch(vorlclass *c, const char *name, symbol *type, long offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, as_method(switch_get<T, field>),
                                                           as_method(switch_set<T, field>), offset)));
}

}  // namespace

long sqlite_execstring(t_sqlite *x, const char *sql, object **result)
{
    return run_statement(x, sql, result, [sql](Connection &connection, t_sqlite_result *rows) {
        return sqlite_run_text(connection, sql, rows);
    });
}

int sqlite_run_text(Connection &connection, const char *sql, t_sqlite_result *result)
{
    for (const char *rest = sql; rest && *rest;) {
        sqlite3_stmt *statement = nullptr;
        const char *next = nullptr;
        int rc = sqlite3_prepare_v2(connection.handle, rest, -1, &statement, &next);
        if (rc == SQLITE_OK && statement)
            rc = step_all(statement, result);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK)
            return rc;
        rest = next;
    }
    return SQLITE_OK;
}

void sqlite_report(t_sqlite *x, const char *what, const char *sql)
{
    if (sqlite_switch(x->quiet) || !sqlite_switch(x->log))
        return;
    object_error(&x->ob, "%s: %.256s", what, sql);
}

void sqlite_initclass()
{
    if (s_class)
        return;
    sqlite_result_initclass();
    sqlite_view_initclass();
    vorlclass *c = class_new("sqlite", as_method(sqlite_new), as_method(sqlite_free), sizeof(t_sqlite), nullptr,
                             AT_VARARGS, 0);
    class_addmethod(c, as_method(sqlite_execstring), "execstring", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_execbound), sqlite_execbound_name, AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_getlastinsertid), "getlastinsertid", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_starttransaction), "starttransaction", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_endtransaction), "endtransaction", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_flush), "flush", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_createview), "createview", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_removeview), "removeview", AT_DIRECT, 0);
    class_addmethod(c, as_method(sqlite_create_backup), "create_backup", 0);
    const auto *cs = _common_symbols;
    add_attribute(c, "db", cs->s_symbol, offsetof(t_sqlite, db));
    add_attribute(c, "filename", cs->s_symbol, offsetof(t_sqlite, filename));
    add_attribute(c, "readonly", cs->s_long, offsetof(t_sqlite, readonly));
    add_attribute(c, "rambased", cs->s_long, offsetof(t_sqlite, rambased));
    add_switch<long, &t_sqlite::log>(c, "log", cs->s_long, offsetof(t_sqlite, log));
    add_switch<char, &t_sqlite::quiet>(c, "quiet", cs->s_char, offsetof(t_sqlite, quiet));
    add_switch<long, &t_sqlite::changenotification>(c, "changenotification", cs->s_long,
                                                    offsetof(t_sqlite, changenotification));
    class_register(cs->s_nobox, c);
    s_class = c;
}

}  // namespace vorl::database
