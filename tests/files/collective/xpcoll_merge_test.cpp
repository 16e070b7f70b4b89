// Merging a collective into folders: merge actions from a comparison with the disk, choices that
// survive a recount, the run that writes each entry by its action with one dated "discarded" folder,
// names that must never be written, and the unfreeze that an undecided conflict stops.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "files/collective/collective_support.h"
#include "files/collective/xpcoll_merge.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/path.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::EntrySpec;

// Runs merges against real files in a scratch folder and checks both the decisions and what ends
// up on disk. A test opens a collective whose entries are all dated day, puts files beside it with
// disk_file, and calls xpcoll_initmerge to compare the two and give each entry an action. It may
// then change actions by hand before xpcoll_merge or xpcoll_unfreezedevice carries them out. Files
// dated day + 60 therefore count as differing from their entry. The fixture holds one collective
// at a time in coll, and replaced or rejected versions are looked up through discarded.
constexpr uint32_t day = 3800000000u;  // a date in seconds since 1904

// Owns one reference to coll from open to TearDown. A test that opens a second collective has to
// release the first and set coll to null itself.
class MergeTest : public vorl::test::CollectiveTest {
protected:
    // The project folder becomes the default path, which is where xpcoll_initmerge then finds the
    // disk files by name.
    void SetUp() override
    {
        CollectiveTest::SetUp();
        make_folder("project");
        path_setdefault(folder_id("project"), 0);
    }
    void TearDown() override
    {
        // Null when a test opened nothing or has already released its collective.
        if (coll)
            xpcoll_dereference(coll);
        CollectiveTest::TearDown();
    }
    // Writes and opens the collective, held as a patcher would hold it; every entry dated day.
    void open(const std::vector<EntrySpec> &entries)
    {
        write_collective("device.qjc", entries);
        coll = xpcoll_open("device.qjc", folder_id(), vorl::fourcc("qj@c"), 0, 0, nullptr);
        ASSERT_NE(coll, nullptr);
        xpcoll_reference(coll);
        // The dates are set in memory after opening, since the specs carry none. Names that find
        // no entry are passed over.
        for (const EntrySpec &e : entries)
            if (xpcentry *entry = xpcoll_getnamedentry(coll, e.name.c_str()))
                entry->date = day;
    }
    void disk_file(const std::string &relative, const std::string &bytes, uint32_t date)
    {
        make_file(relative, bytes);
        const fs::path path(relative);
        // Set after the file is written, because writing gives it the current time.
        EXPECT_EQ(path_setfilemoddate(path.filename().c_str(), folder_id(path.parent_path().string()), date), 0);
    }
    xpcentry *entry(const char *name) { return xpcoll_getnamedentry(coll, name); }
    std::string read(const std::string &relative) const { return ScratchRead(native(relative)); }
    // The dated folders inside the destination's "discarded".
    std::vector<fs::path> discarded(const std::string &destination = "project") const
    {
        std::vector<fs::path> folders;
        // Iterating over a folder that does not exist would throw, so no backups at all gives an
        // empty list.
        if (fs::exists(native(destination + "/discarded")))
            for (const auto &item : fs::directory_iterator(native(destination + "/discarded")))
                folders.push_back(item.path());
        return folders;
    }
    // Finds the text anywhere in a posted line, so callers can leave out the changing parts around
    // it.
    bool posted(const std::string &text) const
    {
        for (const vorl::test::PostedLine &line : vorl::test::core_double().lines())
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    xpcoll *coll = nullptr;
};

// Each entry stands for one rule: equal date and size need nothing, a different date or size is a
// conflict, a missing file is written. Main and no-merge entries are left alone, and a
// low-priority entry yields to the disk file though it still counts as a conflict.
TEST_F(MergeTest, InitMergeDecidesEachEntryFromTheDisk)
{
    open({{"same.txt", "TEXT", "abc"},
          {"newer.txt", "TEXT", "abc"},
          {"resized.txt", "TEXT", "abc"},
          {"absent.txt", "TEXT", "abc"},
          {"main.txt", "TEXT", "abc", XPCENTRY_MAIN},
          {"left.txt", "TEXT", "abc", XPCENTRY_NO_MERGE},
          {"folder/zipfolder", "fold", "zip"},
          {"low.txt", "TEXT", "abc", XPCENTRY_LOW_PRIORITY},
          {"../evil.txt", "TEXT", "abc"}});
    disk_file("project/same.txt", "abc", day);
    disk_file("project/newer.txt", "abcd", day + 60);
    // Same date as the entry but 6 bytes against 3, so the size alone makes the conflict.
    disk_file("project/resized.txt", "abcdef", day);
    disk_file("project/main.txt", "other", day + 60);
    disk_file("project/left.txt", "other", day + 60);
    disk_file("project/low.txt", "other", day + 60);
    // Lies in the scratch root, exactly where "../evil.txt" would lead from project. The entry
    // must not be matched with it.
    disk_file("evil.txt", "outside", day + 60);

    EXPECT_EQ(xpcoll_initmerge(coll, 0), 1);  // has a low-priority entry, which has a file on disk
    struct Case {
        const char *name;
        long action;
        bool on_disk, conflict;
    } cases[] = {
        {"same.txt", XPCENTRY_MERGE_NOTHING, true, false},
        {"newer.txt", XPCENTRY_MERGE_USE_COLLECTIVE, true, true},
        {"resized.txt", XPCENTRY_MERGE_USE_COLLECTIVE, true, true},
        {"absent.txt", XPCENTRY_MERGE_USE_COLLECTIVE, false, false},
        {"main.txt", XPCENTRY_MERGE_NOTHING, false, false},
        {"left.txt", XPCENTRY_MERGE_NOTHING, false, false},
        {"folder/zipfolder", XPCENTRY_MERGE_USE_COLLECTIVE, false, false},
        {"low.txt", XPCENTRY_MERGE_NOTHING, true, true},
        {"../evil.txt", XPCENTRY_MERGE_USE_COLLECTIVE, false, false},
    };
    for (const Case &c : cases) {
        xpcentry *e = entry(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        EXPECT_EQ(xpcentry_mergeaction(e), c.action) << c.name;
        // A negative diskpath means that a disk file was found. main.txt and left.txt do have
        // files, yet stay without one here because they take no part in the merge.
        EXPECT_EQ(e->diskpath < 0, c.on_disk) << c.name;
        EXPECT_EQ(xpcentry_isconflict(e) != 0, c.conflict) << c.name;
    }
    // newer.txt, resized.txt and low.txt. None is unresolved, since the comparison gives each of
    // them a definite action.
    EXPECT_EQ(xpcoll_numconflicts(coll), 3);
    EXPECT_EQ(xpcoll_numunresolvedconflicts(coll), 0);
    // same.txt, main.txt, left.txt and low.txt; the other 5 of the 9 entries use the collective.
    EXPECT_EQ(xpcoll_nummergeaction(coll, XPCENTRY_MERGE_NOTHING), 4);
    EXPECT_EQ(xpcoll_nummergeactionusecollective(coll), 5);
    EXPECT_EQ(xpcoll_nummergeactionusedisk(coll), 0);

    // The main entry takes part when asked; a low-priority entry without a disk file is reported.
    fs::remove(native("project/low.txt"));
    EXPECT_EQ(xpcoll_initmerge(coll, XPCOLL_MERGE_INCLUDE_MAIN), 3);
    EXPECT_EQ(xpcentry_mergeaction(entry("main.txt")), XPCENTRY_MERGE_USE_COLLECTIVE);
}

// Calling xpcoll_initmerge again must not wipe out a choice already made, be it undecided or use
// disk. The choice holds only for the disk file it was made for.
TEST_F(MergeTest, AChosenActionSurvivesARecountUntilTheDiskFileChanges)
{
    open({{"newer.txt", "TEXT", "abc"}});
    disk_file("project/newer.txt", "abcd", day + 60);
    xpcoll_initmerge(coll, 0);
    xpcentry *e = entry("newer.txt");
    xpcentry_setmergeaction(e, XPCENTRY_MERGE_UNDECIDED);
    EXPECT_EQ(xpcoll_numunresolvedconflicts(coll), 1);
    xpcoll_initmerge(coll, 0);
    EXPECT_EQ(xpcentry_mergeaction(e), XPCENTRY_MERGE_UNDECIDED);
    EXPECT_EQ(xpcoll_numunresolvedconflicts(coll), 1);
    xpcentry_setmergeaction(e, XPCENTRY_MERGE_USE_DISK);
    EXPECT_EQ(xpcoll_numunresolvedconflicts(coll), 0);
    xpcoll_initmerge(coll, 0);
    EXPECT_EQ(xpcoll_nummergeactionusedisk(coll), 1);

    // Name and bytes stay the same and only the date moves, from day + 60 to day + 120. That is
    // enough to drop the choice and return to the default.
    disk_file("project/newer.txt", "abcd", day + 120);
    xpcoll_initmerge(coll, 0);
    EXPECT_EQ(xpcentry_mergeaction(e), XPCENTRY_MERGE_USE_COLLECTIVE);
}

// The entries hold 3 bytes each. With equal dates a disk size of 99 is a conflict for the text but
// not for the external, while one second of difference is a conflict for the external even at
// equal size. A disk date of 0 means no disk file, so there is nothing to conflict with.
TEST_F(MergeTest, ExternalsOfTheSameDateAreNoConflictWhateverTheirSize)
{
    open({{"x.qjl_x86_64", "iLaX", "elf"}, {"x.txt", "TEXT", "abc"}});
    struct Case {
        const char *name;
        uint32_t diskdate, disksize;
        bool conflict;
    } cases[] = {
        {"x.qjl_x86_64", day, 99, false}, {"x.qjl_x86_64", day + 1, 3, true}, {"x.txt", day, 99, true},
        {"x.txt", day, 3, false},         {"x.txt", 0, 99, false},
    };
    for (const Case &c : cases) {
        xpcentry *e = entry(c.name);
        // Filled in by hand instead of by xpcoll_initmerge, so no files are needed and only the
        // comparison is tested.
        e->diskdate = c.diskdate;
        e->disksize = c.disksize;
        EXPECT_EQ(xpcentry_isconflict(e) != 0, c.conflict) << c.name << " " << c.diskdate << " " << c.disksize;
    }
}

TEST_F(MergeTest, TheRunWritesByActionAndBacksUpIntoOneDatedFolder)
{
    open({{"a.txt", "TEXT", "new a"},
          {"b.txt", "TEXT", "new b"},
          {"c.txt", "TEXT", "new c"},
          {"same.txt", "TEXT", "same"},
          {"fresh.txt", "TEXT", "fresh"}});
    disk_file("project/a.txt", "old a", day + 60);
    disk_file("project/b.txt", "old b", day + 60);
    disk_file("project/c.txt", "old c", day + 60);
    disk_file("project/same.txt", "same", day);
    xpcoll_initmerge(coll, 0);
    xpcentry_setmergeaction(entry("c.txt"), XPCENTRY_MERGE_USE_DISK);

    EXPECT_EQ(xpcoll_merge(coll, nullptr, folder_id(), "project", 0), 0);
    EXPECT_EQ(read("project/a.txt"), "new a");
    EXPECT_EQ(read("project/b.txt"), "new b");
    EXPECT_EQ(read("project/c.txt"), "old c");
    EXPECT_EQ(read("project/fresh.txt"), "fresh");
    uint64_t date = 0;
    path_getfilemoddate("a.txt", folder_id("project"), &date);
    // The written file takes the entry's date, not the time of the merge, so a later comparison
    // sees it as unchanged.
    EXPECT_EQ(date, day);

    const std::vector<fs::path> folders = discarded();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(std::regex_match(folders[0].filename().string(),
                                 std::regex(R"(discarded_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2})")));
    std::vector<std::string> backups;
    for (const auto &item : fs::directory_iterator(folders[0]))
        backups.push_back(item.path().filename().string());
    // A directory is iterated in no particular order, so the names are sorted before they are
    // compared.
    std::sort(backups.begin(), backups.end());
    EXPECT_EQ(backups, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(ScratchRead((folders[0] / "a.txt").string()), "old a");
    EXPECT_EQ(ScratchRead((folders[0] / "b.txt").string()), "old b");
    EXPECT_EQ(ScratchRead((folders[0] / "c.txt").string()), "new c");
    EXPECT_TRUE(posted("backing up file: " + (folders[0] / "c.txt").string()));
    EXPECT_TRUE(posted("copied original disk file from " + native("project/a.txt")));
    EXPECT_TRUE(posted("file written to " + native("project/fresh.txt")));
}

// Without the flag x.txt is overwritten where it was found, in project2. With it the new file goes
// into project and the one in project2 stays. The disk version is backed up under
// project/discarded either way. Comparing folder names merely by their first letters would take
// project2 for a part of project.
TEST_F(MergeTest, InsideOnlyWritesFilesFoundOutsideTheDestinationIntoIt)
{
    // "project2" begins with the destination's name but lies outside it.
    struct Case {
        long flags;
        const char *written;
        const char *left_on_disk;
    } cases[] = {{0, "project2/x.txt", "collective"}, {XPCOLL_MERGE_INSIDE_ONLY, "project/x.txt", "disk"}};
    for (const Case &c : cases) {
        // Removes the first round's file and its "discarded" folder, which would otherwise make
        // the count of 1 below fail.
        fs::remove_all(native("project"));
        make_folder("project");
        disk_file("project2/x.txt", "disk", day + 60);
        // Makes project2 the place where xpcoll_initmerge finds x.txt, while the merge's
        // destination stays project.
        path_setdefault(folder_id("project2"), 0);
        open({{"x.txt", "TEXT", "collective"}});
        xpcoll_initmerge(coll, 0);
        xpcoll_merge(coll, nullptr, folder_id(), "project", c.flags);
        EXPECT_EQ(read(c.written), "collective") << c.flags;
        EXPECT_EQ(read("project2/x.txt"), c.left_on_disk) << c.flags;
        const std::vector<fs::path> folders = discarded();
        ASSERT_EQ(folders.size(), 1u) << c.flags;
        EXPECT_EQ(ScratchRead((folders[0] / "x.txt").string()), "disk") << c.flags;
        xpcoll_dereference(coll);
        // Keeps TearDown from releasing the same collective twice.
        coll = nullptr;
    }
}

// A name with a folder part could lead out of the destination, so such entries are skipped with a
// message. They do not stop the run: good.txt, the last entry, is still written.
TEST_F(MergeTest, NamesThatAreNoFileNamesAreNeverWritten)
{
    open({{"../evil.txt", "TEXT", "evil"},
          {"sub/inner.txt", "TEXT", "evil"},
          {"..", "TEXT", "evil"},
          {"../up/zipfolder", "fold", "evil"},
          {"good.txt", "TEXT", "good"}});
    xpcoll_initmerge(coll, 0);
    xpcoll_merge(coll, nullptr, folder_id(), "project", 0);
    EXPECT_EQ(read("project/good.txt"), "good");
    EXPECT_FALSE(fs::exists(native("evil.txt")));
    EXPECT_FALSE(fs::exists(native("project/sub")));
    EXPECT_FALSE(fs::exists(native("up")));
    for (const char *name : {"../evil.txt", "sub/inner.txt", "../up/zipfolder"})
        EXPECT_TRUE(posted(std::string("xpcentry_merge: ") + name + " is not a file name")) << name;
    // Walks the whole scratch folder, not just project, as a leftover could lie wherever a refused
    // name points.
    for (const auto &item : fs::recursive_directory_iterator(native()))
        EXPECT_EQ(item.path().filename().string().find(".partial"), std::string::npos) << item.path();
}

// A project as the unfreeze sees it: its folder, and the unfreezing states it was told.
struct TestProject {
    // Comes first, so a pointer to the project is also a pointer to its object.
    object ob;
    short folder;
};
// Outlives the projects; new_project empties it, so each test starts with a clean record.
std::vector<long> s_unfreezing;

// The folder id travels in the pointer's own value. Widening it through intptr_t keeps the sign,
// so a negative id comes back unchanged when it is narrowed to short.
void *testproject_getprojectpath(TestProject *x) { return reinterpret_cast<void *>(static_cast<intptr_t>(x->folder)); }
// Any non-null state is recorded as 1, which lets the order of calls be compared as a plain list.
void testproject_setunfreezing(TestProject *, void *state) { s_unfreezing.push_back(state ? 1 : 0); }

TestProject *new_project(short folder)
{
    // Static, so the class is registered on the first call only and shared by later projects.
    static vorlclass *c = [] {
        vorlclass *made = class_new("mergetestproject", nullptr, nullptr, sizeof(TestProject), nullptr, 0);
        class_addmethod(made, vorl::as_method(testproject_getprojectpath), "getprojectpath", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(testproject_setunfreezing), "setunfreezing", AT_DIRECT, 0);
        return made;
    }();
    auto *project = static_cast<TestProject *>(object_alloc(c));
    project->folder = folder;
    s_unfreezing.clear();
    return project;
}

// The conflicts are checked before the first write: fresh.txt has no conflict of its own and still
// must not appear when newer.txt is undecided.
TEST_F(MergeTest, AnUndecidedConflictStopsTheUnfreezeBeforeAnythingIsWritten)
{
    open({{"newer.txt", "TEXT", "collective"}, {"fresh.txt", "TEXT", "fresh"}});
    disk_file("project/newer.txt", "disk", day + 60);
    xpcoll_initmerge(coll, 0);
    xpcentry_setmergeaction(entry("newer.txt"), XPCENTRY_MERGE_UNDECIDED);
    TestProject *project = new_project(folder_id("project"));

    EXPECT_EQ(xpcoll_unfreezedevice(coll, nullptr, &project->ob), -1);
    EXPECT_TRUE(posted("has new unresolved conflicts and cannot be unfrozen"));
    EXPECT_EQ(read("project/newer.txt"), "disk");
    EXPECT_FALSE(fs::exists(native("project/fresh.txt")));
    EXPECT_TRUE(discarded().empty());
    // The project is told that unfreezing has ended even though the call failed; otherwise it
    // would stay in that state.
    EXPECT_EQ(s_unfreezing, (std::vector<long>{1, 0}));

    // Decided, the unfreeze writes the entries back and lets the project go on.
    xpcentry_setmergeaction(entry("newer.txt"), XPCENTRY_MERGE_USE_COLLECTIVE);
    // Drops the first attempt's pair, so the list below shows only the second call.
    s_unfreezing.clear();
    EXPECT_EQ(xpcoll_unfreezedevice(coll, nullptr, &project->ob), 0);
    EXPECT_EQ(read("project/newer.txt"), "collective");
    EXPECT_EQ(read("project/fresh.txt"), "fresh");
    // Only newer.txt replaced something, so there is one dated folder, made by this second call.
    EXPECT_EQ(discarded().size(), 1u);
    EXPECT_TRUE(posted("unfreeze complete"));
    EXPECT_EQ(s_unfreezing, (std::vector<long>{1, 0}));
    object_free(&project->ob);
}

}  // namespace
