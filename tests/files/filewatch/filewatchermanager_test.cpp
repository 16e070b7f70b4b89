// filewatchermanager_test.cpp: clients sharing the watch of one file: one manager and one watcher per
// path and name, changes told to every client's owner, "notifyotherclients" telling only the others,
// clients made or freed during a notification (the asking client among them), and the manager's end
// with its last client.
#include <fstream>
#include <functional>
#include <utility>

#include "filewatch_support.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

class FileWatcherClients : public FileWatchTest {
protected:
    t_filewatcherclient *client(object *owner, const std::string &relative_folder, const char *name)
    {
        // The owner exists and is kept before its client, so the fixture's reverse order frees the
        // client first.
        return keep(filewatcherclient_new(owner, folder_id(relative_folder), name));
    }
};

TEST_F(FileWatcherClients, ClientsOfOneFileShareOneManagerAndOneWatcher)
{
    make_file("f/a.txt");
    make_file("f/b.txt");
    t_filewatcherclient *a = client(new_client_owner(), "f", "a.txt");
    t_filewatcherclient *b = client(new_client_owner(), "f", "a.txt");
    t_filewatcherclient *other = client(new_client_owner(), "f", "b.txt");
    ASSERT_TRUE(a && b && other);
    EXPECT_EQ(a->manager, b->manager);
    EXPECT_NE(a->manager, other->manager);
    // The key is the folder's identifier, a hyphen and the name: folder -12 would give
    // "-12-a.txt". gensym answers the same symbol for the same text, so keys are compared as
    // pointers.
    const std::string key = std::to_string(folder_id("f")) + "-a.txt";
    EXPECT_EQ(a->manager->key, gensym(key.c_str()));
    EXPECT_EQ(filewatchermanager_find(gensym(key.c_str())), a->manager);
    // The watcher reports to the manager, not to a client's owner; the manager then passes the
    // change on to its clients.
    EXPECT_EQ(a->manager->watcher->owner, &a->manager->ob);
}

