// Redraw requests: marks coalesced into one pass of the patcher's redraw queue element, the whole box
// winning over its contents, hidden patchers keeping their marks, the reports on a bad view count,
// peers of a class, and the frame painting values.
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include "geometry_test_support.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysqelem.h"

namespace {

using namespace vorl::test;

// Each test starts with a shown patcher whose view records in "heard" what it is told about each
// box.
class RedrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        geometry_up();
        patcher = make_shown_patcher(&view);
    }
    void TearDown() override { free_patcher(patcher, view); }
    // Whether the patcher's redraw queue element waits to run (it is put back as it was).
    bool redraw_pending()
    {
        auto *q = reinterpret_cast<sysqelem *>(patcher->redrawqelem);
        // Taking the element out of the queue is how its state is read, so it has to be set again
        // or the pass would be lost.
        if (!sysqelem_unset(q))
            return false;
        sysqelem_set(q);
        return true;
    }
    // Two boxes of the shown patcher, made with nothing left to draw or heard.
    std::pair<geo_box *, geo_box *> two_quiet_boxes()
    {
        geo_box *a = make_geo_box(patcher, "geobox");
        geo_box *b = make_geo_box(patcher, "geobox");
        // Making boxes can ask for redraws too, so the queue is run first and the view's record
        // cleared after it; the other order would leave those redraws in the record.
        sysqelem_dequeue();
        view->heard->clear();
        return {a, b};
    }
    geo_view *view = nullptr;
    _jpatcher *patcher = nullptr;
};

TEST_F(RedrawTest, ManyRequestsMakeOnePassThatRedrawsEachMarkedBoxOnce)
{
    geo_box *a = make_geo_box(patcher, "geobox");
    geo_box *b = make_geo_box(patcher, "geobox");
    geo_box *c = make_geo_box(patcher, "geobox");
    ASSERT_TRUE(a && b && c);
    sysqelem_dequeue();
    view->heard->clear();
    for (int i = 0; i < 100; ++i) {
        jbox_redraw(&a->box);
        jbox_redrawcontents(&b->box);
    }
    // A contents request after a request for the whole box must not weaken the mark already set.
    jbox_redrawcontents(&a->box);
    EXPECT_TRUE(redraw_pending());
    EXPECT_TRUE(view->heard->empty()) << "nothing is drawn before the pass";
    sysqelem_dequeue();
    EXPECT_EQ(heard_about(view, a), std::vector<std::string>{"redraw"}) << "the whole box covers its contents";
    EXPECT_EQ(heard_about(view, b), std::vector<std::string>{"redrawcontents"});
    EXPECT_TRUE(heard_about(view, c).empty());
    EXPECT_EQ(a->box.redrawflags, 0);
    EXPECT_FALSE(redraw_pending());
    sysqelem_dequeue();
    // The two entries are those of the first pass, one for each marked box.
    EXPECT_EQ(view->heard->size(), 2u) << "a second pass finds nothing marked";
}

// Two threads work on each box and ask for both kinds of redraw, so the marks are set
// concurrently; the outcome must still be one whole redraw per box.
TEST_F(RedrawTest, RequestsFromOtherThreadsMeetInOnePass)
{
    const auto [a, b] = two_quiet_boxes();
    ASSERT_TRUE(a && b);
    std::vector<std::thread> threads;
    // The pointer is captured by value, since the loop variable changes while the threads run.
    for (geo_box *x : {a, b, a, b})
        threads.emplace_back([x] {
            for (int i = 0; i < 1000; ++i) {
                jbox_redrawcontents(&x->box);
                jbox_redraw(&x->box);
            }
        });
    // All requests must be in before the queue runs, or a late one would miss this pass.
    for (std::thread &t : threads)
        t.join();
    sysqelem_dequeue();
    EXPECT_EQ(heard_about(view, a), std::vector<std::string>{"redraw"});
    EXPECT_EQ(heard_about(view, b), std::vector<std::string>{"redraw"});
}

TEST_F(RedrawTest, AHiddenPatcherKeepsTheMarksUntilItsPendingRedrawsAreAskedFor)
{
    _jpatcher *hidden = make_hidden_patcher();
    geo_box *b = make_geo_box(hidden, "geobox");
    ASSERT_NE(b, nullptr);
    jbox_redraw(&b->box);
    auto *q = reinterpret_cast<sysqelem *>(hidden->redrawqelem);
    EXPECT_EQ(sysqelem_unset(q), 0) << "no pass is asked for";
    // 2 is the mark for the whole box; it waits on the box although no pass is queued.
    EXPECT_EQ(b->box.redrawflags, 2);
    jpatcher_redrawpendingnow(hidden);
    EXPECT_EQ(b->box.redrawflags, 0);
    free_patcher(hidden);
}

TEST_F(RedrawTest, AskingForPendingRedrawsTellsTheMarkedBoxWhereverItLiesAndNoneWithoutMarks)
{
    geo_box *boxes[] = {make_geo_box(patcher, "geobox"), make_geo_box(patcher, "geobox"),
                        make_geo_box(patcher, "geobox")};
    ASSERT_TRUE(boxes[0] && boxes[1] && boxes[2]);
    // Marks the first, middle and last box in turn; -1 is the round with no mark.
    for (int marked : {0, 1, 2, -1}) {
        // Also runs the pass left queued by the round before, so that it cannot add to this
        // round's record.
        sysqelem_dequeue();
        view->heard->clear();
        if (marked >= 0)
            jbox_redrawcontents(&boxes[marked]->box);
        jpatcher_redrawpendingnow(patcher);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(heard_about(view, boxes[i]),
                      i == marked ? std::vector<std::string>{"redrawcontents"} : std::vector<std::string>{})
                << "marked " << marked << ", box " << i;
    }
}

