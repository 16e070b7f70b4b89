// A snapshot's file: found through the snapshot's reference, deleted when it is that snapshot's file,
// written from the snapshot (without the reference, the state taken from the old file when the snapshot
// holds none) only under a snapshot file's name, written again only when missing, and never by the
// runtime application.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/object/object_test_support.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/platform/scratch_folder.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::read_dictionary_file;
using vorl::test::snapshot_dictionary;

// Checks how a snapshot dictionary and its file on disk are kept in step: finding, writing,
// restoring and deleting the file. take() builds a snapshot whose reference points to
// take.vorlsnap in the scratch folder, a snapshot function is run on it, and file() and written()
// show what is on disk afterwards. Every dictionary built this way is held in made until
// TearDown() frees it, so tests can pass them on without keeping track. Files written outside the
// scratch folder have to be removed by the test itself.
class SnapshotFile : public testing::Test {
public:
    void SetUp() override { vorl::test::objects_up(); }
    void TearDown() override
    {
        for (_dictionary *d : made)
            object_free(d);
    }

    // The snapshot "take" with the state {"value": 7} (none when stateless) and a reference to the file
    // of that name in that folder (no reference when the name is null), freed when the test ends.
    _dictionary *snapshot(const char *filename, const std::string &folder_path, bool stateless = false)
    {
        // made owns the dictionary, so a test must not free what it gets from here.
        made.push_back(snapshot_dictionary("take", 7, filename, folder_path, stateless));
        return made.back();
    }
    _dictionary *take(bool stateless = false) { return snapshot("take.vorlsnap", folder.path().string(), stateless); }
    std::filesystem::path file() const { return folder.path() / "take.vorlsnap"; }

    // The file's dictionary as JSON text read back, or "" when it cannot be read.
    std::string written() const
    {
        _dictionary *d = read_dictionary_file(file());
        if (!d)
            return "";
        // The text is the file's top-level keys, then " = " and the state's value. Values of other
        // keys do not show. Without a "snapshot" dictionary the number stays 0, so {"kept": 1}
        // reads as "kept = 0".
        const std::string text = vorl::test::keys_in_order(d);
        object *state = nullptr;
        long value = 0;
        if (dictionary_getdictionary(d, gensym("snapshot"), &state) == 0)
            dictionary_getlong(reinterpret_cast<_dictionary *>(state), gensym("value"), &value);
        object_free(d);
        return text + " = " + std::to_string(value);
    }

    vorl::test::ScratchFolder folder{"presets"};
    std::vector<_dictionary *> made;
};

