// Applying a saved object prototype to a box through the patcher's controller: the readable attributes
// it saves are set as one undoable step, the box's rectangles left alone; or a box made from it, in
// either file form, takes the box's place as one undoable step.
#include <gtest/gtest.h>

#include "package_folders.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_prototypes.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/prototypes/jpatcher_prototypes.h"
#include "patcher/support/test_boxes.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::PackageFolders;

// Each test starts with an empty prototype table, writes prototype files into a package folder,
// gathers them and applies them by name to box "X" of a patcher built from JSON. Results are read
// from the box or found again by its id. The undo calls then show how many steps were recorded:
// one undo must restore the old state, and the next must answer -1. Package files have to be
// written before prototype_init5, because gathering reads the folders at that moment.
class ApplyPrototype : public PackageFolders {
protected:
    void SetUp() override
    {
        PackageFolders::SetUp();
        vorl::test::test_boxes_up();
        // The table outlives a single test and is gathered only once, so leftovers would keep
        // prototype_init5 from reading this test's folders.
        prototype_free();
    }
    void TearDown() override
    {
        prototype_free();
        PackageFolders::TearDown();
    }
};

TEST_F(ApplyPrototype, TheSavedValuesAreSetAsOneStepAndTheRectanglesStay)
{
    add_package("A");
    write("A/object-prototypes/io.a/Big.vorlproto",
          R"({"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"io.a","fontsize":20,"hidden":1,)"
          R"("patching_rect":[500,500,10,10]}}],"appversion":{"major":9},"classnamespace":"box"})");
    // Big.vorlproto has to be on disk by now; a file written later would not be found by name.
    prototype_init5();
    _jpatcher *p = patcher(R"({"patcher":{"boxes":[{"box":{"id":"X","vorlclass":"newobj","text":"io.a",)"
                           R"("patching_rect":[10,20,50,22]}}],"lines":[]}})");
    ASSERT_NE(p, nullptr);
    t_jbox *box = jpatcher_getboxfromid(p, gensym("X"));
    ASSERT_NE(box, nullptr);
    object *c = p->controller;
    const double size = jbox_get_fontsize(box);
    // The box must not start at the prototype's size, or the checks for 20 and for the undone size
    // would prove nothing.
    ASSERT_NE(size, 20);
    // An unknown name answers -1 and must leave no step behind, or the second undo at the end
    // would succeed.
    EXPECT_EQ(jpatchercontroller_applychangesfromboxprototype(c, box, gensym("Nothing")), -1);
    ASSERT_EQ(jpatchercontroller_applychangesfromboxprototype(c, box, gensym("Big")), 0);
    EXPECT_EQ(jbox_get_fontsize(box), 20);
    EXPECT_EQ(jbox_get_hidden(box), 1);
    // The prototype's rectangle starts at 500, 500, so 10 and 20 show that the box kept its own
    // position.
    EXPECT_EQ(box->patching_rect.x, 10);
    EXPECT_EQ(box->patching_rect.y, 20);
    jpatchercontroller_undo(c);
    EXPECT_EQ(jbox_get_fontsize(box), size);
    EXPECT_EQ(jbox_get_hidden(box), 0);
    // Font size and hidden both changed, yet one undo took both back and nothing is left to undo.
    EXPECT_EQ(jpatchercontroller_undo(c), -1) << "one step";
}

TEST_F(ApplyPrototype, ABoxMadeFromThePrototypeTakesTheBoxsPlaceAsOneStep)
{
    add_package("A");
    write("A/object-prototypes/io.a/Big.vorlproto",
          R"({"boxes":[{"box":{"id":"obj-1","vorlclass":"newobj","text":"io.a","fontsize":20,)"
          R"("patching_rect":[500,500,80,30]}}],"appversion":{"major":9},"classnamespace":"box"})");
    write("A/object-prototypes/io.a/Old.pat", "#N vpatcher 10 10 200 200;\n#P newex 300 300 80 196623 io.a;\n#P pop;\n");
    prototype_init5();
    // Big is the JSON form and gives 20; Old is the message text form and gives 15. Neither may
    // equal the size of a fresh box.
    struct Case {
        const char *name;
        double fontsize;
    } const cases[] = {{"Big", 20}, {"Old", 15}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        _jpatcher *p = patcher(R"({"patcher":{"boxes":[{"box":{"id":"X","vorlclass":"newobj","text":"io.a",)"
                               R"("patching_rect":[10,20,50,22]}}],"lines":[]}})");
        ASSERT_NE(p, nullptr);
        object *controller = p->controller;
        t_jbox *box = jpatcher_getboxfromid(p, gensym("X"));
        ASSERT_NE(box, nullptr);
        const double size = jbox_get_fontsize(box);
        ASSERT_NE(size, c.fontsize);
        EXPECT_EQ(jpatchercontroller_applyboxprototype(controller, box, gensym("Nothing"), 0x10), -1);
        EXPECT_EQ(jpatchercontroller_undo(controller), -1) << "no prototype, no step";

        // The answer is -1 here as well as for the unknown name, so success is judged by the box
        // found afterwards and by the undo step.
        EXPECT_EQ(jpatchercontroller_applyboxprototype(controller, box, gensym(c.name), 0x10), -1);
        // The id is looked up again because the box may now be another object; the pointer taken
        // before the call is not used any more.
        t_jbox *replacement = jpatcher_getboxfromid(p, gensym("X"));
        ASSERT_NE(replacement, nullptr);
        EXPECT_EQ(jbox_get_fontsize(replacement), c.fontsize);
        EXPECT_EQ(replacement->patching_rect.x, 10);
        EXPECT_EQ(replacement->patching_rect.y, 20);
        // A count of one shows that the old box left the list and the new one was not just added
        // beside it.
        EXPECT_EQ(jpatcher_listitems(p->boxes).size(), 1u);

        // The undo brings back a box with the id "X" and the old size, again found by id and not
        // through an earlier pointer.
        ASSERT_EQ(jpatchercontroller_undo(controller), 0);
        ASSERT_NE(jpatcher_getboxfromid(p, gensym("X")), nullptr);
        EXPECT_EQ(jbox_get_fontsize(jpatcher_getboxfromid(p, gensym("X"))), size);
        EXPECT_EQ(jpatchercontroller_undo(controller), -1) << "one step";
    }
}

}  // namespace
