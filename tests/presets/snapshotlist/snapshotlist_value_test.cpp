// A snapshot list's client state as one value (handed out, cached while unchanged, taken back),
// snapshots applied from outside the list, all snapshots serialised with their state, every snapshot
// deleted with its file, and snapshots taken into files the message names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "presets/support/knob_client.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::dictionary_of_json;

class SnapshotValues : public vorl::test::KnobFixture {
protected:
    // The "value" of the state of the snapshot the list hands out, -1 when it hands none.
    long handed_out()
    {
        long count = 0;
        atom *value = nullptr;
        EXPECT_EQ(snapshotlist_getvalueof(list, &count, &value), 0);
        long number = -1;
        // Anything but exactly one object atom counts as no snapshot and leaves the result at -1.
        if (count == 1 && atom_gettype(value) == AT_OBJECT) {
            auto *snapshot = static_cast<_dictionary *>(atom_getobj(value));
            object *payload = nullptr;
            dictionary_getdictionary(snapshot, gensym("snapshot"), &payload);
            dictionary_getlong(reinterpret_cast<_dictionary *>(payload), gensym("value"), &number);
            // The caller releases both the dictionary and, below, the atom memory. The list can
            // still hand out its cached snapshot after this, as the second call in the first test
            // requires.
            object_free(snapshot);
        }
        sysmem_freeptr(value);
        return number;
    }
    void apply(const char *json)
    {
        _dictionary *snapshot = dictionary_of_json(json);
        ASSERT_NE(snapshot, nullptr);
        // The message goes to the knob, not to the list, and the dictionary stays the caller's to
        // free.
        object_method(knob, gensym("applysnapshot"), snapshot);
        object_free(snapshot);
    }
};

// A snapshot of the knob of that name and value, as JSON text.
std::string knob_snapshot(const char *name, long value)
{
    // The name goes into the JSON text unescaped, so it must hold no quotes or backslashes. For
    // ("a", 1) the text ends in "snapshot":{"value":1}}.
    return std::string(R"({"filetype":"Q38Snapshot","version":2,"name":")") + name +
           R"(","origin":"synth","type":"knob","embed":1,"snapshot":{"value":)" + std::to_string(value) + "}}";
}

TEST_F(SnapshotValues, TheStateIsHandedOutCachedUntilItChangesAndTakenBack)
{
    knob->value = 3;
    EXPECT_EQ(handed_out(), 3);
    // Writing the field directly tells the list nothing, so its cached snapshot still says 3 until
    // "devalidatesnapshot" makes it take a new one.
    knob->value = 4;
    EXPECT_EQ(handed_out(), 3) << "unchanged as far as the list knows: the cached snapshot";
    object_method(knob, gensym("devalidatesnapshot"));
    EXPECT_EQ(handed_out(), 4);

    _dictionary *nine = dictionary_of_json(knob_snapshot("Nine", 9).c_str());
    atom given;
    atom_setobj(&given, nine);
    EXPECT_EQ(snapshotlist_setvalueof(list, 1, &given), 0);
    // Freed straight after being given, so the 9 handed out further down has to come from what the
    // list holds itself.
    object_free(nine);
    EXPECT_EQ(knob->value, 9);
    EXPECT_EQ(list->current, -1) << "a snapshot from outside the list is no current one";
    knob->value = 1;
    EXPECT_EQ(handed_out(), 9) << "the value taken back is the cache";

    atom number;
    // A number and an empty value are both accepted with result 0 but apply nothing; the count of
    // 1 is the one from the "Nine" snapshot above.
    atom_setlong(&number, 5);
    EXPECT_EQ(snapshotlist_setvalueof(list, 1, &number), 0);
    EXPECT_EQ(snapshotlist_setvalueof(list, 0, nullptr), 0);
    EXPECT_EQ(knob->applied, 1) << "what is no dictionary applies nothing";
}

