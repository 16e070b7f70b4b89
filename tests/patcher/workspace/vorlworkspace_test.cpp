// The workspace store: its waiting data by key, the restore count, the clients it never keeps and the
// copy it takes while the application might quit.
#include <gtest/gtest.h>

#include <string>

#include "patcher/workspace/vorlworkspace.h"
#include "support/kernel/core_double.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "workspace_doubles.h"

namespace {

using vorl::test::ordered_keys;

// Shuts the global store down after each test, so that data, restore count and quit state do not
// carry over to the next.
class WorkspaceStore : public vorl::test::PatcherRun {
protected:
    void TearDown() override
    {
        vorlworkspace_shutdown();
        PatcherRun::TearDown();
    }

    static _dictionary *tagged(long tag)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendlong(d, gensym("tag"), tag);
        return d;
    }
    static long tag_of(_dictionary *d)
    {
        // Tests use tags from 0 up, so -1 can only mean that there is no tag.
        long tag = -1;
        dictionary_getlong(d, gensym("tag"), &tag);
        return tag;
    }
    // The store answers 0 whether or not it has the key, so the dictionary it hands back decides:
    // null becomes -1.
    static long tag_under(_vorlworkspace *x, const std::string &key)
    {
        _dictionary *d = nullptr;
        EXPECT_EQ(vorlworkspace_getdata(x, gensym(key.c_str()), &d), 0);
        return d ? tag_of(d) : -1;
    }
};

TEST_F(WorkspaceStore, OneStoreUntilItIsShutDown)
{
    _vorlworkspace *x = vorlworkspace_getglobal();
    ASSERT_NE(x, nullptr);
    // A second init returns the existing store instead of making another.
    EXPECT_EQ(vorlworkspace_init(), x);
    EXPECT_STREQ(object_classname(x)->name, "vorlworkspace");
    vorlworkspace_adddata(x, gensym("device"), tagged(1));

    vorlworkspace_shutdown();
    _vorlworkspace *fresh = vorlworkspace_getglobal();
    ASSERT_NE(fresh, nullptr);
    // The new store is told apart by its missing data and not by its address, which the allocator
    // may hand out again.
    EXPECT_EQ(tag_under(fresh, "device"), -1);
}

TEST_F(WorkspaceStore, GlobalObjectShowsTheStoreUntilItIsFreed)
{
    vorl::test::set_quitting(false);  // binds the global object
    auto *global = static_cast<object *>(gensym("vorl")->thing);
    _vorlworkspace *x = vorlworkspace_getglobal();
    object *held = nullptr;
    EXPECT_EQ(object_obex_lookup(global, gensym("workspace"), &held), 0);
    EXPECT_EQ(held, &x->ob);
    vorlworkspace_shutdown();
    held = nullptr;
    EXPECT_NE(object_obex_lookup(global, gensym("workspace"), &held), 0);
    EXPECT_EQ(held, nullptr);
    // Undoes the binding made by set_quitting, as this fixture does not do so itself.
    gensym("vorl")->thing = nullptr;
}

TEST_F(WorkspaceStore, DataIsKeptReplacedAndRemovedByKey)
{
    _vorlworkspace *x = vorlworkspace_getglobal();
    // A real dictionary is put in the out value beforehand, so that the test can tell a cleared
    // pointer from an untouched one. It is never stored, so the test frees it.
    _dictionary *const stale = tagged(0);
    _dictionary *out = stale;
    EXPECT_EQ(vorlworkspace_getdata(x, gensym("a"), nullptr), -1);
    EXPECT_EQ(vorlworkspace_getdata(x, gensym("a"), &out), 0);
    EXPECT_EQ(out, nullptr) << "nothing stored: the out value is cleared";
    object_free(stale);

    vorlworkspace_adddata(x, gensym("a"), tagged(1));
    vorlworkspace_adddata(x, gensym("b"), tagged(2));
    vorlworkspace_adddata(x, gensym("a"), tagged(3));
    EXPECT_EQ(tag_under(x, "a"), 3);
    EXPECT_EQ(tag_under(x, "b"), 2);
    // Replacing "a" removes the old entry and appends the new one, so "a" now follows "b". The
    // stored keys carry the prefix "vorlworkspacedata-".
    EXPECT_EQ(ordered_keys(x->data), (std::vector<std::string>{"vorlworkspacedata-b", "vorlworkspacedata-a"}));

    vorlworkspace_removedata(x, gensym("a"));
    EXPECT_EQ(tag_under(x, "a"), -1);
    EXPECT_EQ(tag_under(x, "b"), 2);
}

