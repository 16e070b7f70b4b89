// vorldb_worker.cpp: the folders the file database indexes after its update, in the background: a
// folder new on the search path or changed on disk, a project's folders. Requests are queued from any
// thread; a main-thread qelem starts the worker thread "vorldb worker" once the database is ready and no
// worker runs, and the worker drains the queue in one transaction with notifications off, so that
// listeners hear one "update" per run, each round of folders followed by the metadata pass over the files
// they scheduled. The worker is joined before the next one starts and at shut-down.
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "database/db/db_ops.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_index.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_metadata.h"
#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_worker.h"
#include "files/path/folder_walk.h"
#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/attribute.h"
#include "vorl/database.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace vorl::database {
namespace {

constexpr uint32_t type_folder = 0x666F6C64;  // 'fold'

std::mutex s_queue_mutex;
std::deque<folder_request> s_added_folders;
// Packages whose placeholder objects are present again once their folders are indexed.
std::set<symbol *> s_added_packages;

std::mutex s_worker_mutex;  // the thread's handle and the qelems
qelem *s_worker_qelem = nullptr;
qelem *s_worker_finalize_qelem = nullptr;
systhread s_worker_thread{};
bool s_worker_made = false;
std::atomic<bool> s_worker_running{false};
std::atomic<bool> s_kill_worker{false};

bool has_work()
{
    {
        std::lock_guard lock(s_queue_mutex);
        if (!s_added_folders.empty() || !s_added_packages.empty())
            return true;
    }
    return vorldb_metadata_pending();
}

// Appends the request and, when it asks for them, one for each folder below it, depth first; a folder
// reached twice (a link loop) or deeper than the walk's limit is left out, with a line in the log.
void append_request(const folder_request &request, files::FolderWalk &walk, int depth)
{
    if (!walk.enter(request.path, depth)) {
        char name[VORL_PATH_CHARS] = "";
        path_topathname(request.path, "", name);
        cpost("vorldb: not entering %s again or deeper than %d folders\n", name, files::FolderWalk::max_depth);
        return;
    }
    {
        std::lock_guard lock(s_queue_mutex);
        s_added_folders.push_back(request);
    }
    if (!(request.flags & FOLDER_REQUEST_SUBFOLDERS))
        return;
    folderstate *listing = path_openfolder(request.path);
    if (!listing)
        return;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(listing, &type, name, 0)) {
        short sub = 0;
        if (type != type_folder || path_getpath(request.path, name, &sub) != VORL_ERR_NONE)
            continue;
        folder_request below = request;
        below.path = sub;
        append_request(below, walk, depth + 1);
    }
    path_closefolder(listing);
}

void worker_finalize(void *)
{
    vorldb_notify(nullptr);
}

void *vorldb_worker_thread(void *)
{
    systhread_set_name("vorldb worker");
    if (!s_kill_worker.load() && has_work()) {
        if (object *db = vorldb_getdb_start_internal(0)) {
            vorldb_update_datetime_now();
            vorldb_enablenotifications(0);
            db_transaction_start(db);
            bool did = false;
            while (!s_kill_worker.load() && has_work()) {
                did = vorldb_addfolder_thread() || did;
                if (s_kill_worker.load())
                    break;
                did = vorldb_metadata_harvest_thread() || did;
            }
            db_transaction_end(db);
            vorldb_enablenotifications(1);
            vorldb_getdb_stop(0);
            if (!s_kill_worker.load() && did) {
                std::lock_guard lock(s_worker_mutex);
                qelem_set(s_worker_finalize_qelem);
            }
        }
    }
    s_worker_running.store(false);
    return nullptr;
}

