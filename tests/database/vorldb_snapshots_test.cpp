// The snapshot files the file database indexes, found by the snapshot list of their client: the list's
// search patterns reach the database as bound values whose %, _ and backslash are taken as themselves.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "files/interface/interface_vorldb.h"
#include "kernel/base/method_cast.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A snapshot-able object whose files are those of the origin "s%h_x" and the type "patcher".
struct WildOrigin {
    object ob;
    // The class is told this field's offset below, so the two must change together.
    void *obex;
};

// Fills in only the origin and the type and leaves the caller's other two values untouched. The
// origin holds both LIKE wildcards on purpose.
void wild_getsearchdata(WildOrigin *, symbol **, symbol **origin, symbol **type, symbol **)
{
    *origin = gensym("s%h_x");
    *type = gensym("patcher");
}

vorlclass *wild_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapshot_wild_origin", nullptr, nullptr, sizeof(WildOrigin), nullptr, 0);
        // The offset has to be set before the class is registered and the first object is made.
        class_obexoffset_set(made, offsetof(WildOrigin, obex));
        class_addmethod(made, as_method(wild_getsearchdata), "getsearchdata", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class DatabaseSnapshots : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The snapshot list reaches the file database through this interface, so it is put in
        // place before anything can search.
        set_vorldb_interface(&vorldb_interface());
        snapshotlist_initclass();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the database ends while its interface and the test's folders are
        // still there.
        vorldb_free();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }
    // The name serves both as the file's name and as the "name" inside it. Both arguments go into
    // the JSON as they are, so they must not hold quotes or backslashes.
    void snapshot_file(const char *name, const char *origin) const
    {
        make_file(std::string("media/") + name + ".vorlsnap",
                  std::string(R"({"filetype":"Q38Snapshot","version":2,"name":")") + name + R"(","origin":")" + origin +
                      R"(","type":"patcher","subtype":"Undefined","snapshot":{"value":1}})");
    }
};

TEST_F(DatabaseSnapshots, OnlyTheFilesOfTheClientsVeryOriginJoinItsList)
{
    snapshot_file("Own", "s%h_x");
    snapshot_file("Lookalike", "sxh_x");  // what the origin would match with its % and _ as wildcards
    snapshot_file("Other", "drums");
    search_path({"media"});
    // The files and the search path must be in place by now, because the update is what turns them
    // into rows.
    run_update();

    auto *client = static_cast<WildOrigin *>(object_alloc(wild_class()));
    symbol *types[] = {gensym("patcher"), gensym("list")};
    auto *list = static_cast<_snapshotlist *>(object_new(_common_symbols->s_nobox, gensym("snapshotlist"), client,
                                                         gensym("x"), gensym("y"), 2L, types, nullptr, 0L));
    ASSERT_NE(list, nullptr);
    object_method(client, gensym("getnumsnapshots"));
    sched_dequeue();
    // Taken as a pattern, s%h_x would also match sxh_x and make this 2. The check is an ASSERT
    // because the first container is read next.
    ASSERT_EQ(linklist_getsize(list->containers), 1);
    object *snapshot = nullptr;
    // The snapshot is part of the container, so it is not freed here.
    dictionary_getdictionary(static_cast<_dictionary *>(linklist_getindex(list->containers, 0)), gensym("snapshot"),
                             &snapshot);
    EXPECT_EQ(snapshot_getname(reinterpret_cast<_dictionary *>(snapshot)), gensym("Own"));
    EXPECT_EQ(snapshot_getembed(reinterpret_cast<_dictionary *>(snapshot)), 0);
    EXPECT_EQ(snapshot_fileexists(reinterpret_cast<_dictionary *>(snapshot)), 1);
    // The list was made for this client, so it goes first.
    object_free(list);
    object_free(client);
}

}  // namespace
}  // namespace vorl::test
