/* database.h: SQL databases for the application and for externals. A database is an object of the
   class "sqlite" (namespace "nobox") that opens one database file; the db_ functions make it, run
   statements on it and read the records of their results, each through the class's operations found
   once by name. A result's record is an array of field texts, one per column (a null pointer for an
   SQL NULL). Dates are stored as the text "YYYY-MM-DD hh:mm:ss" of local time. The file database of the
   editor answers its state, statements, tags, searches and folder filters here too.
   Implemented by the database layer. */
#ifndef VORL_DATABASE_H
#define VORL_DATABASE_H

#include "vorl/base.h"

VORL_BEGIN_C

/* The database and its results and views are opaque objects, freed as the functions below say. */
typedef object t_database;
typedef object t_db_result;
typedef object t_db_view;
typedef struct _dictionary _dictionary;

/* Finds the class's operations once; later calls return at once. The start-up calls it. */
void db_init(void);

/* Flag bit 0 of db_open_ext: open the file read-only. */
enum { DB_OPEN_FLAGS_READONLY = 1 };

/* Makes a database object in *db (freeing the one already there) named after name, on the file at
   fullpath (any path form), or on a database of its own in memory without a path: 0, or -1 with *db
   null when the path cannot be conformed or the file not opened. */
vorl_err db_open(symbol *name, const char *fullpath, t_database **db);
vorl_err db_open_ext(symbol *name, const char *fullpath, t_database **db, long flags);
/* Frees the database, sets *db to null: 0. */
vorl_err db_close(t_database **db);

/* Formats the statement like printf into 4,096 bytes and runs it: 0, or the class's non-zero answer
   for a failed statement; -1 without running when the text is 4,096 characters or longer ("DB: Query
   Overrun!" in the log); 0 with nothing done for a null database. A result is handed out in *result
   when result is not null (free it with object_free). The _silent form runs with the database's "log"
   attribute off and cuts a long statement instead; the _direct form runs the text unformatted (-1 for
   a null database). */
vorl_err db_query(t_database *db, t_db_result **result, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
vorl_err db_query_direct(t_database *db, t_db_result **result, const char *sql);
vorl_err db_query_silent(t_database *db, t_db_result **result, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
/* Stores the row id of the last insertion on this thread: 0. */
vorl_err db_query_getlastinsertid(t_database *db, long *id);
/* "CREATE TABLE IF NOT EXISTS" with the key column named after the table, one trailing "s" dropped
   (items: item_id); adds a column quietly (an existing column fails without a report). */
vorl_err db_query_table_new(t_database *db, const char *tablename);
vorl_err db_query_table_addcolumn(t_database *db, const char *tablename, const char *columnname,
                                  const char *columntype, const char *flags);

/* Transactions of this thread on the database; they nest, the outermost one commits. Flushing commits
   what the open transaction holds so far. The database must not be null. */
vorl_err db_transaction_start(t_database *db);
vorl_err db_transaction_end(t_database *db);
vorl_err db_transaction_flush(t_database *db);

/* Views keep a current result of their query, which changes when the database's data change; their
   clients hear "dbview_update". */
vorl_err db_view_create(t_database *db, const char *sql, t_db_view **view);
vorl_err db_view_remove(t_database *db, t_db_view **view);
vorl_err db_view_getresult(t_db_view *view, t_db_result **result);
vorl_err db_view_setquery(t_db_view *view, const char *query);

/* Reading a result: the next record (null after the last or for a null result), rewinding, emptying,
   the counts (0 for a null result), a field's name and text, and a field read as a number or a date
   (0 when the text is null or not one). */
char **db_result_nextrecord(t_db_result *result);
void db_result_reset(t_db_result *result);
void db_result_clear(t_db_result *result);
long db_result_numrecords(t_db_result *result);
long db_result_numfields(t_db_result *result);
char *db_result_fieldname(t_db_result *result, long fieldindex);
char *db_result_string(t_db_result *result, long recordindex, long fieldindex);
long db_result_long(t_db_result *result, long recordindex, long fieldindex);
float db_result_float(t_db_result *result, long recordindex, long fieldindex);
unsigned long db_result_datetimeinseconds(t_db_result *result, long recordindex, long fieldindex);

/* Date texts and seconds since 1904 (the system's date count); a text without its time is midnight.
   The string holds 20 bytes. */
void db_util_stringtodate(const char *string, unsigned long *date);
void db_util_datetostring(unsigned long date, char *string);

/* The file database: -1 when there is none (not an editor target, or shutting down), 1 when it is
   ready, 0 while it is being built and the prebuilt one answers. */
long vorldb_getstate(void);
/* Filters the folder's (database path form, or a pattern "*" followed by "/name") files of a kind
   ("*" for every kind, "folder" for its subfolders) with "ignore" or "include". */
void vorldb_filter(symbol *filter, symbol *path, symbol *kind);

/* Statements on the file database, formatted like vorldb_query's printf form into 4,096 bytes (longer:
   "DB: Query Overrun!" in the log, -1, nothing run): on the own database when it is ready, else on the
   prebuilt one. The execute value, -1 without a database; a result handed out is freed with
   object_free. The _direct form runs the text as it is. */
long vorldb_query(t_db_result **result, const char *format, ...) __attribute__((format(printf, 2, 3)));
long vorldb_query_direct(t_db_result **result, const char *sql);
/* Adds the tag to the row of that name and kind ("object", "patcher", ...) and writes it. */
void vorldb_tag(const char *name, const char *kind, symbol *tag);
/* Appends to out's atom array "results" one dictionary (column name to text) per row that the query
   dictionary asks for: its keys beginning with "_" are _things columns, each symbol of their values a
   LIKE pattern the column matches ("\" escapes "%", "_" and itself); "select" names the columns
   answered (all when missing), "distinct" non-zero drops repeated rows. 0, or -1 (nothing run) for a
   query without conditions or a key or column that is no column of _things. */
vorl_err vorldb_search(_dictionary *out, _dictionary *query);
/* The same with the query made from attribute text ("@_name poly%% @_kind object"). */
vorl_err vorldb_search_sprintf(_dictionary *out, const char *format, ...);

VORL_END_C

#endif
