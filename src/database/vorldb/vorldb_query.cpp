// vorldb_query.cpp: the statements every reader and writer of the file database runs: formatted like
// printf into a fixed buffer, on the database that answers queries (the prebuilt fallback while the own
// one is first built) or on the own one only, and writing ones only where this process may write;
// and the transactions around many changes.
#include <cstdarg>
#include <cstdio>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/database.h"
#include "vorl/post.h"

namespace vorl::database {
namespace {

constexpr size_t statement_size = 4096;

// Which database a statement goes to.
enum class Target { answering, own, own_writable };

object *take(Target target)
{
    if (!vorldb_target())
        return nullptr;
    object *db = target == Target::answering ? vorldb_getdb_start() : vorldb_getdb_start_internal(0);
    if (db && target == Target::own_writable && !s_vorldb_canwrite.load()) {
        vorldb_getdb_stop(0);
        return nullptr;
    }
    return db;
}

long run(Target target, t_db_result **result, const char *sql)
{
    if (result)
        *result = nullptr;
    object *db = take(target);
    if (!db)
        return VORL_ERR_GENERIC;
    const long rc = ops().execute(db, sql, result);
    vorldb_getdb_stop(0);
    return rc;
}

long run_formatted(Target target, t_db_result **result, const char *format, va_list args)
{
    if (result)
        *result = nullptr;
    if (!format)
        return VORL_ERR_GENERIC;
    char sql[statement_size];
    const int length = std::vsnprintf(sql, sizeof sql, format, args);
    if (length < 0 || static_cast<size_t>(length) >= sizeof sql) {
        cpost("DB: Query Overrun!\n");
        return VORL_ERR_GENERIC;
    }
    return run(target, result, sql);
}

long run_bound(Target target, const char *sql, const std::vector<db_value> &values, t_db_result **result)
{
    if (result)
        *result = nullptr;
    object *db = take(target);
    if (!db)
        return VORL_ERR_GENERIC;
    const long rc = db_query_bound(db, reinterpret_cast<object **>(result), sql, values);
    vorldb_getdb_stop(0);
    return rc;
}

// Runs the operation on the own database, when there is one.
void on_own_database(vorl_err (*operation)(t_database *))
{
    if (object *db = vorldb_getdb_start_internal(0)) {
        operation(db);
        vorldb_getdb_stop(0);
    }
}

}  // namespace

}  // namespace vorl::database

using namespace vorl::database;

long vorldb_query_nofb(t_db_result **result, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const long rc = run_formatted(Target::own, result, format, args);
    va_end(args);
    return rc;
}

long vorl::database::vorldb_query_bound_nofb(const char *sql, const std::vector<db_value> &values, t_db_result **result)
{
    return run_bound(Target::own, sql, values, result);
}

long vorl::database::vorldb_query_bound(const char *sql, const std::vector<db_value> &values, t_db_result **result)
{
    return run_bound(Target::answering, sql, values, result);
}

long vorldb_query_direct_nofb(t_db_result **result, const char *sql)
{
    return sql ? run(Target::own, result, sql) : static_cast<long>(VORL_ERR_GENERIC);
}

long vorldb_query_insert_nofb(t_db_result **result, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const long rc = run_formatted(Target::own_writable, result, format, args);
    va_end(args);
    return rc;
}

long vorldb_query(t_db_result **result, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const long rc = run_formatted(Target::answering, result, format, args);
    va_end(args);
    return rc;
}

long vorldb_query_direct(t_db_result **result, const char *sql)
{
    return sql ? run(Target::answering, result, sql) : static_cast<long>(VORL_ERR_GENERIC);
}

void vorldb_transaction_start() { on_own_database(db_transaction_start); }
void vorldb_transaction_end() { on_own_database(db_transaction_end); }
void vorldb_transaction_flush() { on_own_database(db_transaction_flush); }
