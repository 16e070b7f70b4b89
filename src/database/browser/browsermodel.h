// browsermodel.h: the browser model, the view-independent half of the file browser: it drives a
// category owner through its base pass (the queries with which the owner fills its own tables) and its
// searches, whose results it hands to a view as "displayresults". A search's SQL runs on the model's
// query thread, so that typing never waits on the database: a search replaces the one waiting (the
// newest waits a short quiet time, 150 ms unless set otherwise), interrupts a stale one that runs, and
// the results of only the newest are filtered by the owner and shown, on the main thread, in the order
// of the records. The base pass and searches the owner answers itself run at once on the main thread.
#pragma once

#include "vorl/object.h"

typedef struct _dictionary _dictionary;
struct t_browsermodel;

// Registers the "nobox" class "browsermodel"; once.
void browsermodel_initclass();
// A new model, registered in "nobox" under a unique name; freed with object_free (its query thread
// ends, results not shown yet are dropped).
t_browsermodel *browsermodel_new();

// The base pass: "finalize" 0, the owner's base queries 0, 1, ... each run with every record handed to
// "baseresult", until the owner gives no statement, then "finalize" 1.
void browsermodel_basequery(t_browsermodel *x, object *owner);
// A search for the request ("text", "extra"): the view receives "displayresults" with the results
// dictionary ("results": the result dictionaries in order), which stays the model's.
void browsermodel_query(t_browsermodel *x, object *view, object *owner, _dictionary *request);
// The quiet time a search's SQL waits for a newer one, in milliseconds.
void browsermodel_setdebounce(t_browsermodel *x, long milliseconds);
// The last request and the last results, the model's own (null before the first).
_dictionary *browsermodel_getquery(t_browsermodel *x);
_dictionary *browsermodel_getresults(t_browsermodel *x);

// At most this many field values of a record reach the owner.
inline constexpr long kBrowserModelMaxFields = 100;
