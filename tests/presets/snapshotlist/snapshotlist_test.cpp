// The snapshot list: what it is made with and what its client gains, and the container methods through
// which the patcher controller changes it: positions by ID, clones kept, the current index following
// its snapshot, and the snapshot files deleted, written again and renamed with their snapshots.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

// A snapshot-able object: it has an obex, so that methods and attributes can be added to it.
struct Client {
    // The object header is the first member, so the address of a Client is also the address of its
    // object; the casts between the two types depend on that.
    object ob;
    void *obex;
};

// Makes and registers the class on the first call and returns the same one afterwards, so the
// SetUp of later tests does not register the name a second time.
vorlclass *client_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapshot_client", nullptr, nullptr, sizeof(Client), nullptr, 0);
        class_obexoffset_set(made, offsetof(Client, obex));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The name and origin passed here are deliberately unlike what the list ends up with, so a test
// can tell whether they were used. The null after the types is the saved state: these lists start
// empty.
object *make_list(object *client, long typecount, symbol **types, long autosave = 0)
{
    return static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("snapshotlist"), client,
                                            gensym("given name"), gensym("given origin"), typecount, types, nullptr,
                                            autosave));
}

class Snapshotlist : public testing::Test {
protected:
    // The object system has to be up before any class is registered, and the client comes last
    // because its class is registered on first use.
    void SetUp() override
    {
        vorl::test::objects_up();
        snapshotlist_initclass();
        client = static_cast<object *>(object_alloc(client_class()));
    }
    // A test frees its own list before this runs, so the client outlives the list that added
    // methods to it.
    void TearDown() override { object_free(client); }
    object *client = nullptr;
};

TEST_F(Snapshotlist, TakesItsNameAndOriginItselfAndKeepsItsOwnCopyOfTheTypesWithoutList)
{
    // Two types go in and one is kept: "list" is left out, so typecount is 1 and types[0] is
    // "patcher".
    symbol *types[] = {gensym("patcher"), gensym("list")};
    auto *list = reinterpret_cast<_snapshotlist *>(make_list(client, 2, types, 1));
    ASSERT_NE(list, nullptr);
    // Overwrites the caller's array after construction. A list that had kept the pointer would now
    // read null in types[0] and fail the check below.
    types[0] = types[1] = nullptr;
    EXPECT_EQ(list->client, client);
    // The name is the list's own and the origin is the class name of the client, not the "given
    // name" and "given origin" that make_list passes.
    EXPECT_EQ(list->name, gensym("snapshotlist"));
    EXPECT_EQ(list->origin, gensym("snapshot_client"));
    ASSERT_EQ(list->typecount, 1);
    EXPECT_EQ(list->types[0], gensym("patcher"));
    // -1 stands for no current snapshot; 0 would already mean the first one.
    EXPECT_EQ(list->current, -1);
    EXPECT_EQ(linklist_getsize(list->containers), 0);
    EXPECT_EQ(list->autosave, 1);
    object_free(list);
}

TEST_F(Snapshotlist, RefusesWhatItCannotBeMadeWith)
{
    symbol *types[] = {gensym("patcher")};
    struct Case {
        const char *what;
        bool with_client;
        long typecount;
        symbol **types;
    };
    // Each row spoils one argument and leaves the others usable, so a null result can be put down
    // to that argument alone.
    const Case cases[] = {
        {"no client", false, 1, types},
        {"a negative type count", true, -1, types},
        {"types counted but missing", true, 1, nullptr},
    };
    for (const Case &c : cases)
        EXPECT_EQ(make_list(c.with_client ? client : nullptr, c.typecount, c.types), nullptr) << c.what;
}

TEST_F(Snapshotlist, MayHaveNoTypes)
{
    // A null array is accepted here because the count is 0; the same null with a count of 1 is
    // refused in the test above.
    auto *list = reinterpret_cast<_snapshotlist *>(make_list(client, 0, nullptr));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->typecount, 0);
    EXPECT_EQ(list->types, nullptr);
    object_free(list);
}