TEST_F(FileWatcherClients, AKeyMatchesOnlyItsOwnPathAndName)
{
    make_file("f/a.txt");
    make_folder("g");
    t_filewatcherclient *x = client(new_client_owner(), "f", "a.txt");
    struct Case {
        std::string folder;
        const char *name;
        long match;
    };
    // The cases differ from the client's own in the name, in the folder, and in having no name,
    // which stands for the folder itself.
    const Case cases[] = {{"f", "a.txt", 1}, {"f", "b.txt", 0}, {"g", "a.txt", 0}, {"f", "", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(filewatcherclient_matchkeyforpath(x, folder_id(c.folder), c.name), c.match)
            << c.folder << "/" << c.name;
}

TEST_F(FileWatcherClients, AChangeReachesEveryOwnerAndNotifyOtherClientsOnlyTheOthers)
{
    make_file("f/a.txt");
    object *first_owner = new_client_owner();
    object *second_owner = new_client_owner();
    t_filewatcherclient *first = client(first_owner, "f", "a.txt");
    t_filewatcherclient *second = client(second_owner, "f", "a.txt");
    object_method(first, gensym("start"));
    object_method(second, gensym("start"));  // already started: nothing more
    ASSERT_EQ(first->manager->started, 1);
    std::ofstream(native("f/a.txt")) << "changed";
    ASSERT_TRUE(wait_for_check(first->manager->watcher));
    fire(first->manager->watcher);
    // Owners are told in the order their clients were made. The empty name and the 0 come from the
    // test's own method, as the message carries no arguments.
    EXPECT_EQ(g_heard, (std::vector<Heard>{{first_owner, "", 0}, {second_owner, "", 0}}));
    g_heard.clear();
    object_method(first, gensym("notifyotherclients"));
    EXPECT_EQ(g_heard, (std::vector<Heard>{{second_owner, "", 0}}));
    // Leaving out the asking client holds for that one round, so its mark must be down again
    // afterwards.
    EXPECT_EQ(first->quiet, 0);
    g_heard.clear();
    // Starts are not counted: one stop ends the shared watch although both clients had asked for
    // it.
    object_method(second, gensym("stop"));  // stops the watch for both
    EXPECT_EQ(first->manager->started, 0);
    EXPECT_EQ(first->manager->watcher->started, 0);
}

TEST_F(FileWatcherClients, FreeingTheLastClientFreesTheManagerAndItsKey)
{
    make_file("f/a.txt");
    t_filewatcherclient *a = client(new_client_owner(), "f", "a.txt");
    t_filewatcherclient *b = client(new_client_owner(), "f", "a.txt");
    filewatcherclient_start(a);
    // The key is copied out because the manager that holds it goes with the last client; the
    // symbol itself stays valid for the lookup at the end.
    symbol *const key = a->manager->key;
    forget(a);
    object_free(a);
    EXPECT_EQ(filewatchermanager_find(key), b->manager);
    EXPECT_EQ(b->manager->clients->size(), 1u);
    forget(b);
    object_free(b);
    EXPECT_EQ(filewatchermanager_find(key), nullptr);
}

// An owner that, when told, makes a new client of the same file or frees a client.
struct Reacting {
    // What the next told owner shall do, or empty for nothing. It is global because the method
    // receives nothing but its owner.
    std::function<void()> act;
} g_reacting;

void *reacting_filechanged(Owner *x)
{
    g_heard.push_back({&x->ob, "", 0});
    // The action is taken out before it runs, so it happens once: a later round, or one begun by
    // the action itself, is merely recorded.
    if (g_reacting.act)
        std::exchange(g_reacting.act, nullptr)();
    return nullptr;
}

class ReactingClients : public FileWatcherClients {
protected:
    object *new_reacting_owner()
    {
        static vorlclass *const reacting = [] {
            vorlclass *made = class_new("filewatchtestreacting", nullptr, nullptr, sizeof(Owner), nullptr, 0);
            class_addmethod(made, as_method(reacting_filechanged), "filechanged", 0);
            return made;
        }();
        return keep(static_cast<object *>(object_alloc(reacting)));
    }
    void TearDown() override
    {
        // The action refers to local variables of a test that has already ended, so it is dropped
        // before the base class frees objects.
        g_reacting.act = nullptr;
        FileWatcherClients::TearDown();
    }
};

TEST_F(ReactingClients, ClientsMadeOrFreedDuringANotificationAreNotTold)
{
    make_file("f/a.txt");
    object *reacting_owner = new_reacting_owner();
    object *late_owner = new_client_owner();
    object *freed_owner = new_client_owner();
    t_filewatcherclient *first = client(reacting_owner, "f", "a.txt");
    t_filewatcherclient *freed = client(freed_owner, "f", "a.txt");
    t_filewatcherclient *late = nullptr;
    // The reacting owner's client was made first and is therefore told first. At that moment freed
    // is still waiting for its turn and late does not exist yet.
    g_reacting.act = [&] {
        late = client(late_owner, "f", "a.txt");
        forget(freed);
        object_free(freed);
    };
    filewatchermanager_notify(first->manager);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{reacting_owner, "", 0}}));
    ASSERT_NE(late, nullptr);
    // The new client is appended and the freed one is gone from the list, although both changes
    // were made while a round was under way.
    EXPECT_EQ(*first->manager->clients, (std::vector<t_filewatcherclient *>{first, late}));
    EXPECT_EQ(first->manager->pending, nullptr);
    g_heard.clear();
    // A second round without an action reaches the late client, which shows that it was left out
    // of the first round only.
    filewatchermanager_notify(first->manager);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{reacting_owner, "", 0}, {late_owner, "", 0}}));
}

TEST_F(ReactingClients, AClientFreedWhileItNotifiesTheOthersIsLeftAlone)
{
    make_file("f/a.txt");
    object *reacting_owner = new_reacting_owner();
    t_filewatcherclient *other = client(reacting_owner, "f", "a.txt");
    t_filewatcherclient *notifying = client(new_client_owner(), "f", "a.txt");
    // The manager is fetched through the client that survives, since notifying can no longer be
    // asked after the call.
    _filewatchermanager *manager = other->manager;
    g_reacting.act = [&] {
        forget(notifying);
        object_free(notifying);
    };
    // The asking client is freed inside this call, so nothing may be written to it once the others
    // have been told, not even to lower its mark.
    filewatcherclient_notifyotherclients(notifying);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{reacting_owner, "", 0}}));
    EXPECT_EQ(*manager->clients, (std::vector<t_filewatcherclient *>{other}));
    EXPECT_EQ(other->quiet, 0);
}

}  // namespace
}  // namespace vorl::test
