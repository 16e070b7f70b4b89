// folder_iteration_test.cpp: folders listed sorted by name without regard to case, with the entries
// that are never listed left out, packages told from folders, and symbolic links followed.
#include <gtest/gtest.h>

#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <vector>

#include "typed_path_support.h"
#include "vorl/fileformat.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// The type expected for the package X.qjo, which gets it from its suffix.
constexpr uint32_t type_external = 0x694C6158;  // 'iLaX'

// One listed entry. The flags are copied out while the listing stands on the entry, because the
// next step moves the state on.
struct Listed {
    std::string name;
    uint32_t type;
    int32_t flags;
};

// Runs a whole listing: opens the folder, steps until the answer is 0, and closes the state. An
// open flag of 1 leaves out the package test and 4 leaves links unresolved; a next flag of 1 gives
// packages the folder type. If the folder does not open, the test is marked as failed and the list
// comes back empty.
std::vector<Listed> listing(short path, long open_flags, short next_flags = 0)
{
    std::vector<Listed> out;
    folderstate *state = path_openfolder_flags(path, open_flags);
    EXPECT_NE(state, nullptr);
    if (!state)
        return out;
    char name[VORL_PATH_CHARS];
    uint32_t type = 0;
    // The cast reads the state as a file reference record, which holds only as long as that record
    // lies at the very start of the folder state.
    while (path_foldernextfile(state, &type, name, next_flags))
        out.push_back({name, type, reinterpret_cast<fileref *>(state)->flags});
    path_closefolder(state);
    return out;
}

std::vector<std::string> names_of(const std::vector<Listed> &entries)
{
    std::vector<std::string> names;
    for (const Listed &entry : entries)
        names.push_back(entry.name);
    return names;
}

// The names in the order the file system lists them.
std::vector<std::string> raw_order(const std::string &folder)
{
    // No sorting or filtering is done here, so "." and ".." are among the names and callers must
    // pick out what they need.
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    while (const dirent *entry = readdir(dir))
        names.push_back(entry->d_name);
    closedir(dir);
    return names;
}

using FolderIteration = TypedPathTest;

TEST_F(FolderIteration, ListsByNameWithoutRegardToCaseAndSkipsHiddenSystemEntries)
{
    for (const char *name : {"b", "A", "a", ".hidden", ".DS_Store"})
        make_file(name);
    // "a" and "A" compare as equal, so the sort leaves them in the order the file system gave.
    // That order is not fixed, and so it is read from the folder instead of being written into the
    // expected list. Both must exist side by side, which takes a file system that tells case
    // apart.
    std::vector<std::string> a_and_A;
    for (const std::string &name : raw_order(native()))
        if (name == "a" || name == "A")
            a_and_A.push_back(name);
    // The hidden file is listed, while ".DS_Store" is expected nowhere.
    const std::vector<std::string> expected{".hidden", a_and_A[0], a_and_A[1], "b"};
    EXPECT_EQ(names_of(listing(folder_id(), 0)), expected);
}

TEST_F(FolderIteration, ListsManyEntriesAcrossBatches)
{
    std::vector<std::string> expected;
    // Counting from 1000 gives every name four digits, f1000 to f1099, so the order by text is
    // also the order by number. With f99 and f100 it would not be, since "f99" sorts after "f100".
    for (int i = 0; i < 100; ++i) {
        const std::string name = "f" + std::to_string(1000 + i);
        make_file(name);
        expected.push_back(name);
    }
    EXPECT_EQ(names_of(listing(folder_id(), 0)), expected);
}

TEST_F(FolderIteration, FoldersFilesAndPackages)
{
    make_folder("X.qjo");
    make_folder("Tool.bundle");
    make_folder("plain.d");
    make_file("text.txt", "hello");
    // Types and package marks follow the sorted order: plain.d, text.txt, Tool.bundle, X.qjo. The
    // second row changes only the types, as the entries keep their package flag; in the third the
    // flag is never set.
    const struct {
        long open_flags;
        short next_flags;
        std::vector<uint32_t> types;
        std::vector<int32_t> package;
    } cases[] = {
        {0, 0, {FILETYPE_FOLDER, FILETYPE_TEXT, 0x424E444C, type_external}, {0, 0, 1, 1}},
        // packages read as folders
        {0, 1, {FILETYPE_FOLDER, FILETYPE_TEXT, FILETYPE_FOLDER, FILETYPE_FOLDER}, {0, 0, 1, 1}},
        // no package test at all
        {1, 0, {FILETYPE_FOLDER, FILETYPE_TEXT, FILETYPE_FOLDER, FILETYPE_FOLDER}, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const std::vector<Listed> entries = listing(folder_id(), c.open_flags, c.next_flags);
        // A wrong count must stop the test here, because the loop below uses the same index for
        // the entries and for the four expected values.
        ASSERT_EQ(names_of(entries), (std::vector<std::string>{"plain.d", "text.txt", "Tool.bundle", "X.qjo"}));
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].type, c.types[i]) << entries[i].name << " flags " << c.open_flags;
            EXPECT_EQ((entries[i].flags & FILEREF_FLAG_PACKAGE) != 0, c.package[i] != 0) << entries[i].name;
        }
    }
}

