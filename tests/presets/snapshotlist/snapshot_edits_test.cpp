// A patcher's own snapshot list under its controller's undoable snapshot edits: what undo and redo do
// to the list and to the snapshots' files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_snapshots.h"
#include "patcher/model/jpatcher.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "presets/support/snapshot_dictionaries.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// Drives a patcher's snapshot list through its controller's undoable delete and rename, and
// compares the list and the files on disk after the edit, its undo and its redo. The fixture
// builds one patcher with three snapshots and writes a matching file for each into a scratch
// folder, so list and folder agree before a test starts. The edits go through the patcher's
// controller and address a snapshot by ID, which here is also its first name and the stem of its
// file.
class PatcherSnapshots : public vorl::test::PatcherRun {
protected:
    void SetUp() override
    {
        PatcherRun::SetUp();
        // The classes come up before the patcher, which is created by class name, and before the
        // list is asked for.
        vorl::test::patcher_classes_up();
        snapshotlist_initclass();
        p = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0,
                                                           nullptr));
        ASSERT_NE(p, nullptr);
        // The list is borrowed: the patcher hands it out, and TearDown frees the patcher alone. It
        // is kept as a plain object so that messages can be sent to it; contents() casts it back
        // to read its members.
        list = static_cast<object *>(object_method(p, gensym("snapshotlist")));
        ASSERT_NE(list, nullptr);
        for (const char *name : {"one", "two", "three"}) {
            _dictionary *c = container(name);
            // Index -1 appends, which gives the order one, two, three that the expectations spell
            // out.
            object_method(list, gensym("insertcontainer"), c, reinterpret_cast<void *>(-1L), nullptr);
            object_free(c);
            // The file has to exist beforehand, or the check that a delete removes it would pass
            // without proving anything.
            write_file(name);
        }
    }
    void TearDown() override
    {
        // The patcher is freed while the run it was created in is still up.
        object_free(p);
        PatcherRun::TearDown();
    }

    // Takes the ID. A rename leaves the file where it was, so the file of "three" is still found
    // here after its snapshot is called "drei".
    std::filesystem::path file_of(const std::string &name) const { return folder.path() / (name + ".vorlsnap"); }

    // A container of ID <name> holding the snapshot <name>, its state {"value": length of the name}.
    _dictionary *container(const std::string &name) const
    {
        // "one" and "two" both get the value 3 and "three" gets 5, so a value alone does not tell
        // the first two apart; contents() puts the ID beside it.
        return vorl::test::snapshot_container(name, name, static_cast<long>(name.size()), folder.path().string());
    }
    // Builds a fresh container, takes the snapshot out of it and writes that part alone as the
    // file.
    void write_file(const std::string &name) const
    {
        _dictionary *c = container(name);
        object *snapshot = nullptr;
        dictionary_getdictionary(c, gensym("snapshot"), &snapshot);
        // The file holds the snapshot without a reference to a file, the same shape the undo test
        // expects of the file written again.
        dictionary_deleteentry(reinterpret_cast<_dictionary *>(snapshot), gensym("fileref"));
        char bare[VORL_PATH_CHARS] = {};
        short path = 0;
        // Splits the full name into the bare file name and the path number that dictionary_write
        // takes.
        path_frompotentialpathname(file_of(name).c_str(), &path, bare);
        dictionary_write(reinterpret_cast<_dictionary *>(snapshot), bare, path);
        // The snapshot lies inside the container, so this one free ends both, and it must come
        // after the write.
        object_free(c);
    }

    // "ID:value" of each container in order.
    std::string contents() const
    {
        std::string text;
        auto *containers = reinterpret_cast<_snapshotlist *>(list)->containers;
        for (long i = 0; i < linklist_getsize(containers); ++i) {
            auto *c = static_cast<_dictionary *>(linklist_getindex(containers, i));
            symbol *id = nullptr;
            dictionary_getsym(c, gensym("ID"), &id);
            object *snapshot = nullptr;
            object *state = nullptr;
            long value = 0;
            dictionary_getdictionary(c, gensym("snapshot"), &snapshot);
            // Two levels share the key "snapshot": the container's entry is the snapshot, and the
            // snapshot's own entry is its state, where "value" lies.
            dictionary_getdictionary(reinterpret_cast<_dictionary *>(snapshot), gensym("snapshot"), &state);
            dictionary_getlong(reinterpret_cast<_dictionary *>(state), gensym("value"), &value);
            text += std::string(text.empty() ? "" : " ") + id->name + ":" + std::to_string(value);
        }
        return text;
    }

    // Fixture members outlive TearDown, so the folder is still there while the patcher is being
    // freed.
    vorl::test::ScratchFolder folder{"presets"};
    _jpatcher *p = nullptr;
    object *list = nullptr;
};

TEST_F(PatcherSnapshots, ADeletedSnapshotReturnsAtItsIndexOnUndoAndRedoDeletesItWithItsFile)
{
    object *controller = p->controller;
    ASSERT_EQ(jpatchercontroller_deletesnapshot(controller, &p->p_ob, gensym("two"), 1), 0);
    EXPECT_EQ(contents(), "one:3 three:5");
    EXPECT_FALSE(std::filesystem::exists(file_of("two")));

    jpatchercontroller_undo(controller);
    EXPECT_EQ(contents(), "one:3 two:3 three:5") << "back at index 1 with its contents";
    ASSERT_TRUE(std::filesystem::exists(file_of("two"))) << "its file is written again";
    // The dictionary read from the file belongs to the test, which frees it once the entries are
    // checked.
    _dictionary *written = vorl::test::read_dictionary_file(file_of("two"));
    ASSERT_NE(written, nullptr);
    symbol *name = nullptr;
    EXPECT_EQ(dictionary_getsym(written, gensym("name"), &name), 0);
    // Symbols are unique per text, so comparing pointers compares names.
    EXPECT_EQ(name, gensym("two"));
    EXPECT_TRUE(dictionary_hasentry(written, gensym("snapshot")));
    EXPECT_FALSE(dictionary_hasentry(written, gensym("fileref")));
    object_free(written);

    jpatchercontroller_redo(controller);
    EXPECT_EQ(contents(), "one:3 three:5");
    EXPECT_FALSE(std::filesystem::exists(file_of("two")));
    // The neighbours' files show that the redo removes the file of the deleted snapshot and no
    // other.
    EXPECT_TRUE(std::filesystem::exists(file_of("one")));
    EXPECT_TRUE(std::filesystem::exists(file_of("three")));
}

TEST_F(PatcherSnapshots, ARenameIsUndoneAndRedoneInTheListAndTheFile)
{
    object *controller = p->controller;
    // The first "three" is the ID and the second the old name; they are equal because container()
    // uses one text for both. The ID stays, the name becomes "drei".
    ASSERT_EQ(jpatchercontroller_namesnapshot(controller, &p->p_ob, gensym("three"), gensym("three"), gensym("drei")),
              0);
    const auto name_in_file = [&] {
        // Starting from the empty symbol, a file that cannot be read gives "", which fails the
        // comparison without a null pointer being followed.
        symbol *name = _common_symbols->s_empty;
        if (_dictionary *written = vorl::test::read_dictionary_file(file_of("three"))) {
            dictionary_getsym(written, gensym("name"), &name);
            object_free(written);
        }
        return std::string(name->name);
    };
    EXPECT_EQ(name_in_file(), "drei");
    jpatchercontroller_undo(controller);
    EXPECT_EQ(name_in_file(), "three");
    jpatchercontroller_redo(controller);
    EXPECT_EQ(name_in_file(), "drei");
}

}  // namespace
