// bpatcher_picture_test.cpp: a bpatcher box showing the fixture P4 on a canvas looks like its reference
// picture: P4's boxes and cords inside the box's rectangle.
#include <gtest/gtest.h>

#include <string>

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
    const std::string p4 = std::string(VORL_TEST_DATA_DIR) + "/views/p4.vorlpat";
    short folder = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(p4.c_str(), &folder, name), 0);
    const short previous = path_getdefault();
    path_setdefault(folder, 0);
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
