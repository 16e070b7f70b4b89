// overlay_test.cpp: desktop overlays on the program's own display: their rounded rectangles, the owner's
// paint with the context and the fade's opacity, fades in and out by their end times, and an owner
// freed before its overlay.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/overlays/jdesktopui_component.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "support/graphics/display_environment.h"
#include "vorl/class.h"

namespace vorl::test {
namespace {

// Checks a desktop overlay through a small owner object whose paint method notes the overlay's
// opacity. The fixture makes the owner, then the overlay on it, and asks for a snapshot when it
// wants a paint. Fades are not waited for: a test moves the overlay's end time and calls the timer
// callback itself. The overlay is destroyed before its owner, except where a test frees the owner
// first.
struct Owner {
    object ob;
    std::vector<float> *painted;  // the opacity of each paint that had a context
};

void owner_paint(Owner *x, t_jdesktopui *ui)
{
    // Paints without a context are left out, so an entry in the list proves that the owner was
    // called and had something to draw with.
    if (jdesktopui_get_jgraphics(ui))
        x->painted->push_back(ui->opacity);
}

vorlclass *owner_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("overlaytestowner", nullptr, nullptr, sizeof(Owner), nullptr, 0);
        class_addmethod(k, as_method(owner_paint), "paint", AT_DIRECT, 0);
        return k;
    }();
    return c;
}

class Overlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        owner = static_cast<Owner *>(object_alloc(owner_class()));
        // Set before the overlay exists, because owner_paint writes through this pointer without
        // checking it.
        owner->painted = &painted;
        ui = jdesktopui_new(&owner->ob, 0, {10.5, 20.4, 100.5, 50.49});
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override
    {
        // A test that frees the owner itself must set it to null, or it would be freed twice here.
        jdesktopui_destroy(ui);
        if (owner)
            object_free(owner);
    }
    // The snapshot paints the component at once, without a message loop or a visible window.
    void paint() { (void)ui->createComponentSnapshot(ui->getLocalBounds()); }
    // Milliseconds left of the running fade.
    long remaining() const { return static_cast<long>(ui->endTime - juce::Time::getMillisecondCounter()); }

    Owner *owner = nullptr;
    t_jdesktopui *ui = nullptr;
    std::vector<float> painted;
};

TEST_F(Overlay, RectanglesRoundToWholePixelsHalvesUp)
{
    t_rect r{};
    jdesktopui_getrect(ui, &r);
    EXPECT_EQ(r.x, 11);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 101);
    EXPECT_EQ(r.height, 50);
    // -0.5 becomes 0 and not -1, so halves go up and not away from zero.
    jdesktopui_setposition(ui, 0.5, -0.5);
    jdesktopui_getrect(ui, &r);
    EXPECT_EQ(r.x, 1);
    EXPECT_EQ(r.y, 0);
    jdesktopui_getrect(nullptr, &r);
    EXPECT_EQ(r.width, 0);
    EXPECT_FALSE(ui->isVisible()) << "made hidden";
}

TEST_F(Overlay, TheContextExistsOnlyDuringThePaint)
{
    EXPECT_EQ(jdesktopui_get_jgraphics(ui), nullptr);
    paint();
    EXPECT_EQ(painted, std::vector<float>{1.0f});
    EXPECT_EQ(jdesktopui_get_jgraphics(ui), nullptr);
    EXPECT_EQ(jdesktopui_get_jgraphics(nullptr), nullptr);
}

TEST_F(Overlay, FadingInLastsTheShareStillToShow)
{
    struct Case {
        bool visible;
        float opacity;
        long expected_ms;
    };
    // A fade lasts the full time multiplied by the opacity still missing: 300 ms from 0.5 takes
    // 150. A hidden overlay starts from 0 whatever its opacity was, so the first case takes all
    // 300.
    for (const Case &c : {Case{false, 1.0f, 300}, Case{true, 0.5f, 150}, Case{true, 0.0f, 300}}) {
        ui->setVisible(c.visible);
        ui->opacity = c.opacity;
        jdesktopui_setfadetimes(ui, 300, 0);
        jdesktopui_setvisible(ui, 1);
        EXPECT_TRUE(ui->isVisible());
        EXPECT_TRUE(ui->isTimerRunning());
        EXPECT_NEAR(remaining(), c.expected_ms, 5) << c.visible << " " << c.opacity;
        if (!c.visible) {
            EXPECT_EQ(ui->opacity, 0.0f);
        }
        ui->stopTimer();
    }
}

TEST_F(Overlay, ShowingWhatIsFullyShownChangesNothing)
{
    ui->setVisible(true);
    jdesktopui_setfadetimes(ui, 300, 300);
    jdesktopui_setvisible(ui, 1);
    EXPECT_FALSE(ui->isTimerRunning());
    EXPECT_EQ(ui->opacity, 1.0f);
}

TEST_F(Overlay, TheTimerStepsTheOpacityAndHidesAtZero)
{
    jdesktopui_setfadetimes(ui, 300, 200);
    jdesktopui_setvisible(ui, 1);
    // Half of the 300 ms fade is left, so the next step gives an opacity of about 0.5.
    ui->endTime = juce::Time::getMillisecondCounter() + 150;
    ui->timerCallback();
    EXPECT_NEAR(ui->opacity, 0.5, 0.02);
    paint();
    ASSERT_FALSE(painted.empty());
    EXPECT_NEAR(painted.back(), 0.5, 0.02) << "the owner paints at the fade's opacity";

    jdesktopui_setvisible(ui, 0);
    // Fading out takes its full 200 ms although the overlay is only half shown, unlike fading in.
    EXPECT_NEAR(remaining(), 200, 5);
    // An end time already past makes the next callback the last step of the fade.
    ui->endTime = juce::Time::getMillisecondCounter() - 1;
    ui->timerCallback();
    EXPECT_EQ(ui->opacity, 0.0f);
    EXPECT_FALSE(ui->isVisible());
    EXPECT_FALSE(ui->isTimerRunning());
}

TEST_F(Overlay, AFadeOutOfZeroHidesAtOnce)
{
    jdesktopui_setvisible(ui, 1);
    EXPECT_TRUE(ui->isVisible());
    jdesktopui_setvisible(ui, 0);
    EXPECT_FALSE(ui->isVisible());
    EXPECT_FALSE(ui->isTimerRunning());
}

TEST_F(Overlay, AFreedOwnerIsNoLongerCalled)
{
    object_free(owner);
    owner = nullptr;
    paint();
    EXPECT_TRUE(painted.empty());
}

}  // namespace
}  // namespace vorl::test
