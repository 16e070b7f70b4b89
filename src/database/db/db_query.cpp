// db_query.cpp: statements formatted like printf into a fixed buffer on the stack, statements with
// bound values, the table-creation helpers, transactions and views.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "database/db/db_ops.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/database.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::database::ops;

// Formatted statements fit this buffer with their terminating zero.
constexpr size_t statement_size = 4096;

// A statement too long for the buffer is not run, or, run silently, is cut. A silent statement runs with
// the database's "log" attribute off; it is formatted once, so a "%" in what it formats to stays itself.
vorl_err run_formatted(t_database *db, t_db_result **result, bool silent, const char *format, va_list args)
{
    // A null database counts as success here, and the result pointer is left untouched.
    // db_query_direct and the bound queries answer VORL_ERR_GENERIC in that case.
    if (!db)
        return VORL_ERR_NONE;
    char sql[statement_size];
    const int length = std::vsnprintf(sql, sizeof sql, format, args);
    // vsnprintf answers the length the whole text would need, without its terminating zero. A text
    // of 4095 characters therefore passes and one of 4096 is refused. The test for a negative
    // length comes first, since the cast would turn it into a huge number.
    if (!silent && (length < 0 || static_cast<size_t>(length) >= sizeof sql)) {
        cpost("DB: Query Overrun!\n");
        return VORL_ERR_GENERIC;
    }
    if (!silent)
        return ops().execute(db, sql, result);
    symbol *log = gensym("log");
    // The value found is kept and put back after the call, whatever execute answered, so a
    // database that was not logging before does not start to.
    const long was = object_attr_getlong(db, log);
    object_attr_setlong(db, log, 0);
    const vorl_err rc = ops().execute(db, sql, result);
    object_attr_setlong(db, log, was);
    return rc;
}

}  // namespace

// The SQL is a printf format, so a literal percent sign has to be written twice. db_query_direct
// takes its text as it stands, and db_query_bound passes the values apart from it.
vorl_err db_query(t_database *db, t_db_result **result, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const vorl_err rc = run_formatted(db, result, false, format, args);
    va_end(args);
    return rc;
}

// Nothing is formatted or copied here, so the length limit of the formatted statements does not
// apply.
vorl_err db_query_direct(t_database *db, t_db_result **result, const char *sql)
{
    return db ? ops().execute(db, sql, result) : static_cast<long>(VORL_ERR_GENERIC);
}

// Only the logging is suppressed: the error code of the statement still comes back to the caller.
vorl_err db_query_silent(t_database *db, t_db_result **result, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const vorl_err rc = run_formatted(db, result, true, format, args);
    va_end(args);
    return rc;
}

vorl_err db_query_getlastinsertid(t_database *db, long *id)
{
    ops().getlastinsertid(db, id);
    return VORL_ERR_NONE;
}

// The key column takes the table name less one final "s": "events" gets "event_id", "media" gets
// "media_id" and "glass" gets "glas_id". Code that joins on these keys has to follow the same
// rule.
vorl_err db_query_table_new(t_database *db, const char *tablename)
{
    char singular[256];
    strncpy_zero(singular, tablename ? tablename : "", sizeof singular);
    // The length test keeps an empty name from indexing before the start of the buffer.
    if (const size_t length = std::strlen(singular); length > 0 && singular[length - 1] == 's')
        singular[length - 1] = '\0';
    // An existing table is left as it is, whatever columns it has. A new one starts with its key
    // alone, and db_query_table_addcolumn supplies the rest.
    return db_query(db, nullptr, "CREATE TABLE IF NOT EXISTS %s ( %s_id INTEGER PRIMARY KEY NOT NULL )", tablename,
                    singular);
}

vorl_err db_query_table_addcolumn(t_database *db, const char *tablename, const char *columnname,
                                  const char *columntype, const char *flags)
{
    // The flags have a format of their own because a null pointer may not be given to %s.
    if (flags)
        return db_query_silent(db, nullptr, "ALTER TABLE %s ADD COLUMN %s %s %s", tablename, columnname, columntype,
                               flags);
    return db_query_silent(db, nullptr, "ALTER TABLE %s ADD COLUMN %s %s", tablename, columnname, columntype);
}

vorl_err db_transaction_start(t_database *db) { return ops().starttransaction(db); }
vorl_err db_transaction_end(t_database *db) { return ops().endtransaction(db); }
vorl_err db_transaction_flush(t_database *db) { return ops().flush(db); }

// The view pointer is written on both paths and decides the error code. Null or empty SQL reaches
// createview as a null symbol, and db_view_setquery can set a query later.
vorl_err db_view_create(t_database *db, const char *sql, t_db_view **view)
{
    if (!view)
        return VORL_ERR_GENERIC;
    *view = db ? ops().createview(db, sql && sql[0] ? gensym(sql) : nullptr) : nullptr;
    return *view ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// Takes the address of the caller's pointer in order to null it, so that a second call with the
// same variable does not reach removeview.
vorl_err db_view_remove(t_database *db, t_db_view **view)
{
    if (!view)
        return VORL_ERR_NONE;
    if (db && *view)
        ops().removeview(db, *view);
    *view = nullptr;
    return VORL_ERR_NONE;
}

// The error code tells only whether there was a view. A null result obtained from an existing view
// still comes with VORL_ERR_NONE, so callers have to check the result too.
vorl_err db_view_getresult(t_db_view *view, t_db_result **result)
{
    if (!result)
        return VORL_ERR_GENERIC;
    *result = view ? ops().getresult(view, gensym("getresult")) : nullptr;
    return view ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

vorl_err db_view_setquery(t_db_view *view, const char *query)
{
    if (!view)
        return VORL_ERR_GENERIC;
    return object_attr_setsym(view, gensym("query"), gensym(query ? query : ""));
}

long vorl::database::db_query_bound(object *db, object **result, const char *sql,
                                    std::initializer_list<db_value> values)
{
    if (!db)
        return VORL_ERR_GENERIC;
    // The array behind an initializer list lasts only as long as the caller's full expression, so
    // the pointer is good for this call and must not be kept.
    return ops().execbound(db, sql, values.begin(), static_cast<long>(values.size()), result);
}

long vorl::database::db_query_bound(object *db, object **result, const char *sql, const std::vector<db_value> &values)
{
    if (!db)
        return VORL_ERR_GENERIC;
    // An empty vector may give a null pointer here, together with a count of 0.
    return ops().execbound(db, sql, values.data(), static_cast<long>(values.size()), result);
}

// Answers 0 for a failed query, for no records and for a field that is not a number, so a caller
// cannot tell these from a stored 0.
long vorl::database::db_first_long(object *db, const char *sql, std::initializer_list<db_value> values)
{
    t_db_result *found = nullptr;
    long number = 0;
    if (db_query_bound(db, &found, sql, values) == VORL_ERR_NONE && db_result_numrecords(found) > 0)
        number = db_result_long(found, 0, 0);
    // The result is freed whether or not the query succeeded, and only after the number has been
    // read out of it.
    if (found)
        object_free(found);
    return number;
}