TEST_F(RedrawTest, ForgottenMarksAreToldToNoViewAndLeaveNothingForThePass)
{
    const auto [a, b] = two_quiet_boxes();
    ASSERT_TRUE(a && b);
    jbox_redraw(&a->box);
    jbox_redrawcontents(&b->box);
    jpatcher_forgetpendingredraws(patcher);
    EXPECT_EQ(a->box.redrawflags, 0);
    EXPECT_EQ(b->box.redrawflags, 0);
    EXPECT_TRUE(view->heard->empty()) << "forgetting tells nothing";
    sysqelem_dequeue();
    EXPECT_TRUE(view->heard->empty()) << "the pass finds nothing marked";
    // Forgetting must not leave the patcher believing that a pass is still queued, or this request
    // would go unheard.
    jbox_redraw(&a->box);
    sysqelem_dequeue();
    EXPECT_EQ(heard_about(view, a), std::vector<std::string>{"redraw"}) << "a later request is told as before";
}

TEST_F(RedrawTest, ANegativeViewCountIsReportedAndRedrawsNothing)
{
    geo_box *b = make_geo_box(patcher, "geobox");
    ASSERT_NE(b, nullptr);
    sysqelem_dequeue();
    // Set only after the queue has run, so the request below is the first to meet the bad count.
    patcher->visviews = -1;
    jbox_redraw(&b->box);
    EXPECT_TRUE(was_posted("patcher visviews negative"));
    EXPECT_FALSE(redraw_pending());
    // A valid count is put back before TearDown takes the patcher apart.
    patcher->visviews = 1;
}

TEST_F(RedrawTest, ABoxInsideAShownPatcherBoxFollowsTheOutermostViewCount)
{
    _jpatcher *inner = make_hidden_patcher();
    // Made once per process and never registered; object_alloc needs only the class pointer, so it
    // has no constructor.
    static vorlclass *const bpatcher = [] {
        vorlclass *c = class_new("bpatcher", nullptr, nullptr, sizeof(geo_box), nullptr, 0);
        return c;
    }();
    auto *holder = static_cast<geo_box *>(object_alloc(bpatcher));
    // Builds the chain from the new box to the inner patcher, its holder and the shown patcher.
    // The inner one has no view of its own, so only the outermost count can allow the redraw.
    holder->box.patcher = &patcher->p_ob;
    inner->box = &holder->box;
    geo_box *b = make_geo_box(inner, "geobox");
    ASSERT_NE(b, nullptr);
    sysqelem_dequeue();
    jbox_redraw(&b->box);
    EXPECT_EQ(sysqelem_unset(reinterpret_cast<sysqelem *>(inner->redrawqelem)), 1)
        << "the box's own patcher redraws, as the outer patcher is shown";
    // The link is cut before either side is freed, so that freeing the inner patcher cannot reach
    // the holder.
    inner->box = nullptr;
    free_patcher(inner);
    object_free(holder);
}

TEST_F(RedrawTest, PeersAreTheOtherBoxesOfTheSameClass)
{
    geo_box *a = make_geo_box(patcher, "geobox");
    geo_box *b = make_geo_box(patcher, "geobox");
    geo_box *t = make_geo_box(patcher, "geotextbox");
    ASSERT_TRUE(a && b && t);
    // Clears the marks left from making the boxes, so the flags below come from the peers call
    // alone.
    sysqelem_dequeue();
    jbox_redrawpeers(&a->box);
    // The box that asks is not its own peer, and the text box belongs to another class.
    EXPECT_EQ(a->box.redrawflags, 0);
    EXPECT_EQ(b->box.redrawflags, 2);
    EXPECT_EQ(t->box.redrawflags, 0);
}

TEST_F(RedrawTest, DrawParamsComeFromThePatcherAndAFramelessBoxHasNoBorder)
{
    geo_box *b = make_geo_box(patcher, "geobox");
    ASSERT_NE(b, nullptr);
    // An unusual value, so the corner size found below must have come from this patcher.
    patcher->cornersize = 2.5;
    t_jboxdrawparams params{};
    jbox_getdrawparams(&b->box, &view->ob, &params);
    EXPECT_FLOAT_EQ(params.inletheight, 8.0f);
    EXPECT_FLOAT_EQ(params.inletoffset, 0.0f);
    EXPECT_FLOAT_EQ(params.outletheight, 8.0f);
    EXPECT_FLOAT_EQ(params.cornersize, 2.5f);
    EXPECT_FLOAT_EQ(params.borderthickness, 1.0f);
    EXPECT_DOUBLE_EQ(params.bordercolor.red, 146.0 / 255.0);
    EXPECT_DOUBLE_EQ(params.boxfillcolor.alpha, 0.0);
    // Dropping the frame takes the border from 1 to 0.
    b->box.drawframe = 0;
    jbox_getdrawparams(&b->box, &view->ob, &params);
    EXPECT_FLOAT_EQ(params.borderthickness, 0.0f);
}

}  // namespace