TEST_F(Snapshotlist, ItsClientAnswersTheListAndKeepsItsAutosaveFlagInIt)
{
    static symbol *const autosave = gensym("autosave");
    auto *list = reinterpret_cast<_snapshotlist *>(make_list(client, 0, nullptr));
    ASSERT_NE(list, nullptr);
    // Making the list is enough for the client to answer this message; the test never adds the
    // method itself.
    EXPECT_EQ(object_method(client, gensym("snapshotlist")), list);
    EXPECT_EQ(object_attr_getlong(client, autosave), 0);
    // The attribute is set on the client but stored in the list, so the new value has to show both
    // in the field and when read back through the client.
    object_attr_setlong(client, autosave, 1);
    EXPECT_EQ(list->autosave, 1);
    EXPECT_EQ(object_attr_getlong(client, autosave), 1);
    object_free(list);
    EXPECT_EQ(object_method(client, gensym("snapshotlist")), nullptr) << "a freed list is not answered";
    // The attribute stays on the client after its list is gone, so setting and reading it must
    // work without a list behind it.
    object_attr_setlong(client, autosave, 0);
    EXPECT_EQ(object_attr_getlong(client, autosave), 0);
}

// A list of snapshots "a", "b", "c" (IDs "A", "B", "C") whose files lie in a scratch folder, and a
// listener counting the client's "snapshotlistchanged".
class SnapshotContainers : public Snapshotlist {
public:
    void SetUp() override
    {
        Snapshotlist::SetUp();
        // Kept apart from SetUp so that the table test can rebuild the list and files for each
        // case while the client stays the same.
        make_fresh();
    }
    void TearDown() override
    {
        // The list goes before the client, which the base class frees.
        drop();
        Snapshotlist::TearDown();
    }
    // A new list and its files as the test starts; drop() ends them.
    void make_fresh()
    {
        // The loop below writes a, b and c anew, but nothing would overwrite a "d" file left by an
        // earlier case, and state() would then report it.
        std::filesystem::remove(folder.path() / "d.vorlsnap");
        symbol *types[] = {gensym("patcher")};
        list = reinterpret_cast<_snapshotlist *>(make_list(client, 1, types));
        for (const char *name : {"a", "b", "c"}) {
            _dictionary *c = container(name);
            // Index -1 appends, so the list reads "abc". The 0 asks for no file, since the test
            // writes the files itself just below.
            call("insertcontainer", c, n(-1), n(0));
            object_free(c);
            folder.write(std::string(name) + ".vorlsnap",
                         std::string(R"({"filetype":"Q38Snapshot","version":2,"type":"patcher","name":")") + name +
                             "\"}");
        }
        changes = 0;
        // Attached only after the three insertions, so they are not counted: a case that changes
        // nothing must end with 0. The counter is reset as well because an earlier case may have
        // raised it.
        object_attach_byptr_register(this_listener(), client, _common_symbols->s_nobox);
    }
    void drop()
    {
        // Detaches before the list is freed, so nothing sent during its destruction reaches the
        // counter, and each attach in make_fresh() is matched by one detach.
        object_detach_byptr(this_listener(), client);
        object_free(list);
        list = nullptr;
    }
    // A container whose ID is the name in capitals, holding the snapshot of that name with its file
    // "<name>.vorlsnap" in the folder.
    _dictionary *container(const std::string &name) const
    {
        // The shift from 'a' to 'A' works for lower-case letters only, so names must consist of
        // those: "d" gives the ID "D".
        std::string id = name;
        for (char &ch : id)
            ch = static_cast<char>(ch - 'a' + 'A');
        return vorl::test::snapshot_container(id, name, 1, folder.path().string());
    }
    // Inserts the container "d" at the index, asking for its file or not.
    void insert_d(long index, long ensure_file)
    {
        // The list stores a clone, so this container still belongs to the helper and is freed
        // here.
        _dictionary *d = container("d");
        call("insertcontainer", d, n(index), n(ensure_file));
        object_free(d);
    }