// The worker qelem: tries again on a later pass while the database is not ready, its update or a worker
// runs.
void vorldb_worker_qfn(void *)
{
    std::lock_guard lock(s_worker_mutex);
    if (vorldb_getstate() != 1 || s_worker_running.load() || vorldb_update_running()) {
        qelem_set(s_worker_qelem);
        return;
    }
    // The last worker has ended (it is not running): joining it only collects it.
    if (std::exchange(s_worker_made, false))
        systhread_join(s_worker_thread, nullptr);
    s_worker_running.store(true);
    s_worker_made = systhread_create(vorldb_worker_thread, nullptr, 0, -32, 0, &s_worker_thread) == 0;
    if (!s_worker_made)
        s_worker_running.store(false);
}

void set_worker_qelem()
{
    std::lock_guard lock(s_worker_mutex);
    if (!s_worker_qelem) {
        s_worker_qelem = qelem_new(nullptr, vorl::as_method(vorldb_worker_qfn));
        s_worker_finalize_qelem = qelem_new(nullptr, vorl::as_method(worker_finalize));
    }
    qelem_set(s_worker_qelem);
}

}  // namespace

void vorldb_worker_wake()
{
    if (s_vorldb_canwrite.load())
        set_worker_qelem();
}

bool vorldb_worker_stopping() { return s_kill_worker.load(); }

long vorldb_addfolder_ext(const folder_request &request)
{
    if (!s_vorldb_canwrite.load() || !request.path)
        return 0;
    folder_request copy = request;
    if (!(copy.flags & FOLDER_REQUEST_PROJECT))
        if (object *project = vorlcore_event_getproject(nullptr))
            if (symbol *name = object_attr_getsym(project, gensym("name"))) {
                copy.flags |= FOLDER_REQUEST_PROJECT;
                copy.project = name;
            }
    files::FolderWalk walk;
    append_request(copy, walk, 0);
    set_worker_qelem();
    return 0;
}

void vorldb_addpackage(symbol *name)
{
    if (!name || !name->name[0])
        return;
    std::lock_guard lock(s_queue_mutex);
    s_added_packages.insert(name);
}

long vorldb_addfolder_thread()
{
    std::deque<folder_request> folders;
    std::set<symbol *> packages;
    {
        std::lock_guard lock(s_queue_mutex);
        folders.swap(s_added_folders);
        packages.swap(s_added_packages);
    }
    if (s_freeing.load())
        return 0;
    for (const folder_request &request : folders) {
        if (s_freeing.load() || s_kill_worker.load())
            break;
        const std::string signature = vorldb_folder_signature(request.path);
        vorldb_transaction_start();
        vorldb_addfolder_do(&request, signature.c_str());
        vorldb_transaction_end();
    }
    vorldb_tag_dequeue();
    if (!packages.empty() && s_vorldb_canwrite.load())
        if (object *db = vorldb_getdb_start_internal(0)) {
            for (symbol *name : packages)
                db_query_bound(db, nullptr, "UPDATE _things SET _status = '' WHERE _package = ?1 and _kind = 'fakeobject'",
                               {name});
            vorldb_getdb_stop(0);
        }
    return folders.empty() && packages.empty() ? 0 : 1;
}

void vorldb_worker_stop()
{
    s_kill_worker.store(true);
    // The worker's end may wait for the lock to set its qelem: it is joined without holding it.
    systhread thread{};
    bool made = false;
    {
        std::lock_guard lock(s_worker_mutex);
        made = std::exchange(s_worker_made, false);
        thread = s_worker_thread;
    }
    if (made)
        systhread_join(thread, nullptr);
    {
        std::lock_guard lock(s_worker_mutex);
        qelem_free(s_worker_qelem);
        qelem_free(s_worker_finalize_qelem);
        s_worker_qelem = nullptr;
        s_worker_finalize_qelem = nullptr;
    }
    std::lock_guard queue(s_queue_mutex);
    s_added_folders.clear();
    s_added_packages.clear();
    s_kill_worker.store(false);
}

}  // namespace vorl::database

long vorldb_addfolder(short path)
{
    vorl::database::folder_request request;
    request.path = path;
    return vorl::database::vorldb_addfolder_ext(request);
}
