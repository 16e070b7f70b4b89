// A snapshot list's client and its snapshots: taking them (replacing the one at an index, or inserted,
// named as the list names them), restoring them, never from inside a restore, the current
// snapshot marked as no longer matching, autosave while the document is saved, momentary snapshots, and
// the list written into the client's document and read back.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "presets/snapshotfile/snapshot_file.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "presets/support/knob_client.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/platform/scratch_folder.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Knob;

// Changes a knob's value, sends the knob the messages a user would send and compares the whole
// snapshot list as one text. In that text a snapshot reads name=value, the order is the list's,
// and a star stands before the current one: "*Knob=1 Knob=2" is two snapshots with the first
// current. Sending and reading both work on the fixture's current knob and list, so a test that
// loads another client points these members at it first.
class SnapshotTaking : public vorl::test::KnobFixture {};

TEST_F(SnapshotTaking, ReplacesTheSnapshotAtAnIndexOrInsertsOne)
{
    knob->value = 1;
    send("snapshot");
    EXPECT_EQ(state(), "*Knob=1") << "the first snapshot is appended and current";
    knob->value = 2;
    // Index -1 appends, and the second argument names the snapshot.
    send("addsnapshot", {n(-1), s("Second")});
    EXPECT_EQ(state(), "Knob=1 *Second=2");
    knob->value = 3;
    send("snapshot", {n(5)});
    EXPECT_EQ(state(), "Knob=1 Second=2 *Knob=3") << "an index past the end appends";
    knob->value = 4;
    // Inserted at index 1, the new snapshot takes the name "Second" and pushes the old "Second" to
    // index 2, so names may repeat in a list.
    send("addsnapshot", {n(1)});
    EXPECT_EQ(state(), "Knob=1 *Second=4 Second=2 Knob=3") << "an insert takes the name of the one it goes before";
    knob->value = 5;
    // Without an index this replaces the current snapshot at index 1: its value goes from 4 to 5,
    // its name stays and the list keeps its length.
    send("snapshot");
    EXPECT_EQ(state(), "Knob=1 *Second=5 Second=2 Knob=3") << "the current one is replaced";
    EXPECT_EQ(object_attr_getlong(knob, gensym("snapshotvalid")), 1);
}

TEST_F(SnapshotTaking, RestoringGivesTheStateBackOnceAndNeverFromInsideARestore)
{
    knob->value = 7;
    send("snapshot");
    knob->value = 8;
    send("addsnapshot");
    // Cleared so that the 7 read below must come from the snapshot and not from what the knob
    // still held.
    knob->value = 0;
    send("restore", {n(0)});
    EXPECT_EQ(knob->value, 7);
    EXPECT_EQ(list->current, 0);
    send("restore");
    EXPECT_EQ(knob->value, 7) << "without an index the current one";
    send("restore", {n(9)});
    EXPECT_EQ(list->current, 0) << "an index naming nothing restores nothing";

    // From here on the knob asks for another restore while one is being applied. The counter is
    // cleared because the restores above have counted too; a nested one getting through would make
    // it 2.
    knob->restore_inside = true;
    knob->applied = 0;
    send("restore", {n(1)});
    EXPECT_EQ(knob->value, 8);
    EXPECT_EQ(knob->applied, 1) << "the restore asked for from inside is cancelled";
}

TEST_F(SnapshotTaking, AChangeMarksTheCurrentSnapshotNoLongerMatching)
{
    // Reported before any snapshot exists. The flag then goes back to 1 in two ways: by taking a
    // snapshot and by restoring one.
    object_method(knob, gensym("devalidatesnapshot"));
    EXPECT_EQ(object_attr_getlong(knob, gensym("snapshotvalid")), 0) << "with none current, the flag alone";
    send("snapshot");
    EXPECT_EQ(object_attr_getlong(knob, gensym("snapshotvalid")), 1);
    object_method(knob, gensym("devalidatesnapshot"));
    EXPECT_EQ(object_attr_getlong(knob, gensym("snapshotvalid")), 0);
    send("restore");
    EXPECT_EQ(object_attr_getlong(knob, gensym("snapshotvalid")), 1);
}

