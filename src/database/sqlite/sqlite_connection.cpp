// sqlite_connection.cpp: a database object's file and its connections, one per thread. Each thread
// runs its statements and its transactions on a connection of its own, so that a worker's long
// transaction blocks no reader on another thread and writers wait for each other for a while instead
// of failing at once. A file the object makes is switched to write-ahead logging (which keeps readers
// and the writer apart) when its first transaction begins: its first statements may still set its
// page size, and a file that only ever runs statements of its own, such as a lock database holding
// an exclusive lock, keeps the rollback journal that lock needs. A connection ends with its thread,
// or with the object when that goes first.
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "database/sqlite/sqlite_internal.h"

namespace vorl::database {
namespace {

// How long a writer waits for another connection's write transaction before it gives up.
constexpr int busy_milliseconds = 10000;

// The files on which this thread has a connection; when the thread ends, each of them still there
// closes it.
struct ThreadConnections {
    std::vector<std::weak_ptr<SqliteFile>> files;
    ~ThreadConnections()
    {
        for (const std::weak_ptr<SqliteFile> &file : files)
            if (const std::shared_ptr<SqliteFile> alive = file.lock())
                alive->forget_thread(std::this_thread::get_id());
    }
};

thread_local ThreadConnections t_connections;

// Every file that has had a connection, so that a thread's running statement can be interrupted from
// another thread whichever database object it runs on.
std::mutex s_files_mutex;
std::vector<std::weak_ptr<SqliteFile>> s_files;

void remember_file(const std::shared_ptr<SqliteFile> &file)
{
    std::lock_guard lock(s_files_mutex);
    std::erase_if(s_files, [](const std::weak_ptr<SqliteFile> &known) { return known.expired(); });
    for (const std::weak_ptr<SqliteFile> &known : s_files)
        if (known.lock() == file)
            return;
    s_files.push_back(file);
}

bool file_has_content(const std::string &name)
{
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && info.st_size > 0;
}

bool in_write_ahead_log(sqlite3 *handle)
{
    sqlite3_stmt *statement = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(handle, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        wal = sqlite3_strnicmp(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)), "wal", 4) == 0;
    sqlite3_finalize(statement);
    return wal;
}

// In write-ahead logging a power cut may lose the last transactions but never the file's consistency,
// so writes wait for the disk only at checkpoints.
void write_ahead_synchronous(sqlite3 *handle)
{
    sqlite3_exec(handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
}

}  // namespace

Connection::~Connection()
{
    for (auto &[text, statement] : statements)
        sqlite3_finalize(statement);
    if (handle)
        sqlite3_close_v2(handle);
}

sqlite3_stmt *Connection::prepared(const char *sql)
{
    if (const auto found = statements.find(sql); found != statements.end())
        return found->second;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (statements.size() >= kept_statements) {
        for (auto &[text, kept] : statements)
            sqlite3_finalize(kept);
        statements.clear();
    }
    statements.emplace(sql, statement);
    return statement;
}

SqliteFile::SqliteFile(std::string name, int flags, bool writable)
    : name_(std::move(name)), flags_(flags), memory_(name_.rfind("file:", 0) == 0),
      wal_pending_(writable && !memory_ && !file_has_content(name_))
{
}

SqliteFile::~SqliteFile() = default;

std::unique_ptr<Connection> SqliteFile::open(std::string *why) const
{
    auto connection = std::make_unique<Connection>();
    if (const int rc = sqlite3_open_v2(name_.c_str(), &connection->handle, flags_, nullptr); rc != SQLITE_OK) {
        if (why)
            *why = connection->handle ? sqlite3_errmsg(connection->handle) : sqlite3_errstr(rc);
        return nullptr;
    }
    // The journal mode is looked up without waiting: a file another process holds locked is not in
    // write-ahead logging, which has no such lock.
    if (!memory_ && in_write_ahead_log(connection->handle))
        write_ahead_synchronous(connection->handle);
    sqlite3_busy_timeout(connection->handle, busy_milliseconds);
    return connection;
}

Connection *SqliteFile::connection(std::string *why)
{
    const std::thread::id thread = std::this_thread::get_id();
    {
        std::lock_guard lock(mutex_);
        if (const auto found = connections_.find(thread); found != connections_.end())
            return found->second.get();
    }
    std::unique_ptr<Connection> made = open(why);
    if (!made)
        return nullptr;
    Connection *connection = made.get();
    {
        std::lock_guard lock(mutex_);
        connections_.emplace(thread, std::move(made));
    }
    std::erase_if(t_connections.files, [](const std::weak_ptr<SqliteFile> &file) { return file.expired(); });
    t_connections.files.push_back(weak_from_this());
    remember_file(shared_from_this());
    return connection;
}

void SqliteFile::interrupt(std::thread::id thread)
{
    std::lock_guard lock(mutex_);
    if (const auto found = connections_.find(thread); found != connections_.end() && found->second->handle)
        sqlite3_interrupt(found->second->handle);
}

void sqlite_interrupt_thread(std::thread::id thread)
{
    std::vector<std::shared_ptr<SqliteFile>> files;
    {
        std::lock_guard lock(s_files_mutex);
        for (const std::weak_ptr<SqliteFile> &known : s_files)
            if (std::shared_ptr<SqliteFile> alive = known.lock())
                files.push_back(std::move(alive));
    }
    for (const std::shared_ptr<SqliteFile> &file : files)
        file->interrupt(thread);
}

void SqliteFile::forget_thread(std::thread::id thread)
{
    std::unique_ptr<Connection> closing;
    std::lock_guard lock(mutex_);
    if (const auto found = connections_.find(thread); found != connections_.end()) {
        closing = std::move(found->second);
        connections_.erase(found);
    }
}

void SqliteFile::add_view(object *view)
{
    std::lock_guard lock(mutex_);
    views_.push_back(view);
}

void SqliteFile::remove_view(object *view)
{
    std::lock_guard lock(mutex_);
    std::erase(views_, view);
}

std::vector<object *> SqliteFile::views() const
{
    std::lock_guard lock(mutex_);
    return views_;
}

void SqliteFile::transaction_begins(Connection &connection)
{
    if (!wal_pending_.exchange(false))
        return;
    sqlite3_exec(connection.handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    write_ahead_synchronous(connection.handle);
}

}  // namespace vorl::database