    // The snapshots' names in order, "|", and the snapshot files in the folder.
    std::string state() const
    {
        // A fresh list gives "abc | a b c"; after "b" is deleted with its file it gives "ac | a
        // c".
        std::string text;
        for (long i = 0; i < linklist_getsize(list->containers); ++i) {
            object *snapshot = nullptr;
            // The container and the snapshot in it stay the list's property and are only read, so
            // nothing is freed here.
            dictionary_getdictionary(static_cast<_dictionary *>(linklist_getindex(list->containers, i)),
                                     gensym("snapshot"), &snapshot);
            symbol *name = nullptr;
            dictionary_getsym(reinterpret_cast<_dictionary *>(snapshot), gensym("name"), &name);
            text += name->name;
        }
        text += " |";
        // Looks for these four file names only; a snapshot file under another name would not
        // appear in the text.
        for (const char *name : {"a", "b", "c", "d"})
            if (std::filesystem::exists(folder.path() / (std::string(name) + ".vorlsnap")))
                text += std::string(" ") + name;
        return text;
    }

    void *call(const char *selector, void *a = nullptr, void *b = nullptr, void *c = nullptr)
    {
        return object_method(&list->ob, gensym(selector), a, b, c);
    }
    // Carries a number in a pointer-sized argument. It also serves for results: a position that
    // comes back from call() is compared with n(1) or n(-1).
    static void *n(long value) { return reinterpret_cast<void *>(value); }

    object *this_listener();

    vorl::test::ScratchFolder folder{"presets"};
    _snapshotlist *list = nullptr;
    int changes = 0;
};

struct Listener {
    object ob;
    // Points at the counter of the running test's fixture, which is a different object for each
    // test.
    int *changes;
};

void listener_notify(Listener *x, symbol *, symbol *message, void *, void *)
{
    // The client may send other notifications too; only this one counts as a change of the list.
    if (message == gensym("snapshotlistchanged"))
        ++*x->changes;
}

