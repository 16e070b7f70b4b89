// vorldb_fakeobject.cpp: placeholder objects: names that an object box knows without their external
// (a definition substituted for a missing class). Each is kept with its package and tags and has a row of
// kind "fakeobject" that completion and searches find; the configuration of every update makes the rows
// present again, and a name registered once the database is ready gets its row at once.
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "database/db/db_ops.h"
#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "vorl/core.h"
#include "vorl/database.h"
#include "vorl/symbol.h"

namespace vorl::database {
namespace {

struct Placeholder {
    std::string name;
    std::string package;
    std::string tags;
};

std::mutex s_placeholders_mutex;
std::unordered_map<std::string, Placeholder> s_placeholders;
// The packages the placeholders name: referred to, so not missing even when absent.
std::set<symbol *> s_placeholder_packages;

void fakeobject_query(object *db, const Placeholder &x)
{
    if (const long id = db_first_long(db, "SELECT _id FROM _things WHERE _name = ?1 AND _kind = 'fakeobject'", {x.name})) {
        db_query_bound(db, nullptr, "UPDATE _things SET _status = '' WHERE _id = ?1", {id});
        return;
    }
    if (db_query_bound(db, nullptr,
                       "INSERT OR REPLACE INTO _things ('_name', '_filename', '_kind', '_typedesc', '_status', '_meta', "
                       "'_tags', '_package') SELECT ?1, ?1, 'fakeobject', 'Object', '', '', ?2, ?3",
                       {x.name, x.tags, x.package}) == VORL_ERR_NONE)
        db_query_bound(db, nullptr,
                       "INSERT OR REPLACE INTO _search (docid, _name, _kind) SELECT _id as docid, _name, _kind FROM "
                       "_things WHERE _name = ?1 AND _kind = 'fakeobject'",
                       {x.name});
}

void *fakeobject_quittask(void *)
{
    fakeobject_shutdown();
    return nullptr;
}

}  // namespace

void fakeobject_vorldb_add()
{
    if (!s_vorldb_canwrite.load())
        return;
    object *db = vorldb_getdb_start_internal(0);
    if (!db)
        return;
    std::lock_guard lock(s_placeholders_mutex);
    db_transaction_start(db);
    for (const auto &[name, x] : s_placeholders)
        fakeobject_query(db, x);
    db_transaction_end(db);
    vorldb_getdb_stop(0);
}

}  // namespace vorl::database

using namespace vorl::database;

void fakeobject_init() { quittask_install(fakeobject_quittask, nullptr); }

void fakeobject_shutdown()
{
    std::lock_guard lock(s_placeholders_mutex);
    s_placeholders.clear();
    s_placeholder_packages.clear();
}

std::vector<symbol *> fakeobject_getpackages()
{
    std::lock_guard lock(s_placeholders_mutex);
    return {s_placeholder_packages.begin(), s_placeholder_packages.end()};
}

void fakeobject_register(const char *name, const char *package, const char *tags)
{
    if (!name || !name[0])
        return;
    const Placeholder x{name, package ? package : "", tags ? tags : ""};
    {
        std::lock_guard lock(s_placeholders_mutex);
        s_placeholders[x.name] = x;
        if (!x.package.empty())
            s_placeholder_packages.insert(gensym(x.package.c_str()));
    }
    if (!s_ready.load() || !s_vorldb_canwrite.load())
        return;
    if (object *db = vorldb_getdb_start_internal(0)) {
        fakeobject_query(db, x);
        vorldb_getdb_stop(0);
    }
}
