// Snapshots read and written: the reading rules, the writer's dictionary and file, names for new files,
// the file identity, embedding and externalising, the types a snapshot suits, and files the user names
// or chooses.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/object/object_test_support.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotfile/snapshot_folder.h"
#include "presets/snapshotfile/snapshot_reader.h"
#include "presets/snapshotfile/snapshot_userpath.h"
#include "presets/snapshotfile/snapshot_writer.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/platform/scratch_folder.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/snapshot.h"
#include "vorl/symbol.h"
#include "vorl/systime.h"

namespace {

using vorl::test::read_dictionary_file;

// A null state reads as -1. The states built in these tests hold positive numbers, so a lost state
// cannot pass for a right one.
long state_value(_dictionary *state)
{
    long value = -1;
    if (state)
        dictionary_getlong(state, gensym("value"), &value);
    return value;
}

// The caller owns the new dictionary and has to free it or hand it to something that does.
_dictionary *state_of(long value)
{
    _dictionary *state = dictionary_new();
    dictionary_appendlong(state, gensym("value"), value);
    return state;
}

// Objects passed to keep are freed in TearDown, in the order they were kept. Whatever a test frees
// itself, such as the payloads it is given, must not be kept too, or it would be freed twice. A
// writer kept before the dictionary extracted from it is also freed first, so that dictionary must
// not lean on its writer.
class Snapshots : public testing::Test {
public:
    void SetUp() override
    {
        vorl::test::objects_up();
        fileformat_init();  // ".vorlsnap" is a snapshot file
    }
    void TearDown() override
    {
        for (object *x : made)
            object_free(x);
    }

    // Takes ownership and returns the same pointer, so a call's result can be wrapped where it is
    // made. Null passes through without being recorded, which lets a test check for failure
    // afterwards. The cast relies on T beginning with its object header.
    template <typename T>
    T *keep(T *x)
    {
        if (x)
            made.push_back(reinterpret_cast<object *>(x));
        return x;
    }

    short folder_id() const
    {
        char name[VORL_PATH_CHARS] = {};
        short path = 0;
        // Joining an empty path adds a trailing separator, so the text names the folder itself and
        // its last part is not taken for a file name.
        path_frompathname((folder.path() / "").c_str(), &path, name);
        return path;
    }
    symbol *folder_sym() const { return gensym(folder.path().c_str()); }

    // A writer of the snapshot "Take" of a patcher holding {"value": value}.
    t_snapshotwriter *take_writer(long value, char embed = 1)
    {
        // The last argument 0 makes a writer that does not borrow: the state is freed right after
        // it is added and the writer can still write its value. With 1 the caller's state has to
        // outlive the writer's use of it.
        t_snapshotwriter *w = keep(snapshotwriter_new(gensym("Take"), gensym("song"), "patcher", "Undefined", embed, 0));
        _dictionary *state = state_of(value);
        snapshotwriter_addpayload(w, state);
        object_free(state);
        return w;
    }

    t_snapshotreader *reader_of_json(const std::string &json)
    {
        // Each call replaces the same file, while readers of earlier calls live on until TearDown.
        // The tests are done with one reader before they ask for the next.
        folder.write("read.vorlsnap", json);
        return keep(snapshotreader_from_filename("read.vorlsnap", folder_id()));
    }

