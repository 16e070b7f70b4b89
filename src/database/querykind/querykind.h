// querykind.h: the query-by-kind object: one database query under a label, run through the function
// it was made with, answering the names of the rows found (their first field) and, when asked, their
// second field, as arrays of symbols. Made by name with a category name of the object lists, it
// queries that category's rows and answers "get" too.
#pragma once

#include "vorl/database.h"
#include "vorl/object.h"

struct t_querykind;

// The query: (the object, the result out, the names and second slots, the two numbers of "execute"):
// 0 when it made a result.
using t_querykind_fn = long (*)(t_querykind *x, t_db_result **result, symbol ***names, symbol ***second, long a,
                                long b);

// An object of the class "querykind" ("nobox"), with two values kept for its function.
struct t_querykind {
    object ob;
    t_querykind_fn query;
    symbol *label;
    long value1;
    long value2;
};

// Registers the class with "execute" and "getlabel", which only code calls; once, at start-up.
void querykind_initclass();
t_querykind *querykind_new(t_querykind_fn query, symbol *label, long value1, long value2);
// Runs the query: count its records (0 when the function fails), names a new array of their first
// fields, second, when given, one of their second fields; the caller frees the arrays. With no record
// no array is made.
void querykind_execute(t_querykind *x, long *count, symbol ***names, symbol ***second, long a, long b);
symbol *querykind_getlabel(t_querykind *x, symbol **label);

// The object of an object-list category ("objects", "abstractions", ... "audio"), labelled with its
// name: its rows' names and kinds, sorted by name. A name that is no category makes an object whose
// query fails.
t_querykind *querykind_new_forcategory(symbol *category);
// "get": execute with the names and the kinds: 0, or -1 when nothing was found (count 0, no arrays).
long querykind_get(t_querykind *x, long *count, symbol ***names, symbol ***kinds);
