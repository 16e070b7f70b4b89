// Applying the values of a saved object prototype to a box through the patcher's controller: the
// readable attributes it saves are set as one undoable step, the box's rectangles left alone.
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

class ApplyPrototype : public PackageFolders {
protected:
    void SetUp() override
    {
        PackageFolders::SetUp();
        vorl::test::test_boxes_up();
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
    prototype_init5();
    _jpatcher *p = patcher(R"({"patcher":{"boxes":[{"box":{"id":"X","vorlclass":"newobj","text":"io.a",)"
                           R"("patching_rect":[10,20,50,22]}}],"lines":[]}})");
    ASSERT_NE(p, nullptr);
    t_jbox *box = jpatcher_getboxfromid(p, gensym("X"));
    ASSERT_NE(box, nullptr);
    object *c = p->controller;
    const double size = jbox_get_fontsize(box);
    ASSERT_NE(size, 20);
    EXPECT_EQ(jpatchercontroller_applychangesfromboxprototype(c, box, gensym("Nothing")), -1);
    ASSERT_EQ(jpatchercontroller_applychangesfromboxprototype(c, box, gensym("Big")), 0);
    EXPECT_EQ(jbox_get_fontsize(box), 20);
    EXPECT_EQ(jbox_get_hidden(box), 1);
    EXPECT_EQ(box->patching_rect.x, 10);
    EXPECT_EQ(box->patching_rect.y, 20);
    jpatchercontroller_undo(c);
    EXPECT_EQ(jbox_get_fontsize(box), size);
    EXPECT_EQ(jbox_get_hidden(box), 0);
    EXPECT_EQ(jpatchercontroller_undo(c), -1) << "one step";
}

}  // namespace
