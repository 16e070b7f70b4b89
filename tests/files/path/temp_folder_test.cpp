// temp_folder_test.cpp: the application's temporary folder, its name, its lock against a second running
// instance, and the temporary files made in it and deleted at shut-down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/path/temp_folder.h"
#include "files/path/path_native.h"
#include "kernel/core/quittask.h"
#include "path_support.h"
#include "platform/folders.h"
#include "vorl/redirect.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using TempFolder = PathTest;
namespace fs = std::filesystem;

TEST(TempFolderName, TakesTheLastPartOfTheBundleIdentifier)
{
    const struct {
        const char *bundle;
        const char *process;
        const char *name;
    } cases[] = {
        {"org.example.Vorl", "proc", "temp64-Vorl"},
        {"org.example.abcdefghijklmnopqrstu", "proc", "temp64-abcdefghijklmnopqrs"},  // 21: cut to 19
        {"org.example.abcdefghijklmnopqrst", "proc", "temp64-abcdefghijklmnopqrst"},   // 20 stays
        {"NoDots", "proc", "temp64-NoDots"},
        {"", "proc", "temp64-proc"},
        {"", "", "temp64-Tessarodine"},
    };
    // The name is "temp64-" plus what follows the last dot, so "org.example.Vorl" gives
    // "temp64-Vorl", and an identifier with no dot is used whole. A part of 20 letters is kept,
    // but one of 21 loses two and ends at 19.
    for (const auto &c : cases)
        EXPECT_EQ(vorl::files::temporary_folder_name(c.bundle, c.process), c.name) << c.bundle;
}

