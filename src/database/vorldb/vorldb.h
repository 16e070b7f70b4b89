// vorldb.h: the file database as the application meets it: its start-up and shut-down, the global
// object's messages, the table through which the lower layers reach it, the package of a folder and
// the database's ready flag and path.
#pragma once

#include "vorl/base.h"
#include "vorl/class.h"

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

// Writes the package name of the folder (database path form, or its path id) into name (512 bytes):
// 1 when the folder belongs to a package or to the application, else 0 with an empty name.
long vorldb_path2package(const char *dbpath, short path, char *name);
// Whether queries go to the own database; the path of the database answering them (the empty symbol
// when none does).
long vorldb_getready();
symbol *vorldb_getpath();
// The update waits for this flag (the search path sets it once the user's folder is settled).
void vorldb_update_setready(long flag);

namespace vorl::database {

// The database layer's side of the file layer's table, which the application installs.
interface_vorldb &vorldb_interface();

}  // namespace vorl::database