    vorl::test::ScratchFolder folder{"snapshots"};
    std::vector<object *> made;
};

TEST_F(Snapshots, AreReadByTheirRules)
{
    struct Case {
        const char *what;
        const char *json;
        bool read;
    };
    // The major version is a limit, 2 being read and 3 refused, while a minor version of 7 does no
    // harm. The file type has to be present, but its text is not compared. The name has to be
    // text, so the number 5 counts as no name.
    const std::vector<Case> cases = {
        {"version 2", R"({"filetype":"Q38Snapshot","version":2,"name":"Take","type":"patcher"})", true},
        {"a newer minor version", R"({"filetype":"Q38Snapshot","version":2,"minorversion":7,"name":"Take","type":"patcher"})", true},
        {"some other file type", R"({"filetype":"Other","version":1,"name":"Take","type":"patcher"})", true},
        {"version 3", R"({"filetype":"Q38Snapshot","version":3,"name":"Take","type":"patcher"})", false},
        {"no name", R"({"filetype":"Q38Snapshot","version":2,"type":"patcher"})", false},
        {"a name that is a number", R"({"filetype":"Q38Snapshot","version":2,"name":5,"type":"patcher"})", false},
        {"no type", R"({"filetype":"Q38Snapshot","version":2,"name":"Take"})", false},
        {"no file type", R"({"version":2,"name":"Take","type":"patcher"})", false},
        {"no version", R"({"filetype":"Q38Snapshot","name":"Take","type":"patcher"})", false},
        {"no JSON", "Take", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(reader_of_json(c.json) != nullptr, c.read);
    }
    // Origin and subtype are left out and the list form is a number, to show what the reader
    // reports for parts that are missing or of the wrong kind.
    t_snapshotreader *r = reader_of_json(
        R"({"filetype":"Q38Snapshot","version":2,"minorversion":7,"name":"Take","type":"patcher","snapshot":{"value":3},"snapshotlist":5})");
    ASSERT_NE(r, nullptr);
    int64_t version = 0, minor = 0;
    snapshotreader_getversion(r, &version, &minor);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(minor, 7);
    EXPECT_EQ(snapshotreader_getname(r), gensym("Take"));
    EXPECT_EQ(snapshotreader_getorigin(r), _common_symbols->s_empty);
    EXPECT_EQ(snapshotreader_getsubtype(r), _common_symbols->s_empty);
    EXPECT_EQ(snapshotreader_haspayload(r), 1);
    EXPECT_EQ(snapshotreader_haslist(r), 0) << "a list form that is no dictionary counts as absent";
    // A snapshot that is a file of its own has no place in a list, which the position -1
    // expresses.
    EXPECT_EQ(r->filepos, -1);
    _dictionary *payload = nullptr;
    ASSERT_EQ(snapshotreader_getpayload(r, &payload), 0);
    EXPECT_EQ(state_value(payload), 3);
    // The payload handed out is the caller's to free, separately from the reader, which the
    // fixture frees later.
    object_free(payload);
}

TEST_F(Snapshots, TheWriterBuildsTheDictionaryInItsOrderAndTheFileWithoutItsReference)
{
    t_snapshotwriter *w = take_writer(7);
    snapshotwriter_addfileref(w, gensym("Take"), folder_sym(), -1);
    EXPECT_EQ(w->filename, gensym("Take.vorlsnap"));
    // A new reference replaces the one before it, so the writer refers to one file at a time.
    snapshotwriter_addfileref(w, gensym("Take.json"), folder_sym(), -1);
    EXPECT_EQ(w->filename, gensym("Take.json")) << "a name with a dot is kept";
    // Puts the first reference back, since the identity and the file checked below are those of
    // Take.vorlsnap.
    snapshotwriter_addfileref(w, gensym("Take"), folder_sym(), -1);

    _dictionary *built = nullptr;
    ASSERT_EQ(snapshotwriter_buildtodictionary(w, &built), 0);
    // The order of the keys is checked as well as their presence, with the reference to the file
    // coming last.
    EXPECT_EQ(vorl::test::keys_in_order(built), "filetype version minorversion name origin type subtype embed snapshot fileref");
    _dictionary *ref = snapshot_dictionaryvalue(built, gensym("fileref"));
    EXPECT_EQ(vorl::test::keys_in_order(ref), "name filename filepath filepos snapshotfileid");
    // The identity stored in the reference equals the one computed from file name, folder, origin
    // and position. That equality is what lets a snapshot in a list be matched with its file.
    EXPECT_EQ(snapshot_getfileid(built), snapshot_createfileid("Take.vorlsnap", folder_id(), gensym("song"), -1));
    object_free(built);

    ASSERT_EQ(snapshotwriter_writefilesnapshot(w), 0);
    _dictionary *file = read_dictionary_file(folder.path() / "Take.vorlsnap");
    ASSERT_NE(file, nullptr);
    // The writer still holds its reference at this point, and the file has the same keys in the
    // same order up to the state, without the reference.
    EXPECT_EQ(vorl::test::keys_in_order(file), "filetype version minorversion name origin type subtype embed snapshot");
    object_free(file);
}

TEST_F(Snapshots, NewFilesTakeTheNameThenTheDateThenNumbers)
{
    _datetime now{};
    systime_datetime(&now);
    char dated[64];
    // Month and day are padded to two digits, so month 3 and day 7 end the stem in 0307.
    std::snprintf(dated, sizeof dated, "Take_%u%02u%02u", now.year, now.month, now.day);
    const std::string stem = dated;
    t_snapshotwriter *w = take_writer(1);
    // No file reference is added here, so the folder in which taken names are looked for is set by
    // hand.
    w->filepath = folder_sym();
    const std::vector<std::string> expected = {"Take.vorlsnap", stem + ".vorlsnap", stem + "_1.vorlsnap",
                                               stem + "_2.vorlsnap"};
    for (const std::string &name : expected) {
        EXPECT_EQ(std::string(snapshot_newname(w)->name), name);
        // Creating the file takes the name just proposed, which drives the next call on to the
        // following candidate. The content is no snapshot, so it is the existence of the file that
        // counts.
        folder.write(name, "{}");
    }
    // Slash and colon are replaced by their character codes 47 and 58, while the dots stay. With
    // no separator left around them, the two dots are plain text and cannot lead to the parent
    // folder.
    t_snapshotwriter *odd = keep(snapshotwriter_new(gensym("a/../b:c"), nullptr, "patcher", "", 1, 0));
    odd->filepath = folder_sym();
    EXPECT_EQ(std::string(snapshot_newname(odd)->name), "a&#47;..&#47;b&#58;c.vorlsnap")
        << "a snapshot's name stays one component of its file's name";
}

TEST_F(Snapshots, AFileIdentityIsStableAndTellsPositionsApart)
{
    // This test writes no such file: the identity comes from the names, the origin and the
    // position, not from any content.
    symbol *single = snapshot_createfileid("list.vorlsnap", folder_id(), gensym("synth"), -1);
    ASSERT_NE(single, nullptr);
    // An MD5 digest has 128 bits, which makes 32 hexadecimal digits of 4 bits each.
    EXPECT_EQ(std::strlen(single->name), 32u);
    EXPECT_EQ(snapshot_createfileid("list.vorlsnap", folder_id(), gensym("synth"), -1), single);
    EXPECT_NE(snapshot_createfileid("list.vorlsnap", folder_id(), gensym("synth"), 0), single);
    EXPECT_NE(snapshot_createfileid("list.vorlsnap", folder_id(), gensym("drums"), -1), single);
}

TEST_F(Snapshots, AnExternalSnapshotsStateComesFromItsFile)
{
    // The embed argument 0 makes the snapshot external, so its state is expected to live in the
    // file written next.
    t_snapshotwriter *w = take_writer(9, 0);
    snapshotwriter_addfileref(w, gensym("Take"), folder_sym(), -1);
    ASSERT_EQ(snapshotwriter_writefilesnapshot(w), 0);
    _dictionary *external = keep(snapshotwriter_extractdictionary(w));
    ASSERT_NE(external, nullptr);
    // Takes the state out of the dictionary, so that the 9 read below can have come from the file
    // alone.
    dictionary_deleteentry(external, gensym("snapshot"));

    t_snapshotreader *r = keep(snapshotreader_from_dictionary(external));
    ASSERT_NE(r, nullptr);
    // This reports what the dictionary itself holds. A reader may say 0 here and still deliver a
    // payload, so a caller must not take 0 to mean that there is no state.
    EXPECT_EQ(snapshotreader_haspayload(r), 0);
    _dictionary *payload = nullptr;
    ASSERT_EQ(snapshotreader_getpayload(r, &payload), 0);
    EXPECT_EQ(state_value(payload), 9);
    object_free(payload);

    // A writer made from an external snapshot fetches the state too, and keeps the file's name, so
    // it can write the snapshot again in full.
    t_snapshotwriter *again = keep(snapshotwriter_fromsnapshot(external));
    EXPECT_EQ(state_value(again->payload), 9);
    EXPECT_EQ(again->filename, gensym("Take.vorlsnap"));

    _dictionary *nowhere = keep(vorl::test::snapshot_dictionary("take", 1, "take.vorlsnap", "", true));
    t_snapshotreader *lost = keep(snapshotreader_from_dictionary(nowhere));
    // Starts from a pointer that is not null, to show that a failed call clears its output instead
    // of leaving the caller with an old value.
    payload = reinterpret_cast<_dictionary *>(1);
    EXPECT_EQ(snapshotreader_getpayload(lost, &payload), -1) << "a reference without a folder gives nothing";
    EXPECT_EQ(payload, nullptr);
}

TEST_F(Snapshots, EmbeddingFetchesTheStateAndExternalisingWritesItAndTakesItOut)
{
    t_snapshotwriter *w = take_writer(4);
    snapshotwriter_addfileref(w, gensym("Take"), folder_sym(), -1);
    _dictionary *s = keep(snapshotwriter_extractdictionary(w));
    const std::filesystem::path file = folder.path() / "Take.vorlsnap";

    // The argument runs against the flag: 1 makes the snapshot external, after which
    // snapshot_getembed gives 0, and 0 embeds it, after which it gives 1.
    snapshot_setembed(s, 1);
    EXPECT_EQ(snapshot_getembed(s), 0);
    EXPECT_FALSE(dictionary_hasentry(s, gensym("snapshot")));
    ASSERT_TRUE(std::filesystem::exists(file));

    // With the file out of the way, a second write would show by making it again.
    std::filesystem::remove(file);
    snapshot_setembed(s, 1);
    EXPECT_FALSE(std::filesystem::exists(file)) << "externalising an external snapshot writes nothing";

    // The file is gone and the snapshot holds no state, so a state is put back to give the next
    // call something to write. It passes to s and is not freed here.
    dictionary_appenddictionary(s, gensym("snapshot"), &state_of(4)->ob);
    symbol *name = nullptr, *where = nullptr;
    snapshot_ensurefilesnapshot(s, &name, &where);
    EXPECT_EQ(name, gensym("Take.vorlsnap"));
    EXPECT_TRUE(std::filesystem::exists(file)) << "a missing file is made again where it was";
    // Takes the state out once more, so that embedding has to fetch the 4 from the file just made.
    dictionary_deleteentry(s, gensym("snapshot"));

    snapshot_setembed(s, 0);
    EXPECT_EQ(snapshot_getembed(s), 1);
    _dictionary *state = snapshot_dictionaryvalue(s, gensym("snapshot"));
    EXPECT_EQ(state_value(state), 4);

    // The exchange returns the flags that were set before. They are put back at the end, and the
    // checks in between do not leave the test when they fail, so the restoring line is reached
    // either way.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    std::filesystem::remove(file);
    // Externalising would write the file and take out the state. Both are looked at through the
    // flag, which stays 1, and the file, which stays missing.
    snapshot_setembed(s, 1);
    EXPECT_EQ(snapshot_getembed(s), 1) << "the runtime application changes nothing";
    EXPECT_FALSE(std::filesystem::exists(file));
    vorl_target_flags_exchange(flags);
}

TEST_F(Snapshots, ExternalisingASnapshotWithoutAReferenceGivesItTheFileWritten)
{
    // A snapshot without a reference is not written to the fixture's scratch folder, so the test
    // gets the place from the helper and removes the file itself at the end.
    const std::filesystem::path file = vorl::test::fresh_snapshot_file("Loose.vorlsnap");
    _dictionary *s = keep(vorl::test::snapshot_dictionary("Loose", 5, nullptr, ""));
    snapshot_setembed(s, 1);
    EXPECT_FALSE(dictionary_hasentry(s, gensym("snapshot")));
    symbol *folder_path = nullptr, *filename = nullptr;
    snapshot_getfilepathandname(s, &folder_path, &filename);
    // Ends the test on a wrong or missing name, since the next line reads both symbols through
    // their pointers.
    ASSERT_EQ(filename, gensym("Loose.vorlsnap"));
    EXPECT_EQ(vorl::test::native_file(folder_path->name, filename->name), file);
    t_snapshotreader *r = keep(snapshotreader_from_dictionary(s));
    _dictionary *payload = nullptr;
    ASSERT_EQ(snapshotreader_getpayload(r, &payload), 0) << "the state is not lost";
    EXPECT_EQ(state_value(payload), 5);
    object_free(payload);
    std::filesystem::remove(file);
}

TEST_F(Snapshots, ABorrowingWriterNeverFreesWhatItWasGivenUntilItHandsItOver)
{
    _dictionary *state = state_of(6);
    // The last argument 1 makes the writer borrow the state. The writer is not kept, because the
    // test has to free it at a chosen moment.
    t_snapshotwriter *w = snapshotwriter_new(gensym("Now"), gensym("song"), "patcher", "Undefined", 1, 1);
    snapshotwriter_addpayload(w, state);
    // Two builds are needed: had the first copy shared the state, freeing that copy would have
    // freed the state too, and the second build would work on freed memory.
    for (int build = 0; build < 2; ++build) {
        _dictionary *copy = nullptr;
        ASSERT_EQ(snapshotwriter_buildtodictionary(w, &copy), 0);
        EXPECT_NE(snapshot_dictionaryvalue(copy, gensym("snapshot")), state) << "a copy of its own";
        object_free(copy);
    }
    _dictionary *taken = snapshotwriter_extractdictionary(w);
    // The writer goes before the dictionary is looked at, which shows that after the extraction
    // the state belongs to the dictionary and no longer to the writer.
    object_free(w);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(vorl::test::keys_in_order(taken), "filetype version minorversion name origin type subtype embed snapshot");
    EXPECT_EQ(snapshot_dictionaryvalue(taken, gensym("snapshot")), state) << "handed over, not copied";
    object_free(taken);  // frees the state with it
}

TEST_F(Snapshots, FitTheTypesOfTheirClient)
{
    symbol *patcher = gensym("patcher");
    symbol *types[] = {patcher, gensym("list")};
    const std::string entry = R"({"filetype":"Q38Snapshot","version":2,"name":"a","type":"patcher"})";
    const std::string other = R"({"filetype":"Q38Snapshot","version":2,"name":"b","type":"synth"})";
    // Wraps the entries in a list file whose own type is "list", which differs from the types of
    // its entries.
    const auto list = [](const std::string &entries) {
        return R"({"filetype":"Q38Snapshot","version":2,"name":"snapshotlist","type":"list","snapshotlist":{"entries":[)" +
               entries + R"(],"current_snapshot":0}})";
    };
    struct Case {
        const char *what;
        std::string json;
        // How many of the types are offered, counted from the front: 1 offers "patcher", 2 adds
        // "list", and 0 passes a null array as well.
        long count;
        // With 1 the entries of a list decide, with 0 the file's own type does.
        char check_list;
        long fits;
    };
    // When entries are checked, each readable one has to fit: "patcher" and "synth" against both
    // offered types gives 0 because of the second. An empty list has nothing that could fail, so
    // it fits even without types. The unchecked list is of type "list", which is not offered when
    // the count is 1, and so gives 0.
    const std::vector<Case> cases = {
        {"its type", R"({"filetype":"Q38Snapshot","version":2,"name":"a","type":"patcher"})", 1, 0, 1},
        {"another type", other, 1, 0, 0},
        {"no types", entry, 0, 0, 0},
        {"an empty list, any types", list(""), 0, 1, 1},
        {"a list of its type", list(entry + "," + entry), 1, 1, 1},
        {"a list holding another type", list(entry + "," + other), 2, 1, 0},
        {"a list with one readable entry, no types", list(entry), 0, 1, 0},
        {"unreadable entries are skipped", list(entry + R"(,{"name":"x"},7)"), 1, 1, 1},
        {"a list not checked is its own type", list(other), 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        t_snapshotreader *r = reader_of_json(c.json);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(snapshotreader_fitstype(r, c.count, c.count ? types : nullptr, c.check_list), c.fits);
    }
}

// The file dialogs as a user answers them: the open dialog chooses the file it was given, the save
// dialog the name it proposes, in the folder it was given; what they were shown is kept.
class ChoosingDialogs : public interface_dialog {
public:
    short choose_file(char *name, short *path, uint32_t *type, const uint32_t *, short count) override
    {
        // Recorded before the dialog can be cancelled, so a test can tell a dialog that was shown
        // from one that was not, which leaves the -1.
        opened_with_types = count;
        // An empty choice plays the user who cancels, reported by a result other than 0.
        if (chosen.empty())
            return 1;
        std::snprintf(name, VORL_PATH_CHARS, "%s", chosen.c_str());
        *path = folder;
        *type = kSnapshotFileType;
        return 0;
    }
    short saveas(char *name, short *path, uint32_t *, const uint32_t *, short) override
    {
        // The name buffer is left as it came in, which accepts the proposal unchanged.
        proposed = name;
        *path = folder;
        return 0;
    }
    void saveas_prompt(const char *text) override { prompt = text; }

    std::string chosen, proposed, prompt;
    short folder = 0;
    short opened_with_types = -1;
};

TEST_F(Snapshots, TheUserNamesOrChoosesTheirFiles)
{
    ChoosingDialogs dialogs;
    dialogs.folder = folder_id();
    set_dialog_interface(&dialogs);
    folder.write("take1.vorlsnap", R"({"filetype":"Q38Snapshot","version":2,"name":"take1","origin":"song","type":"patcher","snapshot":{"value":2}})");
    // A name given without a folder is looked up in the default folder, so that is set to the
    // scratch folder.
    path_setdefault(folder_id(), 0);

    t_snapshotreader *named = keep(snapshotreader_from_userpath(gensym("take1"), 0));
    ASSERT_NE(named, nullptr) << "take1 is found as take1.vorlsnap";
    EXPECT_EQ(named->name, gensym("take1"));
    EXPECT_EQ(snapshot_getfileid(named->dictionary),
              snapshot_createfileid("take1.vorlsnap", folder_id(), gensym("song"), -1));
    // A name that already has an extension is not tried with the snapshot extension added, so the
    // existing take1.vorlsnap does not answer for it.
    EXPECT_EQ(snapshotreader_from_userpath(gensym("take1.txt"), 0), nullptr);

    EXPECT_EQ(snapshotreader_from_userpath(nullptr, 0), nullptr) << "a cancelled dialog";
    dialogs.chosen = "take1.vorlsnap";
    vorl::test::fresh_snapshot_file("take1.vorlsnap");
    // The second argument 1 imports the chosen file: it is copied, and the reader's reference
    // leads to the copy and not to the file chosen.
    t_snapshotreader *copied = keep(snapshotreader_from_userpath(gensym(""), 1));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(dialogs.opened_with_types, 1);
    symbol *copy_folder = nullptr, *copy_name = nullptr;
    snapshot_getfilepathandname(copied->dictionary, &copy_folder, &copy_name);
    const std::filesystem::path copy = vorl::test::native_file(copy_folder->name, copy_name->name);
    EXPECT_EQ(copy.parent_path().filename(), "Snapshots") << "the import refers to its copy";
    EXPECT_TRUE(std::filesystem::exists(copy));
    std::filesystem::remove(copy);

    char filename[VORL_PATH_CHARS] = {};
    short path = 0;
    // A full path is split into file name and folder without asking the user; the null path below
    // brings up the save dialog.
    EXPECT_EQ(snapshot_userpathtofilename(gensym((folder.path() / "out.vorlsnap").c_str()), nullptr, filename, &path), 0);
    EXPECT_STREQ(filename, "out.vorlsnap");
    EXPECT_EQ(path, folder_id());
    EXPECT_EQ(snapshot_userpathtofilename(nullptr, gensym("Verse.old.json"), filename, &path), 0);
    EXPECT_EQ(dialogs.prompt, "Save Snapshot...");
    // What follows the last dot is replaced, so "Verse.old.json" loses ".json" and keeps ".old".
    EXPECT_EQ(dialogs.proposed, "Verse.old.vorlsnap");
    snapshot_userpathtofilename(nullptr, gensym(".hidden"), filename, &path);
    EXPECT_EQ(dialogs.proposed, ".hidden.vorlsnap") << "a dot in the first place does not count";
    // The dialogs object ends with this test, so the program must stop pointing to it; the default
    // folder goes back as well.
    set_dialog_interface(nullptr);
    path_setdefault(0, 0);
}

}  // namespace
