// db_ops.h: the operations of the SQL class, found once by method name and then called through these
// pointers, so that a statement, a record step or a field read costs one call and no message lookup;
// and the statements with bound values that the layer's own code runs through them.
#pragma once

#include <initializer_list>
#include <vector>

#include "database/sqlite/sqlite.h"
#include "vorl/object.h"

namespace vorl::database {

struct db_ops {
    long (*execute)(object *db, const char *sql, object **result);
    long (*getlastinsertid)(object *db, long *id);
    long (*starttransaction)(object *db);
    long (*endtransaction)(object *db);
    long (*flush)(object *db);
    object *(*createview)(object *db, symbol *query);
    long (*removeview)(object *db, object *view);
    object *(*getresult)(object *view, symbol *selector);
    char **(*nextrecord)(object *result);
    long (*reset)(object *result);
    long (*clear)(object *result);
    long (*numrecords)(object *result);
    long (*numfields)(object *result);
    char *(*fieldnamebyindex)(object *result, long field);
    char *(*valuebyindex)(object *result, long record, long field);
    sqlite_execbound_method execbound;
};

// The table, bound on first use (db_init binds it at start-up; an external that opens a database
// before it, or in a target that never binds it, finds it bound all the same).
const db_ops &ops();

// Runs one statement whose parameters take the values: the execute value, as db_query_direct answers
// it (-1 for a null database).
long db_query_bound(object *db, object **result, const char *sql, std::initializer_list<db_value> values);
long db_query_bound(object *db, object **result, const char *sql, const std::vector<db_value> &values);
// The first field of the first record such a statement answers as a number; 0 when it answers none.
long db_first_long(object *db, const char *sql, std::initializer_list<db_value> values);

}  // namespace vorl::database
