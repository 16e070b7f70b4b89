// vorldb_access.cpp: the file database's state, and handing the database out: under the read side of
// its lock for statements (the write side only to open, rebuild or free the database object), the
// prebuilt fallback while the own one is being built, and the state that callers ask for.
#include <mutex>

#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "kernel/base/editor_target.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/database.h"
#include "vorl/symbol.h"

namespace vorl::database {

object *s_vorldb = nullptr;
object *s_fallbackdb = nullptr;
object *s_lockdb_vorldb = nullptr;
object *s_lockdb_userdb = nullptr;
object *s_dbview = nullptr;
symbol *s_sym_dbpath = nullptr;
symbol *s_sym_fallback_dbpath = nullptr;
char s_vorldb_filename[512] = "";
systhread_rwlock s_vorldb_rwlock = nullptr;
std::atomic<bool> s_vorldb_canwrite{false};
std::atomic<bool> s_ready{false};
std::atomic<bool> s_vorldb_droponquit{false};
std::atomic<bool> s_freeing{false};
std::atomic<bool> s_inited{false};
std::atomic<bool> s_initial_build{false};
std::atomic<long> s_notification_enabled{0};

namespace {

// Readers on several threads may find the fallback missing at once; one of them opens it.
std::mutex s_fallback_mutex;

void lock(char write)
{
    if (write)
        systhread_rwlock_wrlock(s_vorldb_rwlock);
    else
        systhread_rwlock_rdlock(s_vorldb_rwlock);
}

object *fallback()
{
    std::lock_guard guard(s_fallback_mutex);
    if (!s_fallbackdb && s_sym_fallback_dbpath)
        db_open_ext(gensym("__fallback_vorldb__"), s_sym_fallback_dbpath->name, &s_fallbackdb,
                    DB_OPEN_FLAGS_READONLY);
    return s_fallbackdb;
}

}  // namespace

bool vorldb_target() { return editor_test_target(); }

object *vorldb_getdb_start_internal(char write)
{
    if (!s_vorldb_rwlock)
        return nullptr;
    lock(write);
    if (s_vorldb && !s_freeing.load())
        return s_vorldb;
    vorldb_getdb_stop(write);
    return nullptr;
}

void vorldb_getdb_stop(char write)
{
    if (!s_vorldb_rwlock)
        return;
    if (write)
        systhread_rwlock_wrunlock(s_vorldb_rwlock);
    else
        systhread_rwlock_rdunlock(s_vorldb_rwlock);
}

object *vorldb_getdb_start()
{
    if (!s_vorldb_rwlock)
        return nullptr;
    lock(0);
    object *db = s_freeing.load() ? nullptr : s_ready.load() ? s_vorldb : fallback();
    if (!db)
        vorldb_getdb_stop(0);
    return db;
}

void vorldb_enablenotifications(long on)
{
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    const long count = on ? ++s_notification_enabled : --s_notification_enabled;
    object_attr_setlong(db, gensym("changenotification"), count > 0 ? 1 : 0);
    vorldb_getdb_stop(0);
}

}  // namespace vorl::database

using namespace vorl::database;

long vorldb_getstate(void)
{
    if (!vorldb_target() || s_freeing.load())
        return -1;
    if (vorldb_getdb_start_internal(0)) {
        const bool ready = s_ready.load();
        vorldb_getdb_stop(0);
        if (ready)
            return 1;
    }
    if (!vorldb_getdb_start())
        return -1;
    vorldb_getdb_stop(0);
    return 0;
}

long vorldb_getready() { return s_ready.load() ? 1 : 0; }

symbol *vorldb_getpath()
{
    switch (vorldb_getstate()) {
    case 1: return s_sym_dbpath;
    case 0: return s_sym_fallback_dbpath;
    default: return _common_symbols->s_empty;
    }
}
