// vorldb.h: the file database as the application meets it: its start-up and shut-down, the global
// object's messages, the table through which the lower layers reach it, the package of a folder and
// the database's ready flag and path.
#pragma once

#include <string>
#include <vector>

#include "vorl/base.h"
#include "vorl/class.h"
#include "vorl/database.h"
#include "files/interface/interface_vorldb.h"

class interface_vorldb;

// Once per run: the classes, the database's path, the locks. The start-up's step "vorldb_startup".
void vorldb_startup();
// Opens (or makes) the database and starts its update. The start-up's step "vorldb_new", at its end.
void vorldb_new();
// Builds a database at the file on this thread, as a first build does, from the configuration of the
// application's "interfaces" folders, with no lock: the prebuilt fallback is made so. Whether it was.
bool vorldb_build_file(const char *fullpath);
// Shut-down: the database is compacted and freed, the update stopped, the lock given up.
void vorldb_free();
// The global object's "db.reset": drops the tables and builds them anew, when this process may write
// and no update runs (else it says why on the console).
void vorldb_reset();
// Adds the file database's messages to the class of the global object "vorl".
void vorlobj_register_vorldb(vorlclass *c);

// Placeholder objects: the table made at the patcher's start-up (freed by a quit task), and a name an
// object box knows without its class, with its package and tags, listed with the objects.
void fakeobject_init();
void fakeobject_shutdown();
void fakeobject_register(const char *name, const char *package, const char *tags);

// The export target's objects: the rows of its description dictionary (those of the last one replaced),
// and the documentation folder of its package queued; the description asked of the export target when
// it is ready (after each configuration); the binding of the first to "##vorldb_addnoltobjects##", which
// the export target calls.
void vorldb_addnoltobjects(_dictionary *refdict);
void vorldb_acquirenoltobjects();
void vorldb_bind_noltobjects();

// Writes the package name of the folder (database path form, or its path id) into name (512 bytes):
// 1 when the folder belongs to a package or to the application, else 0 with an empty name.
long vorldb_path2package(const char *dbpath, short path, char *name);
// Whether queries go to the own database; the path of the database answering them (the empty symbol
// when none does).
long vorldb_getready();
symbol *vorldb_getpath();
// The update waits for this flag (the search path sets it once the user's folder is settled).
void vorldb_update_setready(long flag);

// The statements of the file database beside the exported ones (vorl/database.h): on the own database
// only, even while it is first built (_nofb), and only when this process may write it
// (_insert_nofb). The execute value, -1 without such a database.
long vorldb_query_nofb(t_db_result **result, const char *format, ...) __attribute__((format(printf, 2, 3)));
long vorldb_query_direct_nofb(t_db_result **result, const char *sql);
long vorldb_query_insert_nofb(t_db_result **result, const char *format, ...) __attribute__((format(printf, 2, 3)));
// The own database's transactions (nothing without one); they nest.
void vorldb_transaction_start();
void vorldb_transaction_end();
void vorldb_transaction_flush();

// The listener, made once at start-up (the step "vorldb_listener_init") and freed at shut-down: its
// clients hear "update" with the progress pointer whenever the database tells of a change; on the main
// thread the global object "vorl" then hears "dbupdated" while notifications are on, and the active
// window's view "commandupdate". Null outside the editor targets.
void vorldb_listener_init();
void vorldb_listener_shutdown();
object *vorldb_getlistener();
// Tells of a change: the end of an update or a worker run (no progress), or an update's percentage.
void vorldb_notify(long *progress);
// The last percentage told, -1 when none.
long vorldb_getprogress();

// Searches with several query dictionaries, their groups of conditions joined by OR (vorldb_search).
long vorldb_search_or(_dictionary *out, long count, _dictionary **queries);
// One more use of the name typed into an object box (blanks around it dropped) on the rows of objects
// and patchers of that name; a database this process may write only.
void vorldb_object_typed(object *box, symbol *name);

// The text as a LIKE pattern that matches only itself: "%", "_" and "\" each after a backslash.
std::string vorldb_like_escape(const char *text);

// A condition for a folder's listing: given 0 and the folder, a new string object of SQL over the
// _things columns, or null.
typedef object *(*t_vorldb_condition)(long, short);
// The files the database holds in the folder, in the order of their names: only those of the types
// type_flags names (typelist_make) when it is not 0, else those the condition (when given) admits.
// 0, or -1 with none when there is no database or the folder has no path.
long vorldb_enumerate_path(short path, t_vorldb_condition condition, long type_flags,
                           std::vector<vorldb_listed_file> &files);

namespace vorl::database {

// The database layer's side of the file layer's table, which the application installs.
interface_vorldb &vorldb_interface();

}  // namespace vorl::database
