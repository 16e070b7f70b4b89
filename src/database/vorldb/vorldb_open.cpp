// vorldb_open.cpp: the file database's life: its set-up once per run, opening it (read-only when another
// copy of the application holds its lock) and starting its update, the reset that the global object's
// "db.reset" asks for, and the shut-down, which compacts the database and gives up the lock.
#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_filters.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_metadata.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_userdb.h"
#include "database/vorldb/vorldb_worker.h"
#include "kernel/base/method_cast.h"
#include "vorl/database.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::database {
namespace {

symbol *vorldb_name() { return gensym("__vorldb__"); }

// Resets on behalf of speaker, the object its warnings are posted for; vorldb_reset passes null.
// The tables are dropped and built anew only if the database can be had, this process may write to
// it and no update is running, since an update would be writing to the tables being dropped.
void reset_from(object *speaker)
{
    if (!vorldb_target())
        return;
    // Taken just to learn whether there is a database, and given back at once, because vorldb_drop
    // takes it again for itself.
    object *db = vorldb_getdb_start_internal(0);
    if (db)
        vorldb_getdb_stop(0);
    if (db && s_vorldb_canwrite.load() && !vorldb_update_running()) {
        vorldb_drop();
        vorldb_update(nullptr);
    } else if (!s_vorldb_canwrite.load()) {
        object_warn(speaker, "Database is in read-only mode. Cannot reset the database at this time.");
    } else {
        object_warn(speaker, "Database is currently building. Please wait for it to finish.");
    }
}

void vorl_db_reset(object *x) { reset_from(x); }
void vorl_userdb_reset(object *) { vorldb_user_singleton_drop(); }
void vorl_userdb_purge(object *) { vorldb_user_singleton_purge(); }
void vorl_userdb_resetvalidated(object *) { userdb_reset_validatedexterns(); }

}  // namespace

void vorldb_init()
{
    // The exchange lets one caller through; later calls return here until vorldb_free clears the
    // flag. The target is tested first, so a target without a database leaves the flag unset and
    // vorldb_new stops at its own test of it.
    if (!vorldb_target() || s_inited.exchange(true))
        return;
    vorldb_tags_initclass();
    dbthing_initclass();
    char fullpath[VORL_PATH_CHARS] = "";
    vorldb_getfilepath(nullptr, nullptr, fullpath);
    // Kept as a symbol because vorldb_donew reads the path after this buffer is gone.
    s_sym_dbpath = gensym(fullpath);
    s_sym_fallback_dbpath = gensym("Q38:/support/q38.vorldb");
    systhread_rwlock_new(&s_vorldb_rwlock, SYSTHREAD_RWLOCK_LITE);
    vorldb_bind_noltobjects();
    // vorldb_free itself frees only the file database's lock, so a second set-up in the same run
    // may find this one still there.
    if (!s_userdb_rwlock)
        systhread_rwlock_new(&s_userdb_rwlock, SYSTHREAD_RWLOCK_LITE);
    systhread_rwlock_wrlock(s_userdb_rwlock);
    if (!s_userdb)
        s_userdb = vorldb_userdb_open();
    systhread_rwlock_wrunlock(s_userdb_rwlock);
    vorldb_user_singleton_purge();
}

// Returns 1 only when this call opened the database, and 0 both on failure and when it was already
// open, so vorldb_new starts no second update. vorldb_new calls it with the write lock held.
long vorldb_donew()
{
    if (s_ready.load())
        return 0;
    if (db_open_ext(vorldb_name(), s_sym_dbpath->name, &s_vorldb, 0) != VORL_ERR_NONE) {
        cpost("vorldb: could not create db instance.\n");
        return 0;
    }
    // The check gets the address of the handle and may change it, so the handle is tested again
    // before the view is made on it.
    s_vorldb_canwrite.store(vorldb_verify_canwrite(vorldb_name(), s_sym_dbpath->name, &s_vorldb) != 0);
    if (!s_vorldb)
        return 0;
    db_view_create(s_vorldb, nullptr, &s_dbview);
    return 1;
}

// Does not ask whether this process may write: reset_from and vorldb_free test s_vorldb_canwrite
// before calling.
void vorldb_drop()
{
    vorldb_enablenotifications(0);
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    db_query(db, nullptr, "DROP TABLE _environment; DROP TABLE _paths; DROP TABLE _things; ");
    db_query(db, nullptr, "DROP TABLE IF EXISTS _search; DROP TABLE IF EXISTS _rankFactors;");
    vorldb_getdb_stop(0);
}

}  // namespace vorl::database

using namespace vorl::database;

void vorldb_startup() { vorldb_init(); }

void vorldb_new()
{
    // Does nothing if vorldb_startup has already run the set-up.
    vorldb_init();
    if (!s_inited.load())
        return;
    systhread_rwlock_wrlock(s_vorldb_rwlock);
    const long opened = vorldb_donew();
    systhread_rwlock_wrunlock(s_vorldb_rwlock);
    if (!opened)
        return;
    s_notification_enabled.store(1);
    vorldb_enablenotifications(0);
    vorldb_update(nullptr);
}

void vorldb_reset() { reset_from(nullptr); }

void vorldb_free()
{
    if (!s_inited.load())
        return;
    // The threads end first: their transactions are closed before the database is compacted (or, after a
    // change of language, dropped to be built anew at the next start).
    vorldb_update_stop();
    vorldb_worker_stop();
    // Frees the entries no pass has taken; a pass deletes those it took itself.
    vorldb_metadata_clear();
    if (s_vorldb_droponquit.load() && s_vorldb_canwrite.load())
        vorldb_drop();
    object *db = vorldb_getdb_start_internal(0);
    // From here on a metadata pass discards its schedule instead of reading the files.
    s_freeing.store(true);
    if (db) {
        if (s_vorldb_canwrite.load()) {
            // SQLite refuses VACUUM inside an open transaction, hence the flush before it.
            db_transaction_flush(db);
            db_query(db, nullptr, "VACUUM");
        }
        vorldb_getdb_stop(0);
    }
    systhread_rwlock_wrlock(s_vorldb_rwlock);
    if (s_vorldb) {
        // The backup is asked for and the view removed while the handle is still valid; db_close
        // ends it.
        object_method(s_vorldb, gensym("create_backup"));
        db_view_remove(s_vorldb, &s_dbview);
        db_close(&s_vorldb);
    }
    systhread_rwlock_wrunlock(s_vorldb_rwlock);
    db_close(&s_fallbackdb);
    vorldb_userdb_close();
    // The lock goes after the file database is closed, so another copy of the application cannot
    // become its writer while this one still has it open.
    db_close(&s_lockdb_vorldb);
    db_close(&s_lockdb_userdb);
    systhread_rwlock_free(s_vorldb_rwlock);
    s_vorldb_rwlock = nullptr;
    vorldb_filters_clear();
    dbthing_clearmap();
    // The run may open the database again (a host, a test): it starts from nothing.
    s_ready.store(false);
    s_vorldb_canwrite.store(false);
    s_initial_build.store(false);
    s_notification_enabled.store(0);
    s_freeing.store(false);
    // Cleared last: until then vorldb_init returns at once, so a new start finds the other flags
    // already reset.
    s_inited.store(false);
}

void vorlobj_register_vorldb(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(vorl_db_reset), "db.reset", 0);
    class_addmethod(c, vorl::as_method(vorl_userdb_reset), "userdb.reset", 0);
    class_addmethod(c, vorl::as_method(vorl_userdb_purge), "userdb.purge", 0);
    class_addmethod(c, vorl::as_method(vorl_userdb_resetvalidated), "userdb.resetvalidated", 0);
}
