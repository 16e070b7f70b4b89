// vorldb_update.cpp: the file database's update. On the main thread it checks the schema and applies
// the configuration in one transaction; its thread then waits until the search path has settled the
// user's folders, flushes the rows of vanished folders and packages, indexes every folder of the search
// path (telling its progress as it goes), then the user's projects, runs the metadata pass over what they
// scheduled, and finishes the update: it writes the queued tags, deletes the configuration's rows that no
// configuration confirmed and, after a first build, records the build's date and fills the completion
// table. Queries go to the fallback until a first build is complete. A database this process may not
// write is only marked ready.
#include <cstdio>
#include <mutex>

#include "database/db/db_ops.h"
#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_index.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_metadata.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_worker.h"
#include "files/path/path_lists.h"
#include "kernel/base/method_cast.h"
#include "vorl/database.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace vorl::database {
namespace {

std::atomic<bool> s_vorldb_update_ready{false};
std::atomic<bool> s_kill_update{false};
std::atomic<bool> s_update_running{false};
// The update thread, kept to be joined: by the shut-down, or by the next update after it ended.
std::mutex s_thread_mutex;
bool s_thread_made = false;
systhread s_vorldb_update_thread{};
char s_update_datetime[32] = "";

void join_thread()
{
    std::lock_guard lock(s_thread_mutex);
    if (!s_thread_made)
        return;
    systhread_join(s_vorldb_update_thread, nullptr);
    s_thread_made = false;
}

void set_ready()
{
    s_ready.store(true);
    std::atomic_ref<void *>(gensym("###VORL_DB_READY###")->thing).store(reinterpret_cast<void *>(1));
}

void readfiles_queued(void *, symbol *, long, atom *) { path_readfiles_frompreferences(); }

// Orphans without a folder go, and so do those whose folder is gone from the disk: nothing would ever
// find them again.
void vorldb_flushorphans(object *db)
{
    db_query(db, nullptr, "DELETE FROM _things WHERE _path IS NULL AND _status = 'orphan'");
    t_db_result *found = nullptr;
    if (db_query(db, &found, "SELECT DISTINCT _path FROM _things WHERE _status = 'orphan'") == VORL_ERR_NONE)
        for (long i = 0; i < db_result_numrecords(found); ++i) {
            const char *folder = db_result_string(found, i, 0);
            short path = 0;
            char file[VORL_PATH_CHARS];
            if (folder && path_frompathname(folder, &path, file) != VORL_ERR_NONE)
                db_query_bound(db, nullptr, "DELETE FROM _things WHERE _path = ?1 AND _status = 'orphan'", {folder});
        }
    if (found)
        object_free(found);
}

// Rows of packages that are gone become orphans, and their folders are forgotten.
void vorldb_flushpackages(object *db)
{
    if (!s_vorldb_canwrite.load())
        return;
    t_db_result *found = nullptr;
    std::vector<symbol *> names;
    if (db_query(db, &found, "SELECT DISTINCT _package FROM _things GROUP BY LOWER(_package)") == VORL_ERR_NONE)
        for (long i = 0; i < db_result_numrecords(found); ++i)
            if (const char *name = db_result_string(found, i, 0); name && name[0])
                names.push_back(gensym(name));
    if (found)
        object_free(found);
    packages_getmissingpackages(names);
    for (symbol *name : names) {
        db_query_bound(db, nullptr, "UPDATE _things SET _status = 'orphan' WHERE _package = ?1", {name});
        db_query_bound(db, nullptr,
                       "DELETE FROM _paths WHERE _fullpath IN (SELECT DISTINCT _path FROM _things WHERE _package = ?1)",
                       {name});
    }
}

// The update's whole-number percentage, told whenever it changes: folder k of n done gives
// k / (n + 1), and inside a large folder the share of its entries done moves it on.
struct UpdateProgress {
    size_t folders = 0;
    size_t k = 0;  // the folder being indexed, from 1
    long sent = -1;

