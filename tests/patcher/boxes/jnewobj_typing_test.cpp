// Typing into object boxes through the patcher's controller, as the user's text field does: a text that
// makes another object replaces the box in one undoable step, undo brings the old box back with its
// cords and redo the new one, and a box group holding the box survives all three.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "newobj_test_support.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_typing.h"
#include "patcher/support/edit_view.h"
#include "patcher/support/test_boxes.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

class ObjectBoxTyping : public NewobjTest {
protected:
    void SetUp() override
    {
        NewobjTest::SetUp();
        test_boxes_up();
    }
    void TearDown() override
    {
        if (view_)
            unlink_edit_view(view_);
        if (patcher_)
            object_free(patcher_);
        NewobjTest::TearDown();
    }

    // The chain of "io.a" boxes, with a view to hold box groups.
    void chain_in_view()
    {
        patcher_ = chain();
        view_ = link_edit_view(patcher_);
    }

    // Begins typing at the first change, then enters the text: the text field's two calls.
    long type(const char *id, const char *text)
    {
        jpatchercontroller_beginentertext(patcher_->controller, &box(patcher_, id)->box);
        return jpatchercontroller_entertext(patcher_->controller, &box(patcher_, id)->box, 0, text);
    }
    long undo() { return jpatchercontroller_undo(patcher_->controller); }
    long redo() { return jpatchercontroller_redo(patcher_->controller); }

    // What the box holds: its object's class name and its text.
    std::string held(const char *id)
    {
        t_jnewobj *x = box(patcher_, id);
        if (!x)
            return "(gone)";
        return std::string(x->box.object ? object_classname(x->box.object)->name : "(none)") + " | " +
               buffer_message(x->box.text);
    }
    // The ids of the members of the box's group, none when it is in no group.
    std::set<std::string> group_of(const char *id)
    {
        long count = 0;
        atom *boxes = nullptr;
        std::set<std::string> members;
        if (jboxgroup_boxes_forbox(&box(patcher_, id)->box, &count, &boxes) == 0)
            for (long i = 0; i < count; ++i)
                members.insert(static_cast<t_jbox *>(atom_getobj(boxes + i))->id->name);
        sysmem_freeptr(boxes);
        return members;
    }

    const std::multiset<std::string> chain_cords{"obj-1:0>obj-2:0", "obj-2:0>obj-3:1"};
    _jpatcher *patcher_ = nullptr;
    edit_view *view_ = nullptr;
};

TEST_F(ObjectBoxTyping, ANewObjectUndoesToTheOldBoxWithItsCordsAndRedoesToTheNewOne)
{
    chain_in_view();
    const std::vector<std::string> stacking = order(patcher_);
    ASSERT_EQ(type("obj-2", "io.b 3"), 0);
    ASSERT_EQ(held("obj-2"), "io.b | io.b 3");
    EXPECT_EQ(cords(patcher_), chain_cords);
    struct Step {
        const char *name;
        long (*run)(object *);
        const char *held;
    };
    for (const Step &step : {Step{"undo", jpatchercontroller_undo, "io.a | io.a 3"},
                             Step{"redo", jpatchercontroller_redo, "io.b | io.b 3"},
                             Step{"undo again", jpatchercontroller_undo, "io.a | io.a 3"}}) {
        SCOPED_TRACE(step.name);
        ASSERT_EQ(step.run(patcher_->controller), 0);
        EXPECT_EQ(held("obj-2"), step.held);
        EXPECT_EQ(cords(patcher_), chain_cords);
        EXPECT_EQ(order(patcher_), stacking);
        EXPECT_EQ(box(patcher_, "obj-2")->box.patching_rect.y, 60.0);
        EXPECT_EQ(linklist_getsize(patcher_->boxes), 3);
    }
}

TEST_F(ObjectBoxTyping, AGroupedBoxStaysGroupedThroughTheEditItsUndoAndRedo)
{
    chain_in_view();
    std::vector<atom> members(2);
    atom_setobj(&members[0], &box(patcher_, "obj-1")->box);
    atom_setobj(&members[1], &box(patcher_, "obj-2")->box);
    ASSERT_EQ(jpatchercontroller_jboxgroup_create(patcher_->controller, 2, members.data()), 0);
    const std::set<std::string> group{"obj-1", "obj-2"};
    ASSERT_EQ(type("obj-2", "io.b 3"), 0);
    ASSERT_EQ(held("obj-2"), "io.b | io.b 3");
    EXPECT_EQ(group_of("obj-2"), group);
    ASSERT_EQ(undo(), 0);
    EXPECT_EQ(held("obj-2"), "io.a | io.a 3");
    EXPECT_EQ(group_of("obj-2"), group);
    ASSERT_EQ(redo(), 0);
    EXPECT_EQ(held("obj-2"), "io.b | io.b 3");
    EXPECT_EQ(group_of("obj-2"), group);
    ASSERT_EQ(undo(), 0);
    ASSERT_EQ(undo(), 0) << "the group's making undoes on its own";
    EXPECT_TRUE(group_of("obj-2").empty());
}

}  // namespace
}  // namespace vorl::test