TEST_F(SnapshotTaking, AMomentarySnapshotStaysOutOfTheList)
{
    knob->value = 4;
    // The caller receives the dictionary and frees it; the payload found inside it goes with it.
    _dictionary *now = nullptr;
    ASSERT_EQ(snapshotlist_momentary_snapshot(list, &now), 0);
    EXPECT_EQ(snapshot_getname(now), gensym("Knob"));
    EXPECT_FALSE(dictionary_hasentry(now, gensym("fileref")));
    object *payload = nullptr;
    long value = 0;
    dictionary_getdictionary(now, gensym("snapshot"), &payload);
    dictionary_getlong(reinterpret_cast<_dictionary *>(payload), gensym("value"), &value);
    EXPECT_EQ(value, 4);
    object_free(now);
    // The list was empty before and still is.
    EXPECT_EQ(state(), "");
}

TEST_F(SnapshotTaking, TheListIsSavedWithTheDocumentAndRestoredWhenItLoads)
{
    knob->value = 1;
    send("snapshot");
    knob->value = 2;
    send("addsnapshot");
    // Makes the first snapshot current, so the saved index is 0 and differs from the one taken
    // last.
    send("restore", {n(0)});
    _dictionary *document = dictionary_new();
    snapshotlist_appendtodictionary(list, document);
    EXPECT_EQ(vorl::test::keys_in_order(document), "autosave snapshot");

    Knob *loaded = make_knob();
    _snapshotlist *again = make_list(loaded, document);
    // state() reads the fixture's members, so they are pointed at the loaded client.
    knob = loaded;
    list = again;
    EXPECT_EQ(state(), "*Knob=1 Knob=2");
    // Loading fills the list, and the restore is a step of its own: the client's value is checked
    // after snapshotlist_initial_restore has reported 1.
    EXPECT_EQ(snapshotlist_will_restore(again), 1);
    EXPECT_EQ(snapshotlist_initial_restore(again), 1);
    EXPECT_EQ(loaded->value, 1);
    object_free(document);

    _dictionary *empty = dictionary_new();
    _snapshotlist *none = make_list(make_knob(), nullptr);
    snapshotlist_appendtodictionary(none, empty);
    EXPECT_EQ(vorl::test::keys_in_order(empty), "autosave") << "an empty list saves no list snapshot";
    object_free(empty);
}

TEST_F(SnapshotTaking, ADocumentWithSnapshotsOfAnotherTypeLoadsNone)
{
    // The entry is of type "synth", which this knob's list does not accept. The entry is dropped,
    // so the saved current index 0 names nothing and becomes -1, while the autosave of 0 is still
    // taken over.
    const char *json = R"({"autosave":0,"snapshot":{"filetype":"Q38Snapshot","version":2,"name":"snapshotlist",
        "type":"list","snapshotlist":{"entries":[{"filetype":"Q38Snapshot","version":2,"name":"a","type":"synth"}],
        "current_snapshot":0}}})";
    _dictionary *document = vorl::test::dictionary_of_json(json);
    ASSERT_NE(document, nullptr);
    list = make_list(make_knob(), document);
    EXPECT_EQ(state(), "");
    EXPECT_EQ(list->current, -1);
    EXPECT_EQ(list->autosave, 0);
    object_free(document);
}

TEST_F(SnapshotTaking, AutosaveTakesTheCurrentSnapshotAgainWhileTheDocumentIsSaved)
{
    knob->value = 1;
    _dictionary *document = dictionary_new();
    snapshotlist_appendtodictionary(list, document);
    EXPECT_EQ(state(), "") << "not while the document is not being saved";
    // Inside this context the list treats the document as being saved. It must be closed again by
    // eventcontext_end, or later code would still run inside it.
    eventcontext_begin(13, 0, 0, knob);
    // With nothing in the list yet, the autosave adds a first snapshot and makes it current.
    snapshotlist_appendtodictionary(list, document);
    EXPECT_EQ(state(), "*Knob=1");
    knob->value = 2;
    // A second save replaces the current snapshot, so the list still holds one, now with the value
    // 2.
    snapshotlist_appendtodictionary(list, document);
    EXPECT_EQ(state(), "*Knob=2");
    // With autosave off, the value 3 set next is not taken even though the context is still open.
    object_attr_setlong(knob, gensym("autosave"), 0);
    knob->value = 3;
    snapshotlist_appendtodictionary(list, document);
    eventcontext_end();
    EXPECT_EQ(state(), "*Knob=2");
    object_free(document);
}