    void tell(float folders_done)
    {
        long progress = static_cast<long>(folders_done / static_cast<float>(folders + 1) * 100.0f);
        if (progress != sent) {
            sent = progress;
            vorldb_notify(&progress);
        }
    }
    static void inside_folder(void *data, long done, long entries)
    {
        auto *x = static_cast<UpdateProgress *>(data);
        x->tell(static_cast<float>(x->k - 1) + static_cast<float>(done) / static_cast<float>(entries));
    }
};

// Every folder of the search path, each in a transaction of its own, telling the whole-number percentage
// whenever it changes: false when the update was stopped meanwhile.
bool index_search_path()
{
    const std::vector<short> folders = path_searchfolders();
    const size_t count = folders.size();
    UpdateProgress told;
    told.folders = count;
    const folder_progress inside{UpdateProgress::inside_folder, &told};
    for (size_t k = 1; k <= count; ++k) {
        if (s_kill_update.load())
            return false;
        const std::string signature = vorldb_folder_signature(folders[k - 1]);
        folder_request request;
        request.path = folders[k - 1];
        told.k = k;
        vorldb_transaction_start();
        vorldb_addfolder_do(&request, signature.c_str(), &inside);
        vorldb_transaction_end();
        told.tell(static_cast<float>(k));
        // Pauses, so that a first build does not starve the machine.
        if (k % 3 == 0)
            systhread_sleep(10);
    }
    return !s_kill_update.load();
}

// The user's "Projects" folder and everything below it, as projects.
void queue_projects()
{
    short projects = 0;
    const short user = path_uservorlfolder();
    if (!user || path_getpath(user, "Projects", &projects) != VORL_ERR_NONE)
        return;
    folder_request request;
    request.path = projects;
    request.flags = FOLDER_REQUEST_SUBFOLDERS;
    request.kind = gensym("project");
    vorldb_addfolder_ext(request);
}

void vorldb_flushstubs(object *db) { db_query(db, nullptr, "DELETE FROM _things WHERE _status = 'stub';"); }

// The end of an update, on its thread. The search path reads its recorded files again on the main
// thread, where the path code runs.
void vorldb_finalize(object *db)
{
    vorldb_tag_dequeue();
    vorldb_flushstubs(db);
    defer_low(nullptr, vorl::as_method(readfiles_queued), nullptr, 0, nullptr);
    if (s_initial_build.load()) {
        db_query(db, nullptr, "INSERT INTO _environment ('_key', '_value') VALUES ('builddate', '%s')",
                 s_update_datetime);
        db_query(db, nullptr,
                 "DROP TABLE IF EXISTS _autocomplete; CREATE VIRTUAL TABLE _autocomplete USING fts4(_id, _kind, "
                 "_tags, _desc, tokenize=unicode61 \"separators=, \"); INSERT INTO _autocomplete SELECT DISTINCT _id, "
                 "_kind, _tags, _desc FROM _things WHERE  ( _kind = 'object' AND ( _type IS NULL OR _type = 'iLaX' ) "
                 ")  OR (_kind = 'patcher' AND _tags LIKE '%%abstraction%%')");
        s_initial_build.store(false);
    }
    cpost("Vorl: vorldb update complete\n");
    set_ready();
    vorldb_enablenotifications(1);
    vorldb_notify(nullptr);
}

void *vorldb_update_do(void *)
{
    systhread_set_name("vorldb_update");
    // The read reference the thread holds for its whole run was taken for it when it was made.
    object *db = s_vorldb;
    while (!s_vorldb_update_ready.load() && !s_kill_update.load())
        systhread_sleep(10);
    bool indexed = false;
    if (!s_kill_update.load()) {
        vorldb_validate_db_paths();
        vorldb_flushorphans(db);
        vorldb_flushpackages(db);
        indexed = index_search_path();
    }
    if (!indexed) {
        cpost("Vorl: aborting vorldb update\n");
        vorldb_getdb_stop(0);
        vorldb_enablenotifications(1);
    } else {
        queue_projects();
        vorldb_addfolder_thread();
        vorldb_metadata_harvest_thread();
        vorldb_finalize(db);
        vorldb_getdb_stop(0);
    }
    s_update_running.store(false);
    return nullptr;
}

}  // namespace

const char *vorldb_update_datetime() { return s_update_datetime; }

void vorldb_update_datetime_now()
{
    _datetime now{};
    systime_datetime(&now);
    std::snprintf(s_update_datetime, sizeof s_update_datetime, "%04d-%02d-%02d %02d:%02d:%02d\n",
                  static_cast<int>(now.year), static_cast<int>(now.month), static_cast<int>(now.day),
                  static_cast<int>(now.hour), static_cast<int>(now.minute), static_cast<int>(now.second));
}

bool vorldb_update_running() { return s_update_running.load(); }

void vorldb_update_stop()
{
    s_kill_update.store(true);
    join_thread();
}

void vorldb_update(void *)
{
    if (!vorldb_target())
        return;
    if (!s_vorldb_canwrite.load() || vorldb_update_running()) {
        set_ready();
        vorldb_enablenotifications(1);
        return;
    }
    vorldb_update_datetime_now();
    cpost("Vorl: starting vorldb update (schema version %s)\n", vorldb_schema_version);
    s_ready.store(false);
    vorldb_create_schema();
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    if (!s_initial_build.load())
        s_ready.store(true);
    db_transaction_start(db);
    vorldb_config();
    db_transaction_end(db);
    join_thread();
    s_kill_update.store(false);
    s_update_running.store(true);
    std::lock_guard lock(s_thread_mutex);
    s_thread_made = systhread_create(vorldb_update_do, nullptr, 0, -32, 0, &s_vorldb_update_thread) == 0;
    if (!s_thread_made) {
        s_update_running.store(false);
        vorldb_getdb_stop(0);
    }
}

}  // namespace vorl::database

using namespace vorl::database;

bool vorldb_build_file(const char *fullpath)
{
    vorldb_init();
    if (!s_inited.load() || s_vorldb)
        return false;
    systhread_rwlock_wrlock(s_vorldb_rwlock);
    db_open(gensym("__vorldb__"), fullpath, &s_vorldb);
    systhread_rwlock_wrunlock(s_vorldb_rwlock);
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return false;
    s_vorldb_canwrite.store(true);
    vorldb_update_datetime_now();
    vorldb_create_schema();
    db_transaction_start(db);
    vorldb_config();
    db_transaction_end(db);
    vorldb_finalize(db);
    // Installed read-only, the file keeps the journal that needs no files beside it.
    db_query(db, nullptr, "PRAGMA journal_mode=DELETE");
    vorldb_getdb_stop(0);
    vorldb_free();
    return true;
}

void vorldb_update_setready(long flag) { vorl::database::s_vorldb_update_ready.store(flag != 0); }
