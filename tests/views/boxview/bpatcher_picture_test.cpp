// bpatcher_picture_test.cpp: a bpatcher box showing the fixture P4 on a canvas looks like its reference
// picture: P4's boxes and cords inside the box's rectangle.
#include <gtest/gtest.h>

#include "support/graphics/reference_picture.h"
#include "views/bpatcher/jbpatcher.h"
#include "views/support/canvas_fixture.h"
#include "vorl/path.h"

namespace {

class BpatcherPicture : public vorl::test::Canvas {};

TEST_F(BpatcherPicture, ABpatcherShowingPatcherFourMatchesItsReference)
{
    vorl::views::jbpatcher_initclass();
    // The box finds P4 by name, as a user's bpatcher finds a file beside its patcher.
    short previous = 0;
    ASSERT_TRUE(vorl::test::set_default_folder_to_that_of("views/p4.vorlpat", &previous));
    openFile("views/bpatcher_p4.vorlpat", 300, 260);
    path_setdefault(previous, 0);
    ASSERT_EQ(pc->getBoxComponents().size(), 1);
    const t_rect area{0, 0, 280, 240};
    const juce::Image image = pc->createPatcherSnapshot(&area, false, true, "", 0);
    if (vorl::test::wrote_reference(image, "views/bpatcher_p4.png"))
        return;
    vorl::test::expect_like_reference(image, "views/bpatcher_p4.png", 8, "views-bpatcher_p4-actual.png");
}

}  // namespace
