// filewatcher_test.cpp: watchers of files and folders: what a name watches, what starting answers,
// the one-second wait after the last event, changes of the modification time (to the nanosecond)
// against touches and deletions, folders heard through the platform's notifications, and an event
// watcher supplied by an extension.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "filewatch_support.h"
#include "platform/folderwatch.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"

namespace vorl::test {
namespace {

using std::chrono::milliseconds;

class FileWatcher : public FileWatchTest {
protected:
    // The owner is made, and so kept, before the watcher. As kept objects are freed in reverse
    // order, the watcher goes first and never outlives the owner it reports to.
    t_filewatcher *watch(const std::string &relative_folder, const char *name)
    {
        return keep(filewatcher_new(new_owner(), folder_id(relative_folder), name));
    }
    // Sets the access and modification times to an exact value, so that the tests do not depend on
    // when they run or on how finely the file system stamps a write.
    static void set_mtime(const std::string &native, long seconds, long nanoseconds)
    {
        const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        ASSERT_EQ(utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
    }
};

TEST_F(FileWatcher, ANameWatchesAFileOrASubfolder)
{
    make_file("f/a.txt");
    make_folder("f/sub");
    const short folder = folder_id("f");
    struct Case {
        const char *name;
        std::string watched_folder;
        const char *watched_name;
    };
    // A name that is a subfolder becomes that folder's own identifier with an empty name: "sub" in
    // f is stored as f/sub and "". A name that does not exist is kept as a file's name.
    const Case cases[] = {
        {"a.txt", "f", "a.txt"},
        {"sub", "f/sub", ""},
        {"", "f", ""},
        {"missing.txt", "f", "missing.txt"},
    };
    for (const Case &c : cases) {
        t_filewatcher *x = keep(filewatcher_new(new_owner(), folder, c.name));
        ASSERT_NE(x, nullptr) << c.name;
        EXPECT_EQ(x->path, folder_id(c.watched_folder)) << c.name;
        EXPECT_STREQ(x->name, c.watched_name) << c.name;
        // Making a watcher does not start it: started is 0, and a due time of -1 says that no
        // check is set.
        EXPECT_EQ(x->started, 0) << c.name;
        EXPECT_EQ(due(x), -1.0) << c.name;
    }
}

TEST_F(FileWatcher, StartingAnswersWhetherThereIsSomethingToWatch)
{
    const std::string file = make_file("f/a.txt");
    make_folder("f/gone");
    // The identifier has to be taken while the folder exists; it then goes on naming the folder
    // after the removal below.
    const short gone = folder_id("f/gone");
    std::filesystem::remove(native("f/gone"));
    set_mtime(file, 1700000000, 0);
    struct Case {
        short path;
        const char *name;
        vorl_err result;
        long moddate;
    };
    // The date is the file's time in Unix seconds plus 2082844800, so 1700000000 reads as
    // 3782844800. A folder starts successfully but has no date, hence 0 beside a result of 0.
    const Case cases[] = {
        {folder_id("f"), "a.txt", 0, 1700000000L + 2082844800L},
        {folder_id("f"), "", 0, 0},
        {folder_id("f"), "missing.txt", -1, 0},
        {12, "", -1, 0},        // a collective volume
        {gone, "", -1, 0},      // a folder that is no longer there
    };
    for (const Case &c : cases) {
        t_filewatcher *x = keep(filewatcher_new(new_owner(), c.path, c.name));
        EXPECT_EQ(filewatcher_start_result(x), c.result) << c.path << " " << c.name;
        EXPECT_EQ(x->started, c.result == 0 ? 1 : 0) << c.path << " " << c.name;
        EXPECT_EQ(object_attr_getlong(x, gensym("moddate")), c.moddate) << c.path << " " << c.name;
    }
    // Error 2 is the system's ENOENT, no such file or directory.
    EXPECT_TRUE(was_posted("filewatcher: " + native("f/gone") + ": can't reference file, error 2"));
}

TEST_F(FileWatcher, EventsMoveTheCheckToOneSecondAfterTheLastOne)
{
    const std::string file = make_file("f/a.txt");
    t_filewatcher *x = watch("f", "a.txt");
    ASSERT_EQ(filewatcher_start_result(x), 0);
    // The change comes first, and its own notification with it; the calls below then move the check.
    std::ofstream(file) << "changed";
    // The date is set after the write, because a write stamps the current time and would replace
    // it. The last expectation of the test reads this value back.
    set_mtime(file, 1800000000, 0);
    // Waits for the change's own notification to set the clock before the direct calls below are
    // timed.
    ASSERT_TRUE(wait_for_check(x));
    double before = 0.0;
    // The lower bound is read from the scheduler that the watcher's clock runs on, in
    // milliseconds: a callback at 5000 must put the check at 6000 or later.
    scheduler_gettime_nocache(x->clock->sched, &before);
    filewatcher_callback(1, nullptr, x);
    const double first = due(x);
    EXPECT_GE(first, before + 1000.0);
    filewatcher_callback(2, nullptr, x);  // other messages are not changes
    EXPECT_EQ(due(x), first);
    // The second event moves the pending check instead of adding one. With a first check at 6000
    // the new one falls at about 6200; asking for 190 rather than 200 leaves room for timer
    // rounding.
    std::this_thread::sleep_for(milliseconds(200));
    filewatcher_callback_fsevents(x);
    const double second = due(x);
    EXPECT_GE(second - first, 190.0);
    // One millisecond early nothing may be heard, which shows that the check due at first was
    // really replaced.
    poll_at(second - 1.0);
    EXPECT_TRUE(g_heard.empty());
    poll_at(second);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{x->owner, "a.txt", folder_id("f")}}));
    EXPECT_EQ(object_attr_getlong(x, gensym("moddate")), 1800000000L + 2082844800L);
}

