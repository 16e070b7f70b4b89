// sqlite.h: our SQL database class "sqlite", with its result class "sqlite_result" and its view class
// "sqlite_view" (all in "nobox"), as the rest of the database layer meets it: the class set-up, and the
// one method of the class that no message reaches, which runs a statement with its values bound to
// its parameters instead of written into its text.
#pragma once

#include <string>
#include <thread>

#include "vorl/base.h"
#include "vorl/symbol.h"

namespace vorl::database {

// A value bound to a statement parameter: a text (a null text is SQL NULL) or an integer.
struct db_value {
    db_value(const char *t) : text(t) {}
    // The text stays the string's: it must outlive the statement's run.
    db_value(const std::string &t) : text(t.c_str()) {}
    db_value(symbol *s) : text(s ? s->name : nullptr) {}
    db_value(long long n) : number(n), is_number(true) {}
    db_value(long n) : number(n), is_number(true) {}
    db_value(int n) : number(n), is_number(true) {}

    const char *text = nullptr;
    long long number = 0;
    bool is_number = false;
};

// The method, found by this name and called directly: (database, one SQL statement whose parameters
// ?1, ?2, ... take the values in order, the values, their count, the address of a result pointer or
// null) → 0, or SQLite's code when the statement failed (reported as the database's "log" and "quiet"
// attributes say). The statement is prepared once per thread and kept.
inline constexpr const char *sqlite_execbound_name = "execbound";
using sqlite_execbound_method = long (*)(object *db, const char *sql, const db_value *values, long count,
                                         object **result);

// The statement as it would run on the database object with the values bound, the values written
// into its text; empty when it does not prepare.
std::string sqlite_expanded_sql(object *db, const char *sql, const db_value *values, long count);

// Interrupts the statement the thread runs on any database object of this class (sqlite3_interrupt);
// it ends with SQLITE_INTERRUPT, which is not reported. Callable from any thread.
void sqlite_interrupt_thread(std::thread::id thread);

// Registers the three classes, once.
void sqlite_initclass();

}  // namespace vorl::database