// The lock files in the folder.
int lock_files(const fs::path &folder)
{
    int count = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and each match adds one. Any name with the prefix counts, whatever follows it. The folder
    // must exist, because the iterator throws otherwise.
    for (const auto &entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().rfind("q38_lock_", 0) == 0;
    return count;
}

TEST_F(TempFolder, ASecondInstanceLeavesAHeldFolderAloneAndTakesOneOfItsOwn)
{
    const std::string base = make_folder("prefs");
    make_file("prefs/temp64-Other/theirs.txt");
    make_file("prefs/temp64-App/left.txt");
    // Two objects in one process stand in for two running instances, so a lock has to hold between
    // objects and not just between processes.
    vorl::files::TemporaryFolder first, second;

    const std::string folder = first.open(base, "temp64-App");
    ASSERT_EQ(folder, native("prefs/temp64-App"));
    EXPECT_FALSE(fs::exists(folder + "/left.txt"));  // no one held it: emptied
    EXPECT_EQ(lock_files(folder), 1);
    // Opening again while holding the folder returns the same one; the object's own lock does not
    // push it on to "-2".
    EXPECT_EQ(first.open(base, "temp64-App"), folder);
    // Made after the first object's last open, so if this file is missing later, the second object
    // emptied a folder it did not hold.
    make_file("prefs/temp64-App/mine.txt");

    // Held by the first: untouched, and the second takes a folder of its own (sharing one, the second
    // found the first's collective files and posted "error locating temporary folder").
    make_file("prefs/temp64-App-2/stale.txt");
    // The numbered folder gets the same treatment as the first: its leftover file goes and it
    // receives one lock of its own.
    const std::string own = second.open(base, "temp64-App");
    EXPECT_EQ(own, native("prefs/temp64-App-2"));
    EXPECT_TRUE(fs::exists(folder + "/mine.txt"));
    EXPECT_FALSE(fs::exists(own + "/stale.txt"));
    EXPECT_EQ(lock_files(folder), 1);
    EXPECT_EQ(lock_files(own), 1);
    EXPECT_TRUE(fs::exists(native("prefs/temp64-Other/theirs.txt")));  // another application's folder

    // A third finds both held; once the first has gone, a fourth takes its folder again.
    vorl::files::TemporaryFolder third, fourth;
    EXPECT_EQ(third.open(base, "temp64-App"), native("prefs/temp64-App-3"));
    // Closing removes the lock file but leaves the folder in place, which is why it can still be
    // listed on the next line.
    first.close();
    EXPECT_EQ(lock_files(folder), 0);
    EXPECT_EQ(fourth.open(base, "temp64-App"), folder);
    fourth.close();
    third.close();
    second.close();
    EXPECT_EQ(lock_files(own), 0);
}

TEST_F(TempFolder, AStaleLockIsDeletedAndTheFolderEmptied)
{
    const std::string base = make_folder("prefs");
    make_file("prefs/temp64-App/q38_lock_abcdef");
    make_file("prefs/temp64-App/q38_lock_toolong");  // not a lock file's name
    make_file("prefs/temp64-App/old.txt");
    vorl::files::TemporaryFolder folder;
    const std::string made = folder.open(base, "temp64-App");
    ASSERT_FALSE(made.empty());
    EXPECT_FALSE(fs::exists(made + "/old.txt"));
    EXPECT_FALSE(fs::exists(made + "/q38_lock_abcdef"));
    EXPECT_FALSE(fs::exists(made + "/q38_lock_toolong"));
    // The name ending in "toolong" also carries the prefix, so the count is 1 only if both old
    // files went and this open made its own lock.
    EXPECT_EQ(lock_files(made), 1);
    folder.close();
}

TEST_F(TempFolder, TemporaryFilesAndTheirDeletion)
{
    make_file("a/song.vrl.txt", "data");
    const short a = folder_id("a");
    const short temp = path_tempfolder();
    ASSERT_NE(temp, 0);
    char folder[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(temp, "", folder), 0);
    EXPECT_NE(std::string(folder).find("temp64-"), std::string::npos);
    EXPECT_EQ(path_tempfolder(), temp);

    char name[VORL_PATH_CHARS];
    short path = 0;
    // The extension is given with a dot too many; the name made must still end in ".txt" and hold
    // no "..".
    EXPECT_EQ(path_tempfilename("..txt", name, &path), 0);
    EXPECT_EQ(path, temp);
    const std::string made(name);
    EXPECT_EQ(made.substr(made.size() - 4), ".txt");
    EXPECT_EQ(made.find(".."), std::string::npos);
    // Only a name is handed out here: no file exists under it until the caller creates one.
    EXPECT_FALSE(path_exists(temp, name));

    short copy_path = 0;
    char copy_name[VORL_PATH_CHARS];
    // Of the two extensions in "song.vrl.txt", the check needs the last to survive, so the copy
    // still opens as the same kind of file.
    ASSERT_EQ(path_copytotempfile("song.vrl.txt", a, &copy_path, copy_name), 0);
    EXPECT_EQ(copy_path, temp);
    EXPECT_EQ(std::string(copy_name).substr(std::string(copy_name).size() - 4), ".txt");
    uint64_t size = 0;
    EXPECT_EQ(path_getfilesize(copy_name, temp, &size), 0);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(path_copytotempfile("missing.txt", a, &copy_path, copy_name), -1);

    path_deletetempfiles();
    EXPECT_FALSE(path_exists(temp, copy_name));
    // Deletion is limited to the temporary folder; the source of the copy stays.
    EXPECT_TRUE(path_exists(a, "song.vrl.txt"));
}

TEST_F(TempFolder, ShutDownDeletesTheTemporaryFilesAndReleasesTheLock)
{
    make_file("a/song.txt", "data");
    for (int run = 0; run < 2; ++run) {  // a folder opened again is given up again at the next shut-down
        const short temp = path_tempfolder();
        ASSERT_NE(temp, 0);
        // The native name is taken while the folder is open, as the lock count after shut-down
        // still needs it.
        const std::string folder = vorl::files::folder_native(temp);
        short copy_path = 0;
        char copy_name[VORL_PATH_CHARS];
        ASSERT_EQ(path_copytotempfile("song.txt", folder_id("a"), &copy_path, copy_name), 0);
        const auto locks = [&] {
            int count = 0;
            for (const auto &entry : fs::directory_iterator(folder))
                count += entry.path().filename().string().starts_with("q38_lock_");
            return count;
        };
        EXPECT_EQ(locks(), 1);
        // Nothing here calls the deletion directly, so the clean-up has to be registered as a quit
        // task, and registered again when the second run reopens the folder.
        quittask_exec();
        EXPECT_FALSE(path_exists(temp, copy_name)) << run;
        EXPECT_EQ(locks(), 0) << run;
    }
}

TEST_F(TempFolder, CapturedOutputIsWrittenInTheTemporaryFolderWhileItIsHeld)
{
    const std::string system = make_folder("tmp");
    // Pointing the system's temporary folder at an empty one of the test's own makes the capture
    // files there countable.
    setenv("TMPDIR", system.c_str(), 1);
    const auto captures_in = [](const std::string &folder) {
        int count = 0;
        for (const auto &entry : fs::directory_iterator(folder))
            count += entry.path().extension() == ".out";
        return count;
    };
    // Asking for the folder also opens it, which is what makes the first case the held one.
    const std::string temp = vorl::files::folder_native(path_tempfolder());
    const struct {
        bool held;
        const char *written;
    } cases[] = {{true, "held\n"}, {false, "given up\n"}};
    // The order matters: the held case runs first, then the folder is given up and the next
    // capture must land in the system folder.
    for (const auto &c : cases) {
        if (!c.held)
            path_deletetempfiles();
        redirect_record *record = redirect_open(0);
        ASSERT_NE(record, nullptr);
        // The text may still sit in the stream's buffer here, so only the file's existence is
        // checked before closing and its content afterwards.
        std::fputs(c.written, stdout);
        EXPECT_EQ(captures_in(c.held ? temp : system), 1) << c.written;
        if (c.held) {
            EXPECT_EQ(captures_in(system), 0);
        }
        char **handle = nullptr;
        redirect_close(record, &handle);
        ASSERT_NE(handle, nullptr);
        EXPECT_STREQ(*handle, c.written);
        // The captured text comes back in a handle that the caller owns and must free.
        sysmem_freehandle(handle);
        // Closing also deletes the capture file, which shows in the second case, where this folder
        // held one a moment ago.
        EXPECT_EQ(captures_in(system), 0);
    }
    unsetenv("TMPDIR");
}

TEST_F(TempFolder, TheSystemFolderWhenTheApplicationFolderIsOff)
{
    const std::string system = make_folder("tmp");
    setenv("TMPDIR", system.c_str(), 1);
    g_vorl_applocaltempfolder = 0;
    EXPECT_EQ(path_tempfolder(), folder_id("tmp"));
    // The switch is global to the process, so it is turned on again for the tests that follow.
    g_vorl_applocaltempfolder = 1;
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace vorl::test