// One listener serves the whole test program, so drop() detaches the very object that make_fresh()
// attached.
object *SnapshotContainers::this_listener()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapshot_listener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(made, vorl::as_method(listener_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    static Listener *made = nullptr;
    if (!made)
        made = static_cast<Listener *>(object_alloc(c));
    // Set on each call, not just when the listener is made: googletest builds a new fixture for
    // each test, and the old address would point into a destroyed one.
    made->changes = &changes;
    return &made->ob;
}

TEST_F(SnapshotContainers, AreFoundByTheirIdAndReportTheirPosition)
{
    auto *b = static_cast<_dictionary *>(call("getcontainerbyid", gensym("B")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(call("getcontainerid", b), gensym("B"));
    // Positions count from 0, so "B" in "abc" is at 1. An unknown ID gives -1, which cannot be
    // mistaken for the first position.
    EXPECT_EQ(call("getcontainerposition", gensym("B")), n(1));
    EXPECT_EQ(call("getcontainerposition", gensym("Z")), n(-1));
    EXPECT_EQ(call("getcontainerbyid", gensym("Z")), nullptr);
    _dictionary *bare = dictionary_new();
    EXPECT_EQ(call("getcontainerid", bare), _common_symbols->s_empty) << "a dictionary without ID";
    object_free(bare);
}

TEST_F(SnapshotContainers, EachChangeKeepsClonesMovesTheCurrentIndexWithItsSnapshotAndIsTold)
{
    struct Case {
        const char *what;
        long current;  // before the change
        std::function<void(SnapshotContainers &)> change;
        const char *after;
        long current_after;
        int told;
    };
    // A row reads: current index before, the change, the expected state(), the index after, and
    // the notifications counted. In "move past the end appends" b is current at 1; A goes to the
    // end, giving "bca", so b is now at 0. A request that alters nothing, such as an unknown ID or
    // a move to the same place, is expected to send no notification.
    const std::vector<Case> cases = {
        {"insert at an index", 2, [](SnapshotContainers &t) { t.insert_d(1, 0); }, "adbc | a b c", 2, 1},
        {"insert past the end appends", 0, [](SnapshotContainers &t) { t.insert_d(9, 0); }, "abcd | a b c", 0, 1},
        {"insert asked to make sure of the file writes a missing one", 0,
         [](SnapshotContainers &t) { t.insert_d(0, 1); }, "dabc | a b c d", 0, 1},
        {"delete the current one: the first is current, its file goes", 1,
         [](SnapshotContainers &t) { t.call("deletecontainerandfile", gensym("B")); }, "ac | a c", 0, 1},
        {"delete before the current one: the current one is followed", 2,
         [](SnapshotContainers &t) { t.call("deletecontainerandfile", gensym("A")); }, "bc | b c", 1, 1},
        {"delete with none current: none stays current", -1,
         [](SnapshotContainers &t) { t.call("deletecontainerandfile", gensym("A")); }, "bc | b c", -1, 1},
        {"move with none current: none stays current", -1,
         [](SnapshotContainers &t) { t.call("movecontainer", gensym("A"), n(2)); }, "bca | a b c", -1, 1},
        {"delete an unknown ID", 2, [](SnapshotContainers &t) { t.call("deletecontainerandfile", gensym("Z")); },
         "abc | a b c", 2, 0},
        {"move to the end", 0, [](SnapshotContainers &t) { t.call("movecontainer", gensym("A"), n(2)); },
         "bca | a b c", 2, 1},
        {"move past the end appends", 1, [](SnapshotContainers &t) { t.call("movecontainer", gensym("A"), n(7)); },
         "bca | a b c", 0, 1},
        {"move to where it is", 1, [](SnapshotContainers &t) { t.call("movecontainer", gensym("B"), n(1)); },
         "abc | a b c", 1, 0},
        {"replace", 1,
         [](SnapshotContainers &t) {
             _dictionary *d = t.container("d");
             // Replaces the ID "D" that container() gave it, so the new container takes over the
             // ID of the one it replaces. The list then reads "adc", while b's file stays and none
             // is written for d.
             dictionary_appendsym(d, gensym("ID"), gensym("B"));
             t.call("replacecontainer", gensym("B"), d);
             object_free(d);
         },
         "adc | a b c", 1, 1},
        {"replace an unknown ID", 1,
         [](SnapshotContainers &t) {
             // With no container "Z" to replace, d must not be inserted either: the list stays
             // "abc" and nothing is told.
             _dictionary *d = t.container("d");
             t.call("replacecontainer", gensym("Z"), d);
             object_free(d);
         },
         "abc | a b c", 1, 0},
        {"rename", 1, [](SnapshotContainers &t) { t.call("namecontainer", gensym("C"), gensym("e")); },
         "abe | a b c", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp has already built a list, so the first round drops that one too; each case
        // therefore starts from "abc" with the files a, b and c.
        drop();
        make_fresh();
        // Written straight into the field, so that choosing the starting index applies no snapshot
        // and sends nothing that would be counted.
        list->current = c.current;
        c.change(*this);
        EXPECT_EQ(state(), c.after);
        EXPECT_EQ(list->current, c.current_after);
        EXPECT_EQ(changes, c.told);
    }
}

TEST_F(SnapshotContainers, AnInsertedContainerIsTheListsOwnCopy)
{
    _dictionary *d = container("d");
    call("insertcontainer", d, n(0), n(0));
    // Changes the original after the insertion. If the list held this same dictionary, looking up
    // "D" below would find nothing.
    dictionary_appendsym(d, gensym("ID"), gensym("changed afterwards"));
    object_free(d);
    EXPECT_NE(call("getcontainerbyid", gensym("D")), nullptr);
    EXPECT_EQ(state(), "dabc | a b c");
}

TEST_F(SnapshotContainers, ARenamedSnapshotsFileHoldsTheNewName)
{
    // Renaming changes what the file says, not what it is called: the new name is read back from
    // b.vorlsnap, which make_fresh() wrote with the name "b".
    call("namecontainer", gensym("B"), gensym("bee"));
    _dictionary *written = vorl::test::read_dictionary_file(folder.path() / "b.vorlsnap");
    ASSERT_NE(written, nullptr);
    symbol *name = nullptr;
    EXPECT_EQ(dictionary_getsym(written, gensym("name"), &name), 0);
    EXPECT_EQ(name, gensym("bee"));
    EXPECT_FALSE(dictionary_hasentry(written, gensym("fileref"))) << "a file never holds its own reference";
    object_free(written);
}

}  // namespace