TEST_F(SnapshotFile, IsFoundOnlyThroughAReferenceNamingAnExistingFile)
{
    struct Case {
        const char *what;
        // The cases reach the fixture through a reference to the base class, which works only
        // because its members are public.
        std::function<_dictionary *(SnapshotFile &)> snapshot;
        bool file_there;
        vorl_err answer;
    };
    const std::vector<Case> cases = {
        {"no reference", [](SnapshotFile &t) { return t.snapshot(nullptr, ""); }, true, -1},
        {"a reference without a file name",
         [](SnapshotFile &t) { return t.snapshot("", t.folder.path().string()); }, true, -1},
        {"the file is missing", [](SnapshotFile &t) { return t.take(); }, false, 1},
        {"the file is there", [](SnapshotFile &t) { return t.take(); }, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one folder, so a file left by the case before would spoil "the file is
        // missing".
        std::filesystem::remove(file());
        if (c.file_there)
            folder.write("take.vorlsnap", "{}");
        symbol *name = nullptr;
        short path = 0;
        const vorl_err err = snapshot_getfilenameandvol(c.snapshot(*this), &name, &path);
        // An answer of 1 in the table stands for any error. The values -1 and 0 must match
        // exactly.
        if (c.answer > 0) {
            EXPECT_NE(err, 0);
        } else {
            EXPECT_EQ(err, c.answer);
        }
        EXPECT_EQ(snapshot_fileexists(c.snapshot(*this)), err == 0);
        // name starts as null, so finding the empty symbol here shows that the function sets it on
        // failure too.
        EXPECT_EQ(name, err == 0 ? gensym("take.vorlsnap") : _common_symbols->s_empty);
    }
}

TEST_F(SnapshotFile, HoldsTheSnapshotWithoutItsReference)
{
    ASSERT_EQ(snapshot_writefile(take()), 0);
    // The list of keys has no entry for the reference, and 7 is the state that snapshot() put in.
    EXPECT_EQ(written(), "filetype version minorversion name origin type subtype embed snapshot = 7");
}

TEST_F(SnapshotFile, RewritingAStatelessSnapshotKeepsTheStateOfTheFile)
{
    ASSERT_EQ(snapshot_writefile(take()), 0);
    // This snapshot carries no state, so a 7 in the rewritten file can only have been taken over
    // from the file written just before.
    _dictionary *renamed = take(true);
    dictionary_appendsym(renamed, gensym("name"), gensym("renamed"));
    ASSERT_EQ(snapshot_writefile(renamed), 0);
    EXPECT_EQ(written(), "filetype version minorversion name origin type subtype embed snapshot = 7");
}

TEST_F(SnapshotFile, CannotBeWrittenWithoutAPlaceOrUnderANameThatIsNoSnapshotFile)
{
    // A folder that does not exist is not created; the write fails.
    EXPECT_EQ(snapshot_writefile(snapshot("take.vorlsnap", (folder.path() / "missing").string())), -1);
    EXPECT_EQ(snapshot_writefile(nullptr), -1);
    // A document's reference may name any file; only snapshot files are written.
    for (const char *name : {".bashrc", "take.json", "sub/take.vorlsnap", ".vorlsnap"}) {
        SCOPED_TRACE(name);
        // Each name breaks the rule in its own way: a file of another kind, a wrong extension, a
        // folder inside the name, and an extension with nothing before it.
        EXPECT_EQ(snapshot_writefile(snapshot(name, folder.path().string())), -1);
        EXPECT_FALSE(std::filesystem::exists(folder.path() / name));
    }
}

TEST_F(SnapshotFile, WithoutAReferenceGoesUnderItsNameIntoTheSnapshotsFolder)
{
    const std::filesystem::path expected = vorl::test::fresh_snapshot_file("take.vorlsnap");
    // Both are filled by the write and tell where the file went. Without a reference the file name
    // comes from the snapshot's own name, "take" plus the extension.
    symbol *name = nullptr, *where = nullptr;
    ASSERT_EQ(snapshot_writefile(snapshot(nullptr, ""), &name, &where), 0);
    EXPECT_EQ(name, gensym("take.vorlsnap"));
    EXPECT_EQ(vorl::test::native_file(where->name, name->name), expected);
    EXPECT_EQ(expected.parent_path().filename(), "Snapshots");
    EXPECT_TRUE(std::filesystem::exists(expected));
    // This file is in the Snapshots folder, not in the scratch folder, so nothing else here
    // removes it.
    std::filesystem::remove(expected);
}

TEST_F(SnapshotFile, IsWrittenAgainOnlyWhenMissing)
{
    folder.write("take.vorlsnap", R"({"kept": 1})");
    snapshot_ensurefilesnapshot(take());
    // The old content is still there, so an existing file is left alone even when it does not hold
    // this snapshot.
    EXPECT_EQ(written(), "kept = 0");
    std::filesystem::remove(file());
    snapshot_ensurefilesnapshot(take());
    EXPECT_EQ(written(), "filetype version minorversion name origin type subtype embed snapshot = 7");
}

TEST_F(SnapshotFile, IsDeletedWithTheSnapshotOnlyWhenItIsThatSnapshotsFile)
{
    folder.write("take.vorlsnap", R"({"kept": 1})");
    snapshot_deletefile(take());
    EXPECT_TRUE(std::filesystem::exists(file())) << "a file that is no snapshot stays";
    // This one has the filetype of a snapshot, but its name is "other" and not "take".
    folder.write("take.vorlsnap", R"({"filetype":"Q38Snapshot","version":2,"name":"other","type":"patcher"})");
    snapshot_deletefile(take());
    EXPECT_TRUE(std::filesystem::exists(file())) << "another snapshot's file stays";
    // Writing replaces the other snapshot's file, and from here on the file is this snapshot's own
    // and may be deleted.
    ASSERT_EQ(snapshot_writefile(take()), 0);
    snapshot_deletefile(take());
    EXPECT_FALSE(std::filesystem::exists(file()));
    // Nothing is left to delete, and the second call has no reference at all. Both only have to
    // return.
    snapshot_deletefile(take());
    snapshot_deletefile(snapshot(nullptr, ""));
}

TEST_F(SnapshotFile, TheRuntimeApplicationWritesNoneButTheHostedEditionDoes)
{
    // The exchange returns the flags set before, which the last line puts back because they apply
    // to the whole process. The checks in between are EXPECT, not ASSERT, so a failure cannot skip
    // that line.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    // The runtime application reports success although it writes nothing, so only the check for
    // the file shows the difference.
    EXPECT_EQ(snapshot_writefile(take()), 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
    // With both flags set, the hosted one decides and the file is written.
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME | VORL_TARGET_HOSTED);
    EXPECT_EQ(snapshot_writefile(take()), 0);
    EXPECT_TRUE(std::filesystem::exists(file()));
    vorl_target_flags_exchange(flags);
}

}  // namespace
