// The cord under the mouse: of the cords crossing the probe a selected one goes first, else the first
// made; the search follows cords as their boxes move and as cords go.
#include <gtest/gtest.h>

#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/support/connect_fixture.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {
namespace {

using views::PatchlineComponent;

// Two cords mirroring each other, obj-1 to obj-2 and obj-3 to obj-4: both pass through the middle of
// their ends, the same point for both.
const char kCrossed[] = R"({"patcher": {"boxes": [
  {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 20, 60, 22]}},
  {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [200, 200, 60, 22]}},
  {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [200, 20, 60, 22]}},
  {"box": {"id": "obj-4", "vorlclass": "newobj", "text": "+ 1", "numinlets": 2, "numoutlets": 1,
           "patching_rect": [20, 200, 60, 22]}}],
 "lines": [{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}},
           {"patchline": {"source": ["obj-3", 0], "destination": ["obj-4", 0]}}]}})";

// The fixture names each cord view twice: by its ends (first joins box 0 to box 1, second joins
// box 2 to box 3) and by its place in the view's list (earlier, later). Tests of order use the
// second pair of names, so none of them assumes which view was made first. The pointers are taken
// once in SetUp and are not refreshed when a cord goes.
class CordUnderMouse : public ConnectCanvas {
protected:
    void SetUp() override
    {
        ConnectCanvas::SetUp();
        openJson(kCrossed, 400, 400);
        // Boxes count from 0 here and from 1 in the JSON ids, so this is the cord from obj-1 to
        // obj-2.
        first = cordView(0, 1);
        second = cordView(2, 3);
        // A fatal failure in SetUp keeps the test body from running, so the tests follow these
        // pointers without checking them again.
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const bool firstMadeFirst = pc->getPatchlineComponents().indexOf(first) < pc->getPatchlineComponents().indexOf(second);
        earlier = firstMadeFirst ? first : second;
        later = firstMadeFirst ? second : first;
    }
    _jpatchline *line(int from, int to) const
    {
        return reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(reinterpret_cast<_jpatcher *>(patcher),
                                                                      reinterpret_cast<t_jbox *>(box(from)), 0,
                                                                      reinterpret_cast<t_jbox *>(box(to)), 0));
    }
    PatchlineComponent *cordView(int from, int to) const
    {
        // A missing cord is passed on as null, which the assertions in SetUp report, instead of
        // being followed to its object.
        _jpatchline *l = line(from, to);
        return l ? pc->patchlineComponentFromLine(&l->ob) : nullptr;
    }
    // The middle of the cord's ends, in canvas units.
    static t_pt middleOf(PatchlineComponent *cord)
    {
        // The boxes have one size and one text, so with the outlet offset o and the inlet offset i
        // the first cord's ends add up to 20 + o + 200 + i across and the second's to 200 + o + 20
        // + i. That is why the middle of either cord serves as the crossing.
        auto *l = reinterpret_cast<_jpatchline *>(cord->getObject());
        t_pt a{}, b{};
        jpatchline_getstartpoint(l, &a.x, &a.y);
        jpatchline_getendpoint(l, &b.x, &b.y);
        return {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    PatchlineComponent *under(t_pt p, int *segment = nullptr)
    {
        // The start value -1 is no segment, while 0 is a real one, so a search that writes nothing
        // cannot pass for a hit on the first segment.
        int found = -1;
        PatchlineComponent *cord =
            pc->getPatchLineForMouseEvent(event(pc->getContentComponent(), p, {}, 1, false), &found);
        if (segment)
            *segment = found;
        return cord;
    }

    // The cord views, and the same in the order the views were made.
    PatchlineComponent *first = nullptr;
    PatchlineComponent *second = nullptr;
    PatchlineComponent *earlier = nullptr;
    PatchlineComponent *later = nullptr;
};

TEST_F(CordUnderMouse, WhereCordsCrossTheSelectedOneGoesFirstElseTheFirstMade)
{
    const t_pt crossing = middleOf(first);
    int segment = -1;
    EXPECT_EQ(under(crossing, &segment), earlier);
    EXPECT_EQ(segment, 0) << "a cord without corners has one segment";
    // The later cord is selected because it loses without a selection; selecting the earlier one
    // would change no answer.
    pc->getSelectedPatchlines().selectOnly(later);
    EXPECT_EQ(under(crossing), later);
    pc->getSelectedPatchlines().deselectAll();
    EXPECT_EQ(under(crossing), earlier);
    // The rightmost boxes end at x = 260, so this point is 120 units clear of them.
    EXPECT_EQ(under({380, 20}), nullptr) << "empty canvas";
}

TEST_F(CordUnderMouse, TheSearchFollowsABoxThatMoves)
{
    const t_pt crossing = middleOf(first);
    ASSERT_EQ(under(crossing), earlier) << "a first search makes the index";
    t_rect r = reinterpret_cast<t_jbox *>(box(1))->patching_rect;
    // Box 1 holds the first cord's lower end. Moving that end down by 100 moves the middle by 50,
    // which is what the margin of 40 below relies on.
    r.y += 100;
    jbox_set_patching_rect(reinterpret_cast<t_jbox *>(box(1)), &r);
    const t_pt moved = middleOf(first);
    ASSERT_GT(moved.y, crossing.y + 40);
    // Only one cord still passes here, so the answer is second whichever view was made first.
    EXPECT_EQ(under(crossing), second) << "the first cord left the crossing";
    EXPECT_EQ(under(moved), first);
}

TEST_F(CordUnderMouse, ACordThatGoesIsFoundNoMore)
{
    const t_pt crossing = middleOf(first);
    ASSERT_EQ(under(crossing), earlier);
    // The cord's object is freed, not its view; the view has to drop out of the list and the
    // search by itself. The pointer in earlier is not used after this.
    object_free(earlier->getObject());
    EXPECT_NE(under(crossing), nullptr) << "the other cord";
    EXPECT_EQ(pc->getPatchlineComponents().size(), 1);
    object_free(pc->getPatchlineComponents().getFirst()->getObject());
    EXPECT_EQ(under(crossing), nullptr);
}

}  // namespace
}  // namespace vorl::test
