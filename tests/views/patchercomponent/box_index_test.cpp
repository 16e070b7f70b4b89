// A view's packed copy of its boxes follows a box that moves, in place: the box is found at its new
// place and no longer at its old one, and the other view's rectangles are left as they were.
#include <gtest/gtest.h>

#include "views/canvas/box_index.h"
#include "views/support/canvas_fixture.h"
#include "vorl/jpatcher_api.h"

namespace {

class BoxIndexFollows : public vorl::test::Canvas {};

TEST_F(BoxIndexFollows, AMovedBoxIsFoundAtItsNewPlaceOnly)
{
    open({{20, 20, 60, 22}, {120, 20, 60, 22}, {220, 20, 60, 22}}, 400, 300);
    const vorl::views::BoxIndex &index = pc->getBoxIndex();
    ASSERT_EQ(index.size(), 3u);
    const t_rect presentationBefore = index.rects(true)[1];
    t_rect r{120, 200, 60, 22};
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(1)), &r);
    // Taken in place: the copy is still the one made above.
    ASSERT_TRUE(index.isCurrentFor(patcher));
    EXPECT_EQ(index.rects(false)[1].y, 200);
    EXPECT_EQ(index.near({130, 205, 1, 1}, false), std::vector<size_t>{1});
    EXPECT_TRUE(index.near({130, 25, 1, 1}, false).empty());
    EXPECT_EQ(index.rects(true)[1].y, presentationBefore.y);
}

}  // namespace