TEST_F(SnapshotValues, AppliedListSnapshotsReplaceTheListAndGiveTheCurrentOrMomentaryState)
{
    // Puts a snapshot into the list first, so that the state "a=1 *b=2" below shows it was
    // replaced and not added to.
    send("snapshot");
    const std::string list_snapshot = R"({"filetype":"Q38Snapshot","version":2,"name":"snapshotlist","type":"list",
        "snapshotlist":{"current_snapshot":1,"entries":[)" + knob_snapshot("a", 1) + "," + knob_snapshot("b", 2) +
                                      "]}}";
    // current_snapshot is 1, counted from 0, so b becomes current and its value 2 is applied to
    // the knob.
    apply(list_snapshot.c_str());
    EXPECT_EQ(state(), "a=1 *b=2");
    EXPECT_EQ(knob->value, 2);

    // Cuts off the last two braces, which close "snapshotlist" and the whole text, adds the
    // momentary snapshot inside "snapshotlist" and closes both again.
    const std::string with_momentary = list_snapshot.substr(0, list_snapshot.size() - 2) +
                                       R"(,"momentary_snapshot":)" + knob_snapshot("now", 7) + "}}";
    apply(with_momentary.c_str());
    // The text still says current_snapshot 1, but the momentary state takes precedence: the knob
    // gets 7, and no entry carries the star.
    EXPECT_EQ(state(), "a=1 b=2");
    EXPECT_EQ(knob->value, 7);

    // The cache and the count are cleared first, so the checks below speak for the "drum" snapshot
    // alone: its payload is not applied, yet "snapshotvalid" reads 1.
    object_method(knob, gensym("devalidatesnapshot"));
    knob->applied = 0;
    apply(R"({"filetype":"Q38Snapshot","version":2,"name":"x","type":"drum","snapshot":{"value":5}})");
    EXPECT_EQ(knob->applied, 0) << "a snapshot of another type applies nothing";
    EXPECT_EQ(object_attr_getlong(knob, gensym("snapshotvalid")), 1);
    EXPECT_EQ(state(), "a=1 b=2");
}

TEST_F(SnapshotValues, SerialisingGivesEveryNameAndStateOrNothing)
{
    knob->value = 1;
    // Index -1 appends, so "one" comes before "two" in the result, and the entry read below at
    // index 1 is "two".
    send("addsnapshot", {n(-1), s("one")});
    knob->value = 2;
    send("addsnapshot", {n(-1), s("two")});
    _dictionary *out = nullptr;
    const auto serialize = [](vorl::test::Knob *k, _dictionary **into) {
        // The method returns its error code in the pointer: 0 for success, anything else for
        // failure.
        return reinterpret_cast<long>(object_method(k, gensym("snapshotserialize"), into));
    };
    ASSERT_EQ(serialize(knob, &out), 0);
    ASSERT_NE(out, nullptr);
    object *entries = nullptr;
    ASSERT_EQ(dictionary_getatomarray(out, gensym("snapshots"), &entries), 0);
    long count = 0;
    atom *items = nullptr;
    atomarray_getatoms(reinterpret_cast<_atomarray *>(entries), &count, &items);
    ASSERT_EQ(count, 2);
    auto *second = static_cast<_dictionary *>(atom_getobj(items + 1));
    // The whole key list is compared, so an entry with an additional key or another order fails as
    // well.
    EXPECT_EQ(vorl::test::keys_in_order(second), "name payload");
    symbol *name = nullptr;
    dictionary_getsym(second, gensym("name"), &name);
    EXPECT_EQ(name, gensym("two"));
    // The array and its entries belong to this dictionary, so it is freed only after they have
    // been read.
    object_free(out);

    // An external snapshot whose file went away has no state to give.
    send("setembedsnapshot", {n(0), n(1)});
    send("setembedsnapshot", {n(0), n(0)});
    // Called for its side effect: it records the snapshots' file paths in "files", which the loop
    // below needs to delete them.
    state();
    for (const std::string &file : files)
        std::filesystem::remove(file);
    // "out" still holds the address freed above, so the null check after this shows that a failed
    // call clears the pointer.
    EXPECT_NE(serialize(knob, &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(SnapshotValues, DeletingAllSnapshotsTakesTheirFiles)
{
    for (const char *name : {"a", "b", "c"})
        send("addsnapshot", {n(-1), s(name)});
    // The paths have to be collected while the snapshots exist; once they are deleted, no
    // container is left to name its file. It is called just once before the count of 3, because
    // each call appends the paths again.
    state();
    ASSERT_EQ(files.size(), 3U);
    for (const std::string &file : files)
        ASSERT_TRUE(std::filesystem::exists(file));
    snapshotlist_deleteallsnapshots(list);
    EXPECT_EQ(state(), "");
    for (const std::string &file : files)
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

struct NamedFileCase {
    const char *label;
    // The message sent to the knob; the same file argument is tried with "snapshot" and with
    // "addsnapshot".
    const char *selector;
    const char *given;      // in the scratch folder; "-" for a folder that does not exist
    const char *written;    // the file that must exist afterwards, null for none
    const char *expected;   // the list afterwards, taken after a first snapshot "first"=1 is current
};

// googletest calls this to print the parameter of a failing case, which then shows the label and
// not the raw bytes of the struct.
void PrintTo(const NamedFileCase &c, std::ostream *out) { *out << c.label; }

class SnapshotIntoNamedFile : public SnapshotValues, public testing::WithParamInterface<NamedFileCase> {};

TEST_P(SnapshotIntoNamedFile, WritesThatFileAndInsertsNeverReplaces)
{
    const NamedFileCase &c = GetParam();
    vorl::test::ScratchFolder folder{"snapshot-named"};
    knob->value = 1;
    send("addsnapshot", {n(-1), s("first")});
    // Differs from the 1 stored in "first", so the expected text shows which state went into which
    // entry.
    knob->value = 2;
    // The folder "none" is never created, so the path for "-" points into a missing one.
    const std::string given = std::string(c.given) == "-" ? (folder.path() / "none" / "take").string()
                                                           : (folder.path() / c.given).string();
    // Index 0 is already taken by "first". An insertion gives "*take=2 first=1", whereas a
    // replacement would leave a single entry.
    send(c.selector, {s(given.c_str()), n(0)});
    EXPECT_EQ(state(), c.expected);
    if (c.written) {
        const auto file = folder.path() / c.written;
        ASSERT_TRUE(std::filesystem::exists(file));
        _dictionary *written = vorl::test::read_dictionary_file(file);
        ASSERT_NE(written, nullptr);
        EXPECT_FALSE(dictionary_hasentry(written, gensym("fileref")));
        object_free(written);
    }
    // A default-made directory iterator marks the end, so this counts what is in the folder: the
    // one expected file, or nothing at all. It would also catch a second file written beside the
    // right one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), c.written ? 1 : 0);
}

// "take" is given the suffix, "kick.vorlsnap" keeps the one it has, and the snapshot's name is the
// file name without it. In the two refused cases the list is unchanged too: "first" stays alone
// and current. The labels become part of the test names, so they may hold only letters, digits and
// underscores, and must differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotIntoNamedFile,
    testing::Values(NamedFileCase{"SnapshotNamesItAfterTheFile", "snapshot", "take", "take.vorlsnap", "*take=2 first=1"},
                    NamedFileCase{"AddsnapshotKeepsTheSuffix", "addsnapshot", "kick.vorlsnap", "kick.vorlsnap",
                                  "*kick=2 first=1"},
                    NamedFileCase{"OtherFilesAreNotWritten", "snapshot", "take.json", nullptr, "*first=1"},
                    NamedFileCase{"AMissingFolderWritesNothing", "snapshot", "-", nullptr, "*first=1"}),
    [](const auto &suite) { return std::string(suite.param.label); });

}  // namespace