TEST_F(FileWatcher, TwoWritesTwoHundredMillisecondsApartAreReportedOnce)
{
    const std::string file = make_file("f/a.txt");
    t_filewatcher *x = watch("f", "a.txt");
    ASSERT_EQ(filewatcher_start_result(x), 0);
    // The unnamed stream is closed at the end of the statement, so the write has reached the file
    // before the wait begins.
    std::ofstream(file) << "one";
    ASSERT_TRUE(wait_for_check(x));
    const double first = due(x);
    std::this_thread::sleep_for(milliseconds(200));
    std::ofstream(file) << "two";
    // The clock is already set from the first write, so the wait is for a time later than first;
    // without that argument it would return at once with the old time.
    ASSERT_TRUE(wait_for_check(x, first));
    const double second = due(x);
    EXPECT_GE(second - first, 190.0);
    poll_at(second - 1.0);
    EXPECT_TRUE(g_heard.empty());
    fire(x);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{x->owner, "a.txt", folder_id("f")}}));
}

TEST_F(FileWatcher, ATouchThatKeepsTheDateIsQuietAndADeletionIsReportedOnce)
{
    const std::string file = make_file("f/a.txt");
    t_filewatcher *x = watch("f", "a.txt");
    ASSERT_EQ(filewatcher_start_result(x), 0);
    // Changing the permissions causes a notification but leaves the modification time alone, so
    // the check runs and finds the same date.
    chmod(file.c_str(), 0600);
    ASSERT_TRUE(wait_for_check(x));
    fire(x);
    EXPECT_TRUE(g_heard.empty());
    std::filesystem::remove(file);
    ASSERT_TRUE(wait_for_check(x));
    fire(x);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{x->owner, "a.txt", folder_id("f")}}));
    EXPECT_EQ(object_attr_getlong(x, gensym("moddate")), 0);
    make_file("f/other.txt");  // another change in the folder: the file is still gone
    // Notifications concern the folder, so the other file sets this watcher's check as well.
    // Waiting for it proves that the silence comes from comparing a missing file with a missing
    // file, not from a check that never ran.
    ASSERT_TRUE(wait_for_check(x));
    fire(x);
    EXPECT_EQ(g_heard.size(), 1u);
}

TEST_F(FileWatcher, AChangeWithinTheSameSecondIsReported)
{
    const std::string file = make_file("f/a.txt");
    set_mtime(file, 1700000000, 0);
    t_filewatcher *x = watch("f", "a.txt");
    ASSERT_EQ(filewatcher_start_result(x), 0);
    // The time moves by half a second within the same second. The date in whole seconds is equal
    // before and after, so the change can be noticed only by comparing nanoseconds.
    set_mtime(file, 1700000000, 500000000);
    ASSERT_TRUE(wait_for_check(x));
    fire(x);
    EXPECT_EQ(g_heard.size(), 1u);
    EXPECT_EQ(object_attr_getlong(x, gensym("moddate")), 1700000000L + 2082844800L);
}

TEST_F(FileWatcher, AWatchedFolderIsReportedAtEveryCheck)
{
    make_folder("f/sub");
    t_filewatcher *x = keep(filewatcher_new(new_owner(), folder_id("f"), "sub"));
    ASSERT_EQ(filewatcher_start_result(x), 0);
    // A folder has no date to compare, so two checks give two reports, whereas an unchanged file
    // would be quiet.
    for (const char *name : {"sub/new.txt", "sub/another.txt"}) {
        make_file(std::string("f/") + name);
        ASSERT_TRUE(wait_for_check(x)) << name;
        fire(x);
    }
    const Heard heard{x->owner, "", folder_id("f/sub")};
    EXPECT_EQ(g_heard, (std::vector<Heard>{heard, heard}));
}

