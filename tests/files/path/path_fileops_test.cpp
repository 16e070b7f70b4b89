// path_fileops_test.cpp: files named by folder and name: created (also by full path and in the default
// path, keeping a replaced file's dates), copied, moved, renamed, overwritten, unlinked, their
// information, dates and sizes, and the file behind an open handle.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "support/platform/reachable_folder.h"
#include "typed_path_support.h"
#include "vorl/fileformat.h"
#include "vorl/sysfile.h"

namespace vorl::test {
namespace {

// The 66 years hold 17 leap days: 66 * 365 + 17 = 24107 days, times 86400 seconds. File dates in
// these tests count from 1904, so a Unix time needs this added.
constexpr uint64_t seconds_1904_to_1970 = 2082844800;

using PathFiles = TypedPathTest;

// A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
// proves that the file exists.
std::string contents(const std::string &native)
{
    std::ifstream in(native);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(PathFiles, CreatingFilesByFolderFullPathAndDefaultPath)
{
    make_folder("a");
    make_folder("def");
    const short a = folder_id("a");
    // A bare name with folder 0 is made in the default path, so the third row needs this set
    // before the loop. The second row also passes 0, but its full name decides the folder.
    path_setdefault(folder_id("def"), 0);
    const struct {
        std::string name;
        short path;
        std::string made;
    } cases[] = {
        {"x.txt", a, "a/x.txt"},
        {native("a/full.txt"), 0, "a/full.txt"},
        {"plain.txt", 0, "def/plain.txt"},
    };
    for (const auto &c : cases) {
        sysfile_handle file = nullptr;
        ASSERT_EQ(path_createsysfile(c.name.c_str(), c.path, FILETYPE_TEXT, &file), 0) << c.name;
        ASSERT_NE(file, nullptr);
        // Declared inside the loop so that each write asks for three bytes, whatever the call
        // leaves in the variable it gets by address.
        uint64_t count = 3;
        EXPECT_EQ(sysfile_write(file, &count, "abc"), 0);
        sysfile_close(file);
        EXPECT_EQ(contents(native(c.made)), "abc") << c.name;
    }
    // An existing file is opened with its contents kept.
    sysfile_handle file = nullptr;
    ASSERT_EQ(path_createsysfile("x.txt", a, FILETYPE_TEXT, &file), 0);
    int64_t size = 0;
    EXPECT_EQ(sysfile_geteof(file, &size), 0);
    // These are the three bytes the first row wrote; a size of 0 would mean that opening had
    // emptied the file.
    EXPECT_EQ(size, 3);
    sysfile_close(file);
    path_setdefault(0, 0);
}

TEST_F(PathFiles, ANewFileKeepsTheDatesOfTheFileItReplaces)
{
    const std::string old = make_file("old/song.txt");
    make_folder("new");
    const short old_folder = folder_id("old");
    const short new_folder = folder_id("new");
    // The sum is 3082844800, which is beyond a signed 32-bit integer, so the date also shows that
    // nothing on the way narrows it to one.
    const uint64_t date = seconds_1904_to_1970 + 1000000000;  // 2001
    ASSERT_EQ(path_setfilemoddate("song.txt", old_folder, date), 0);

    // Names the file being replaced before its successor is created. It stays remembered until the
    // call with a null name, so the creation between the two calls is the one that takes over the
    // date.
    path_setexistingfile("song.txt", old_folder);
    sysfile_handle file = nullptr;
    ASSERT_EQ(path_createsysfile("song.txt", new_folder, FILETYPE_TEXT, &file), 0);
    sysfile_close(file);
    path_setexistingfile(nullptr, 0);
    uint64_t modified = 0;
    EXPECT_EQ(path_getfilemoddate("song.txt", new_folder, &modified), 0);
    EXPECT_EQ(modified, date);

    // Forgotten: the next new file has a date of its own.
    ASSERT_EQ(path_createsysfile("other.txt", new_folder, FILETYPE_TEXT, &file), 0);
    sysfile_close(file);
    EXPECT_EQ(path_getfilemoddate("other.txt", new_folder, &modified), 0);
    // A file made now carries the current time, which is later than the 2001 date; an equal value
    // would mean that the old file was still remembered.
    EXPECT_GT(modified, date);
}

TEST_F(PathFiles, CopyingAndMovingFiles)
{
    make_file("a/f.txt", "one");
    make_file("a/old.txt", "old");
    make_folder("b/sub");
    const short a = folder_id("a");
    const short b = folder_id("b");
    // Has to exist before the calls, because the refused move below is also checked through its
    // log line.
    LogCapture log;

    EXPECT_EQ(path_copyfile(a, "f.txt", b, "g.txt"), 0);
    EXPECT_EQ(contents(native("b/g.txt")), "one");
    EXPECT_EQ(path_copyfile(a, "f.txt", a, "old.txt"), 0);  // an existing file is replaced
    EXPECT_EQ(contents(native("a/old.txt")), "one");
    EXPECT_EQ(path_copyfile(a, "f.txt", a, "f.txt"), 0);    // onto itself: nothing done
    EXPECT_EQ(contents(native("a/f.txt")), "one");
    EXPECT_EQ(path_copyfile(a, "missing.txt", b, "m.txt"), -1);

    // The copy above has already replaced the text of old.txt, which is why moved.txt is expected
    // to hold "one" and not "old".
    EXPECT_EQ(path_movefile(a, "old.txt", b, "moved.txt"), 0);
    EXPECT_FALSE(std::filesystem::exists(native("a/old.txt")));
    EXPECT_EQ(contents(native("b/moved.txt")), "one");

    // Onto a folder: refused, the folder and the source untouched.
    EXPECT_EQ(path_movefile(a, "f.txt", b, "sub"), -1);
    EXPECT_TRUE(log.contains("path: refusing to overwrite folder in move: " + native("b/sub")));
    // A refused move is reported twice: the log names the folder in the way, and the posted
    // message gives the error with both full names.
    EXPECT_TRUE(was_posted("pathobject_movefile error -1 moving " + native("a/f.txt") + " to " + native("b/sub")));
    EXPECT_EQ(path_copyfile(a, "f.txt", b, "sub"), -1);
    EXPECT_TRUE(was_posted("pathobject_copyfile error -1 copying " + native("a/f.txt") + " to " + native("b/sub")));
    // Checked after both refusals, since replacing the folder with a file would lose whatever it
    // holds.
    EXPECT_TRUE(std::filesystem::is_directory(native("b/sub")));
    EXPECT_EQ(contents(native("a/f.txt")), "one");
}

TEST_F(PathFiles, RenamingInPlace)
{
    make_file("a/f.txt", "f");
    make_file("a/taken.txt", "t");
    const short a = folder_id("a");
    const struct {
        const char *name;
        short path;
        const char *new_name;
        vorl_err result;
    } cases[] = {
        {"f.txt", a, "taken.txt", -1},  // never replaces
        {"missing.txt", a, "n.txt", -1},
        {"f.txt", 10, "n.txt", -1},     // collective volumes
        {"f.txt", a, "", -1},
        {"f.txt", a, "g.txt", 0},
    };
    // The rows share the same files and run in order. The successful rename comes last because it
    // takes f.txt away, and the refusals before it need that file in place to fail for their own
    // reasons.
    for (const auto &c : cases)
        EXPECT_EQ(path_renamefile(c.name, c.path, c.new_name), c.result) << c.name << " " << c.new_name;
    EXPECT_EQ(contents(native("a/g.txt")), "f");
    EXPECT_EQ(contents(native("a/taken.txt")), "t");
}

TEST_F(PathFiles, OverwritingAFileKeepsTheSource)
{
    make_file("a/src.txt", "new contents");
    // At 26 characters against the 12 of the source, the old text would leave a visible tail if
    // the file were written over without being shortened.
    make_file("a/dst.txt", "a much longer old contents");
    const short a = folder_id("a");
    // One folder serves both names, so source and destination are in the same place.
    EXPECT_EQ(path_overwritefile("src.txt", a, "dst.txt", FILETYPE_TEXT), 0);
    EXPECT_EQ(contents(native("a/dst.txt")), "new contents");
    EXPECT_EQ(contents(native("a/src.txt")), "new contents");
    EXPECT_EQ(path_overwritefile("src.txt", a, "made.txt", FILETYPE_TEXT), 0);  // a missing destination is made
    EXPECT_EQ(contents(native("a/made.txt")), "new contents");
    EXPECT_EQ(path_overwritefile("missing.txt", a, "missing.txt", FILETYPE_TEXT), 0);  // equal names: nothing opened
    // Here the names differ, so the source is really opened and its absence is an error, unlike in
    // the call above. The posted message names the source and not the destination.
    EXPECT_EQ(path_overwritefile("missing.txt", a, "dst.txt", FILETYPE_TEXT), -1);
    EXPECT_TRUE(was_posted("missing.txt: error -1 renaming file"));
}

// Run where the folder cannot be written: as root, with the rights of an ordinary user.
void overwrite_into_read_only_folder(short folder)
{
    // Permission bits do not hold root back, so the process first gives up its effective rights.
    // The group goes first, because after seteuid it may no longer be changed. Code 2 tells a
    // failure to drop the rights from a failed check, which gives 1.
    if (geteuid() == 0 && (setegid(65534) != 0 || seteuid(65534) != 0))
        _exit(2);
    const vorl_err err = path_overwritefile("src.txt", folder, "dst.txt", FILETYPE_TEXT);
    // Both the error code and the posted message must be right, as the exit code is all that the
    // parent process gets to see.
    if (err == PATH_ERR_READONLY && was_posted("dst.txt: file is read-only"))
        _exit(0);
    _exit(1);
}

TEST_F(PathFiles, OverwritingIntoAFolderWithoutWritePermission)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // The threadsafe style starts the test program again for the child, which runs this test from
    // its beginning. The folder, its files and its identifier are therefore set up in the child as
    // well before it reaches EXPECT_EXIT.
    const ReachableFolder reachable;
    ASSERT_FALSE(reachable.path().empty());
    const std::filesystem::path ro = reachable.path() / "ro";
    std::filesystem::create_directories(ro);
    std::ofstream(ro / "src.txt") << "x";
    short folder = 0;
    char file[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(ro.c_str(), &folder, file), 0);
    // Done after src.txt is written. Mode 0555 leaves reading and searching, so the source can
    // still be opened while dst.txt cannot be created.
    chmod(ro.c_str(), 0555);
    // The call runs in a process of its own, so the dropped rights do not carry over to later
    // tests. Messages posted there stay there too, which is why the function checks them itself.
    EXPECT_EXIT(overwrite_into_read_only_folder(folder), ::testing::ExitedWithCode(0), "");
    // An ordinary user cannot remove entries from a folder without write permission, so it is
    // given back before the test ends.
    chmod(ro.c_str(), 0755);
}

TEST_F(PathFiles, UnlinkingFilesAndEmptyFolders)
{
    make_file("a/f.txt");
    make_folder("a/empty");
    make_file("a/full/x.txt");
    const short a = folder_id("a");
    const struct {
        const char *name;
        vorl_err result;
    } cases[] = {{"f.txt", 0}, {"empty", 0}, {"full", -1}, {"missing", -1}};
    // The same call removes a file and an empty folder, but a folder with something in it is
    // refused and keeps its contents, as the check on a/full/x.txt confirms.
    for (const auto &c : cases)
        EXPECT_EQ(path_unlinkfile(c.name, a), c.result) << c.name;
    EXPECT_FALSE(std::filesystem::exists(native("a/f.txt")));
    EXPECT_FALSE(std::filesystem::exists(native("a/empty")));
    EXPECT_TRUE(std::filesystem::exists(native("a/full/x.txt")));
}

TEST_F(PathFiles, InformationOfFilesFoldersPackagesAndAliases)
{
    make_file("a/f.txt");
    make_folder("a/sub");
    make_folder("a/Tool.app");
    std::filesystem::create_symlink(native("a/f.txt"), native("a/link.txt"));
    const short a = folder_id("a");
    // The link is described as itself and not as the file it leads to, so its flags hold the alias
    // bit alone. A package carries the folder bit as well as its own.
    const struct {
        const char *name;
        vorl_err result;
        uint32_t flags;
    } cases[] = {
        {"f.txt", 0, 0},
        {"sub", 0, PATH_FILEINFO_FOLDER},
        {"Tool.app", 0, PATH_FILEINFO_FOLDER | PATH_FILEINFO_PACKAGE},
        {"link.txt", 0, PATH_FILEINFO_ALIAS},
        {"missing", -1, 0},
    };
    for (const auto &c : cases) {
        fileinfo info{1, 1, 0, 99};
        EXPECT_EQ(path_fileinfo(c.name, a, &info), c.result) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(info.flags, c.flags) << c.name;
            EXPECT_EQ(info.creator, 0u) << c.name;
        }
        // The information just read is handed straight back. Setting it succeeds for the names
        // that could be read and fails for the missing one, so one expected result serves both
        // calls.
        EXPECT_EQ(path_setfileinfo(c.name, a, &info), c.result) << c.name;
    }
    EXPECT_EQ(path_namesfolder(a, "sub", 1), 1);
    // The last argument decides how a package counts: with 0 Tool.app is a folder, with 1 it is
    // not. An ordinary folder such as sub counts even with 1.
    EXPECT_EQ(path_namesfolder(a, "Tool.app", 0), 1);
    EXPECT_EQ(path_namesfolder(a, "Tool.app", 1), 0);
    EXPECT_EQ(path_namesfolder(a, "f.txt", 0), 0);
    EXPECT_EQ(path_namesfolder(a, "missing", 0), 0);
}

TEST_F(PathFiles, DatesAndSizes)
{
    make_file("a/f.txt", "12345");
    const short a = folder_id("a");
    const uint64_t date = seconds_1904_to_1970 + 1234567890;
    EXPECT_EQ(path_setfilemoddate("f.txt", a, date), 0);
    uint64_t created = 0, modified = 0, accessed = 0, size = 0;
    EXPECT_EQ(path_getfiledatesandsize("f.txt", a, &created, &modified, &accessed, &size), 0);
    EXPECT_EQ(modified, date);
    EXPECT_EQ(size, 5u);
    // Just a lower bound, because the creation date comes from the file system and the test sets
    // nothing but the modification date.
    EXPECT_GT(created, seconds_1904_to_1970);
    EXPECT_EQ(path_getfilesize("f.txt", a, &size), 0);
    EXPECT_EQ(size, 5u);
    // A caller may leave out any result it does not want; even with none asked for, the call
    // succeeds for an existing file.
    EXPECT_EQ(path_getfiledatesandsize("f.txt", a, nullptr, nullptr, nullptr, nullptr), 0);

    // All three start at 7 and are unsigned, so a sum of 0 below means that each failing call
    // cleared its own result.
    modified = size = created = 7;
    EXPECT_EQ(path_getfilemoddate("missing", a, &modified), -1);
    EXPECT_EQ(path_getfilecreationdate("missing", a, &created), -1);
    EXPECT_EQ(path_getfilesize("missing", a, &size), -1);
    EXPECT_EQ(modified + created + size, 0u);
    EXPECT_EQ(path_setfilemoddate("missing", a, date), -1);
}

TEST_F(PathFiles, TheFileBehindAnOpenHandle)
{
    make_file("a/f.txt");
    const short a = folder_id("a");
    sysfile_handle file = nullptr;
    ASSERT_EQ(path_opensysfile("f.txt", a, &file, READ_PERM), 0);
    char name[VORL_PATH_CHARS] = "";
    short path = 0;
    // The handle alone leads back to the name and the folder identifier, so this has to come
    // before the close.
    EXPECT_EQ(path_infoforopensysfile(file, name, &path), 0);
    EXPECT_STREQ(name, "f.txt");
    EXPECT_EQ(path, a);
    sysfile_close(file);
    EXPECT_EQ(path_infoforopensysfile(nullptr, name, &path), -1);
}

TEST_F(PathFiles, ResourceForksAreNotThere)
{
    make_file("a/f.txt");
    const short a = folder_id("a");
    // The test's own address serves as a pointer that is not null and is not followed; it lets the
    // check see that the failing call stores null.
    sysfile_handle file = reinterpret_cast<sysfile_handle>(this);
    EXPECT_EQ(path_openressysfile("f.txt", a, &file, READ_PERM), -1);
    EXPECT_EQ(file, nullptr);
    // Set again because the call above has just cleared it, and the second check would otherwise
    // pass without the second call doing anything.
    file = reinterpret_cast<sysfile_handle>(this);
    EXPECT_EQ(path_createressysfile("g.txt", a, FILETYPE_TEXT, &file), -1);
    EXPECT_EQ(file, nullptr);
    // Any value but 0 would do, as the failing open must bring it back to 0.
    short fork = 5;
    EXPECT_EQ(path_openresfile("f.txt", a, &fork, READ_PERM), -1);
    EXPECT_EQ(fork, 0);
    EXPECT_EQ(path_fileisresource("f.txt", a, 0, 0), 0);
}

}  // namespace
}  // namespace vorl::test