TEST_F(SnapshotTaking, DeletingMovingAndRenamingKeepTheCurrentSnapshotWhereItBelongs)
{
    for (long v : {1, 2, 3}) {
        knob->value = v;
        send("addsnapshot", {n(-1), s(("s" + std::to_string(v)).c_str())});
    }
    send("restore", {n(1)});
    // The second number is the index the snapshot ends up at: s1 s2 s3 becomes s2 s3 s1. The
    // current snapshot s2 slides from index 1 to 0 and keeps its star.
    send("movesnapshot", {n(0), n(2)});
    EXPECT_EQ(state(), "*s2=2 s3=3 s1=1") << "the first goes after the second; the current one follows";
    send("setsnapshotname", {n(1), s("three")});
    EXPECT_EQ(state(), "*s2=2 three=3 s1=1");
    send("deletesnapshot", {n(1)});
    EXPECT_EQ(state(), "*s2=2 s1=1") << "deleting another keeps the current one";
    // The current snapshot goes, and s1, now first, takes over the star.
    send("deletesnapshot", {n(0)});
    EXPECT_EQ(state(), "*s1=1") << "deleting the current one makes the first current";
    // Index 7 is past the end, so the list stays as it was.
    send("deletesnapshot", {n(7)});
    EXPECT_EQ(state(), "*s1=1");
}

TEST_F(SnapshotTaking, ProposedNamesAreFreeAndCountOnFromANumberInBrackets)
{
    // Fetched as a function and called directly with the knob as its first argument, because it
    // takes a plain long and returns a symbol.
    symbol *(*propose)(void *, long) = reinterpret_cast<symbol *(*)(void *, long)>(zgetfn(knob, gensym("proposename")));
    ASSERT_NE(propose, nullptr);
    // Index -1 asks for a name built on the default one; an index in the list asks for one built
    // on that snapshot's name.
    EXPECT_EQ(propose(knob, -1), gensym("Knob")) << "the default name while it is free";
    send("snapshot");
    EXPECT_EQ(propose(knob, -1), gensym("Knob[1]"));
    send("addsnapshot", {n(-1), s("Kick[3]")});
    EXPECT_EQ(propose(knob, 1), gensym("Kick[4]"));
    // Takes the very name proposed before, so the same question about index 1 has to count on past
    // 4 to 5.
    send("addsnapshot", {n(-1), s("Kick[4]")});
    EXPECT_EQ(propose(knob, 1), gensym("Kick[5]"));
    send("addsnapshot", {n(-1), s("Hat[x]")});
    EXPECT_EQ(propose(knob, 3), gensym("Hat[x][1]")) << "a bracket that holds no number is part of the name";
    // Index 9 names no snapshot, which gives the empty symbol.
    EXPECT_EQ(propose(knob, 9), _common_symbols->s_empty);
}

TEST_F(SnapshotTaking, AnExportedSnapshotComesBackByImportOrByRestoreFromItsFile)
{
    vorl::test::ScratchFolder folder{"snapshot-export"};
    knob->value = 6;
    send("addsnapshot", {n(-1), s("Out")});
    const std::string file = (folder.path() / "out.vorlsnap").string();
    send("exportsnapshot", {n(0), s(file.c_str())});
    ASSERT_TRUE(std::filesystem::exists(file));
    send("importsnapshot", {n(-1), s(file.c_str())});
    EXPECT_EQ(state(), "*Out=6 Out=6") << "an import joins the list, the current one stays";

    // Cleared so that the 6 checked below can only come from the file.
    knob->value = 0;
    // The first restore from the file adds a third snapshot and makes it current; the second finds
    // that place again, so the list holds three and not four.
    send("restore", {s(file.c_str())});
    send("restore", {s(file.c_str())});
    EXPECT_EQ(state(), "Out=6 Out=6 *Out=6") << "the same file read again takes the place it had";
    EXPECT_EQ(knob->value, 6);

    // Neither request can be met: the list has three snapshots, so index 4 is past the end, and
    // the second file does not exist. List and current snapshot must stay as they are.
    send("exportsnapshot", {n(4), s(file.c_str())});
    send("restore", {s((folder.path() / "none.vorlsnap").c_str())});
    EXPECT_EQ(state(), "Out=6 Out=6 *Out=6");
}

}  // namespace
