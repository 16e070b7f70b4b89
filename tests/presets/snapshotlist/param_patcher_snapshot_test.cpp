// A patcher of three "param" boxes as its snapshot list's client: a snapshot taken, the values changed
// and the snapshot restored gives the values back; saved and loaded again, the patcher restores its
// current snapshot; a change marks the snapshot of the patcher whose hub holds the boxes as no longer
// matching; taken from inside the snapshot user-action context the snapshot is an undoable edit, taken
// by message it is not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/interface/interface_jpatchercontroller.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/document/jpatcher_save.h"
#include "patcher/editing/jpatchercontroller_snapshots.h"
#include "patcher/model/jpatcher.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "support/parameters/param_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/typedcall.h"

namespace {

// The snapshot edits of the controller table, forwarded as the application forwards them.
struct SnapshotControllerTable final : interface_jpatchercontroller {
    long addsnapshot(object *controller, object *obj, _dictionary *d, long index) override
    {
        return jpatchercontroller_addsnapshot(controller, obj, d, index);
    }
    long replacesnapshot(object *controller, object *obj, symbol *id, _dictionary *d) override
    {
        return jpatchercontroller_replacesnapshot(controller, obj, id, d);
    }
};

class ParamPatcherSnapshots : public vorl::test::ParamPatcherRun {
protected:
    // The snapshots' files are written in the support folder: the test's own, so that the same test
    // running beside it in its program's whole run never takes or deletes them.
    vorl::test::ScratchFolder home_{"param-snapshots-home"};
    vorl::test::DataHome data_{(home_.path() / "data").string()};

    void SetUp() override
    {
        // The editor saves its documents.
        flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        ParamPatcherRun::SetUp();
        snapshotlist_initclass();
        previous_controller = set_jpatchercontroller_interface(&controller_table);
    }
    void TearDown() override
    {
        // The snapshots' files go with the test.
        for (object *p : opened)
            snapshotlist_deleteallsnapshots(list_of(p));
        for (object *p : reloaded)
            object_free(p);
        ParamPatcherRun::TearDown();
        set_jpatchercontroller_interface(previous_controller);
        vorl_target_flags_exchange(flags);
    }

    object *open()
    {
        object *p = load("presets/three_params.vorlpat");
        if (p)
            opened.push_back(p);
        return p;
    }

    static object *param(object *p, int n)
    {
        t_jbox *box = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym(("obj-" + std::to_string(n)).c_str()));
        return box ? jbox_get_object(box) : nullptr;
    }
    // The three boxes' values, space-separated.
    static std::string values(object *p)
    {
        std::string text;
        for (int n = 1; n <= 3; ++n) {
            long ac = 0;
            atom *av = nullptr;
            object_getvalueof(param(p, n), &ac, &av);
            char number[32];
            std::snprintf(number, sizeof number, "%g", ac > 0 ? atom_getfloat(av) : -1.0);
            sysmem_freeptr(av);
            text += std::string(text.empty() ? "" : " ") + number;
        }
        return text;
    }
    static void set(object *p, int n, double value) { object_method_double(param(p, n), gensym("float"), value, nullptr); }
    static void send(object *p, const char *selector) { object_method_typed(p, gensym(selector), 0, nullptr, nullptr); }
    static _snapshotlist *list_of(object *p)
    {
        return static_cast<_snapshotlist *>(object_method(p, gensym("snapshotlist")));
    }
    // The queue of the main thread runs what was deferred to it.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
    }
    static long valid(object *p) { return object_attr_getlong(p, gensym("snapshotvalid")); }

    int flags = 0;
    SnapshotControllerTable controller_table;
    interface_jpatchercontroller *previous_controller = nullptr;
    std::vector<object *> opened;
    std::vector<object *> reloaded;
};

TEST_F(ParamPatcherSnapshots, RestoringGivesTheValuesBackAndAChangeMarksTheSnapshotNoLongerMatching)
{
    object *p = open();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(list_of(p), nullptr);
    EXPECT_EQ(values(p), "2.5 1 4");
    set(p, 1, 5);
    set(p, 2, 6);
    set(p, 3, 7);
    settle();
    send(p, "snapshot");
    settle();
    ASSERT_EQ(linklist_getsize(list_of(p)->containers), 1);
    EXPECT_EQ(valid(p), 1);

    set(p, 2, 9);
    set(p, 3, 0.5);
    settle();  // the hub tells of its changes from the main thread
    EXPECT_EQ(valid(p), 0) << "a parameter's change reaches the hub holder's snapshot";
    EXPECT_EQ(values(p), "5 9 0.5");
    send(p, "restore");
    settle();
    EXPECT_EQ(values(p), "5 6 7");
    EXPECT_EQ(valid(p), 1);
}

TEST_F(ParamPatcherSnapshots, SavedAndLoadedThePatcherRestoresItsCurrentSnapshot)
{
    object *p = open();
    ASSERT_NE(p, nullptr);
    set(p, 1, 8);
    send(p, "snapshot");
    set(p, 1, 3);
    send(p, "addsnapshot");
    send(p, "restore");  // the second, current since it was taken
    settle();
    set(p, 1, 1);
    // Saved under its own name, in another folder, and opened from there.
    vorl::test::ScratchFolder folder{"param-snapshots"};
    char bare[VORL_PATH_CHARS] = {};
    short path = 0;
    ASSERT_EQ(path_frompotentialpathname((folder.path() / "three_params.vorlpat").c_str(), &path, bare), 0);
    ASSERT_EQ(jpatcher_saveto(reinterpret_cast<_jpatcher *>(p), nullptr, gensym(bare), path, 0), 0);
    object *again = fileload(bare, path);
    ASSERT_NE(again, nullptr);
    reloaded.push_back(again);
    settle();
    EXPECT_EQ(values(again), "3 1 4") << "the current snapshot, not the values saved beside it";
    ASSERT_NE(list_of(again), nullptr);
    EXPECT_EQ(linklist_getsize(list_of(again)->containers), 2);
    EXPECT_EQ(list_of(again)->current, 1);
}

TEST_F(ParamPatcherSnapshots, OnlySnapshotsTakenInsideTheUserActionContextCanBeUndone)
{
    object *p = open();
    ASSERT_NE(p, nullptr);
    object *controller = jpatcher_get_controller(p);
    ASSERT_NE(controller, nullptr);
    send(p, "addsnapshot");
    settle();
    ASSERT_EQ(linklist_getsize(list_of(p)->containers), 1);
    EXPECT_NE(jpatchercontroller_undo(controller), 0) << "by message nothing was recorded";
    EXPECT_EQ(linklist_getsize(list_of(p)->containers), 1);

    eventcontext_begin(2, 0, 772, p);
    send(p, "addsnapshot");
    settle();
    eventcontext_end();
    ASSERT_EQ(linklist_getsize(list_of(p)->containers), 2);
    EXPECT_EQ(jpatchercontroller_undo(controller), 0);
    EXPECT_EQ(linklist_getsize(list_of(p)->containers), 1);
    EXPECT_EQ(jpatchercontroller_redo(controller), 0);
    EXPECT_EQ(linklist_getsize(list_of(p)->containers), 2);
}

}  // namespace