// Device paths that agree in their first 127 characters and differ after: each device finds its own
// edits, never the other's.
TEST_F(WorkspaceStore, LongKeysThatShareAPrefixStayApart)
{
    _vorlworkspace *x = vorlworkspace_getglobal();
    // The shared part is 14 + 150 + 1 = 165 characters, so a key cut off after 127 would be the
    // same for both devices.
    const std::string folder = "/home/someone/" + std::string(150, 'd') + "/";
    const std::string first = folder + "first.kvxd";
    const std::string second = folder + "second.kvxd";
    vorlworkspace_adddata(x, gensym(first.c_str()), tagged(1));
    vorlworkspace_adddata(x, gensym(second.c_str()), tagged(2));

    EXPECT_EQ(tag_under(x, first), 1);
    EXPECT_EQ(tag_under(x, second), 2);
    EXPECT_EQ(tag_under(x, folder), -1) << "a prefix of both keys names neither";
    vorlworkspace_removedata(x, gensym(first.c_str()));
    EXPECT_EQ(tag_under(x, second), 2) << "removing one device's edits leaves the other's";
}

TEST_F(WorkspaceStore, RestoreCountBracketsNestedRestores)
{
    _vorlworkspace *x = vorlworkspace_getglobal();
    // Preset to a value the call never writes, so that the 0 found afterwards must come from the
    // call.
    char out = 7;
    EXPECT_EQ(vorlworkspace_inside_restore(x, &out), 0);
    EXPECT_EQ(out, 0);
    // The count goes 1, 2, 1 here, so one restore is still open at the next check; a plain flag
    // would already have been cleared.
    vorlworkspace_set_inside_restore(x, 1);
    vorlworkspace_set_inside_restore(x, 1);
    vorlworkspace_set_inside_restore(x, 0);
    out = 7;
    EXPECT_EQ(vorlworkspace_inside_restore(x, &out), 1);
    EXPECT_EQ(out, 0) << "the out byte receives 0 whatever the count";
    vorlworkspace_set_inside_restore(x, 0);
    EXPECT_EQ(vorlworkspace_inside_restore(x, nullptr), 0);
}

TEST_F(WorkspaceStore, ClientsAreNeverKept)
{
    _vorlworkspace *x = vorlworkspace_getglobal();
    // Any object will do as a client, since none is recorded; a dictionary is simply easy to make
    // and free.
    _dictionary *stand_in = dictionary_new();
    auto *client = reinterpret_cast<object *>(stand_in);
    vorlworkspace_addclient(x, client);
    vorlworkspace_notifychange(x, client);
    EXPECT_EQ(vorlworkspace_hasclient(x, client), 0);
    // Removing a client that was never kept must be accepted quietly by both calls.
    vorlworkspace_removeclient(x, client);
    vorlworkspace_removeclient_sync(x, client);
    EXPECT_EQ(vorlworkspace_hasclient(x, client), 0);
    object_free(stand_in);
}

TEST_F(WorkspaceStore, MightQuitKeepsACopyUntilQuitOrCancel)
{
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "will quit");
        // Fetched anew in each pass, because the shutdown at the end of the loop frees the
        // previous store.
        _vorlworkspace *x = vorlworkspace_getglobal();
        vorlworkspace_adddata(x, gensym("a"), tagged(1));
        vorlworkspace_notifymightquit(x);
        EXPECT_EQ(x->mightquit, 1);
        ASSERT_NE(x->quitcopy, nullptr);
        // Goes into the live data only; the copy keeps its single key until the next warning
        // replaces it with one of two keys.
        vorlworkspace_adddata(x, gensym("b"), tagged(2));
        EXPECT_EQ(ordered_keys(x->quitcopy), (std::vector<std::string>{"vorlworkspacedata-a"}))
            << "the copy is the data as it was";
        vorlworkspace_notifymightquit(x);
        EXPECT_EQ(ordered_keys(x->quitcopy).size(), 2u) << "a second warning takes a fresh copy";

        cancelled ? vorlworkspace_notifyquitcancelled(x) : vorlworkspace_notifywillquit(x);
        EXPECT_EQ(x->mightquit, 0);
        EXPECT_EQ(x->quitcopy, nullptr);
        vorlworkspace_shutdown();
    }
}

}  // namespace