TEST_F(FolderIteration, RecordsCarryNameDatesSizeAndParent)
{
    make_file("data.bin", "12345");
    const short folder = folder_id();
    folderstate *state = path_openfolder(folder);
    fileref ref;
    ASSERT_EQ(path_foldernextfileref(state, &ref), 1);
    EXPECT_EQ(path_foldernextfileref(state, &ref), 0);
    path_closefolder(state);
    // The folder is opened a second time so that the record checked below comes straight from a
    // successful step, not from the one that reported the end.
    state = path_openfolder(folder);
    ASSERT_EQ(path_foldernextfileref(state, &ref), 1);
    path_closefolder(state);
    EXPECT_STREQ(ref.name->name, "data.bin");
    EXPECT_EQ(ref.parent, folder);
    EXPECT_EQ(ref.size, 5u);
    uint64_t modified = 0, accessed = 0, created = 0, size = 0;
    EXPECT_EQ(fileref_getdatesandsize(&ref, &modified, &accessed, &created, &size), 0);
    // File dates count seconds from an earlier start than Unix time, so the clock is moved up by
    // the difference before comparing. The 600 seconds leave room for a slow run.
    const auto now = static_cast<uint64_t>(std::time(nullptr)) + 2082844800u;
    EXPECT_LE(modified, now);
    EXPECT_GT(modified, now - 600);
    EXPECT_GT(created, now - 600);
    EXPECT_EQ(size, 5u);
}

// A plain file is examined only when its whole record is asked for: one removed after the folder was
// opened is then passed over, while a listing of names still names it.
TEST_F(FolderIteration, AFileGoneBeforeItsRecordIsAskedForIsPassedOver)
{
    make_file("a.bin", "1");
    make_file("b.bin", "22");
    const short folder = folder_id();
    // Both listings have to be open before the file is removed; opened later, neither would know
    // of a.bin.
    folderstate *records = path_openfolder(folder);
    folderstate *names = path_openfolder(folder);
    std::filesystem::remove(native("a.bin"));
    fileref ref;
    // One call steps over the missing file and returns the next one, so the caller sees no gap and
    // no error.
    ASSERT_EQ(path_foldernextfileref(records, &ref), 1);
    EXPECT_STREQ(ref.name->name, "b.bin");
    EXPECT_EQ(ref.size, 2u);
    EXPECT_EQ(path_foldernextfileref(records, &ref), 0);
    path_closefolder(records);
    char name[VORL_PATH_CHARS];
    uint32_t type = 0;
    ASSERT_EQ(path_foldernextfile(names, &type, name, 0), 1);
    EXPECT_STREQ(name, "a.bin");
    path_closefolder(names);
}

TEST_F(FolderIteration, SymbolicLinksResolveUnlessAsked)
{
    make_folder("target");
    make_file("target/inside");
    std::filesystem::create_directory_symlink(native("target"), native("link"));
    // The link's target is never made, so there is nothing to resolve it to.
    std::filesystem::create_symlink(native("nowhere"), native("dangling"));
    const std::vector<Listed> resolved = listing(folder_id(), 0);
    const std::vector<Listed> unresolved = listing(folder_id(), 4);
    // The sorted order fixes the indexes used below: 0 is the dangling link, 1 the link to the
    // folder, 2 the folder. The file inside the target is not listed, as a listing stays on one
    // level.
    ASSERT_EQ(names_of(resolved), (std::vector<std::string>{"dangling", "link", "target"}));
    EXPECT_EQ(resolved[1].type, FILETYPE_FOLDER);    // the link lists under its own name as its target
    EXPECT_EQ(unresolved[1].type, 0u);            // not resolved: a file of its own
    EXPECT_EQ(resolved[0].type, 0u);              // a link to nothing stays a file
}

TEST_F(FolderIteration, ForeignAndUnknownIdentifiersOpenNothing)
{
    const struct {
        short path;
    } cases[] = {{10}, {1}, {-32000}};
    for (const auto &c : cases)
        EXPECT_EQ(path_openfolder(c.path), nullptr) << c.path;
    // Identifier 0 stands for the default path, so this must run before one is set; afterwards the
    // same 0 lists the test's folder.
    EXPECT_EQ(path_openfolder(0), nullptr);  // no default path
    path_setdefault(folder_id(), 0);
    make_file("only");
    EXPECT_EQ(names_of(listing(0, 0)), std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace vorl::test