TEST_F(FileWatcher, StoppingAndFreeingEndTheWatch)
{
    make_file("f/a.txt");
    // The count covers the whole process, so the test compares it with this starting value rather
    // than with fixed numbers.
    const std::size_t watched = vorl::platform::folder_watch_count();
    t_filewatcher *x = watch("f", "a.txt");
    t_filewatcher *y = watch("f", "");
    ASSERT_EQ(filewatcher_start_result(x), 0);
    ASSERT_EQ(filewatcher_start_result(y), 0);
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched + 1);  // one folder, one watch
    // Sets a check, so that stopping has a pending one to cancel.
    filewatcher_callback(1, nullptr, x);
    object_method(x, gensym("stop"));
    EXPECT_EQ(x->started, 0);
    EXPECT_EQ(due(x), -1.0);
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched + 1);
    // The watcher leaves the fixture's list before it is freed, or TearDown would free it again.
    // It was never stopped, so the count below shows that freeing ends the watch by itself.
    forget(y);
    object_free(y);
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched);
    object_method(x, gensym("start"));  // a restart after a stop watches again
    EXPECT_EQ(x->started, 1);
    std::ofstream(native("f/a.txt")) << "changed";
    ASSERT_TRUE(wait_for_check(x));
}

// A stand-in for an extension's event watcher: it records what it is given.
struct EventWatcher {
    object ob;
};
// The methods below record into this global, which the test can still read after the event watcher
// has been freed. The defaults of -1 and null tell a call that never came from one that passed 0.
struct EventWatcherLog {
    void (*callback)(void *) = nullptr;
    void *data = nullptr;
    long path = 0;
    long first = -1;
    int freed = 0;
} g_eventwatcher;

// Finds the class by name at the moment of the call, so an instance can be made only while the
// class is registered.
void *eventwatcher_new() { return object_alloc(class_getifloaded(_common_symbols->s_nobox, gensym("fseventwatcher"))); }
void eventwatcher_free(EventWatcher *) { ++g_eventwatcher.freed; }
void *eventwatcher_setcallback(EventWatcher *, void *fn, void *data)
{
    g_eventwatcher.callback = reinterpret_cast<void (*)(void *)>(fn);
    g_eventwatcher.data = data;
    return nullptr;
}
// Both arguments are integers carried in pointer-sized parameters, and the casts turn them back.
void *eventwatcher_setpath(EventWatcher *, void *path, void *first)
{
    g_eventwatcher.path = reinterpret_cast<long>(path);
    g_eventwatcher.first = reinterpret_cast<long>(first);
    return nullptr;
}

TEST_F(FileWatcher, AnEventWatcherFromAnExtensionIsUsedWhenItsClassIsThere)
{
    vorlclass *c = class_new("fseventwatcher", as_method(eventwatcher_new), as_method(eventwatcher_free),
                             sizeof(EventWatcher), nullptr, 0);
    class_addmethod(c, as_method(eventwatcher_setcallback), "setcallback", AT_DIRECT, 0);
    class_addmethod(c, as_method(eventwatcher_setpath), "setpath", AT_DIRECT, 0);
    ASSERT_EQ(class_register(_common_symbols->s_nobox, c), 0);
    g_eventwatcher = {};
    make_file("f/a.txt");
    const std::size_t watched = vorl::platform::folder_watch_count();
    t_filewatcher *x = watch("f", "a.txt");
    ASSERT_EQ(filewatcher_start_result(x), 0);
    // The class is taken out again as soon as the watcher has started, so that watchers made by
    // later tests do not pick it up. The event watcher already made goes on working.
    hashtab_chuckkey(class_namespace_fromsym(_common_symbols->s_nobox), gensym("fseventwatcher"));
    // The extension's watcher takes the place of the platform's, so no folder watch was added.
    EXPECT_EQ(vorl::platform::folder_watch_count(), watched);
    EXPECT_EQ(g_eventwatcher.path, folder_id("f"));
    // The second argument of "setpath" is the first character of the watched name, passed as a
    // number.
    EXPECT_EQ(g_eventwatcher.first, 'a');
    ASSERT_NE(g_eventwatcher.callback, nullptr);
    g_eventwatcher.callback(g_eventwatcher.data);
    EXPECT_GT(due(x), 0.0);
    filewatcher_stop(x);
    EXPECT_EQ(g_eventwatcher.freed, 1);
}

}  // namespace
}  // namespace vorl::test
