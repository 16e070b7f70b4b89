// The alerts everything else uses, shown on the display server: a worker's alert reaching the main
// thread once (its text not formatted again), the buttons of the asking alerts and the one-shot flags
// of wind_advise, and the legacy cursor calls.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "desktop/advise.h"
#include "desktop/legacy_cursor.h"
#include "desktop_environment.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/core_double.h"
#include "vorl/jmouse.h"
#include "vorl/sched.h"

namespace vorl::test {
namespace {

class Advise : public testing::Test {
protected:
    void SetUp() override { objects_up(); }
};

// Answers the next alert with its first button, noting its message and which of its buttons are enabled.
struct SeenAlert {
    std::string message;
    juce::StringArray buttons;
    std::vector<bool> enabled;
};
void answer_first(SeenAlert &seen)
{
    when_modal_is<juce::AlertWindow>([&seen](juce::AlertWindow &alert) {
        seen.message = alert.getName().toStdString();  // the alert's title is its message
        seen.buttons = button_texts(alert);
        for (juce::Component *child : alert.getChildren())
            if (auto *button = dynamic_cast<juce::TextButton *>(child))
                seen.enabled.push_back(button->isEnabled());
        alert.exitModalState(1000);
    });
}

// Whether an alert comes up while the main queue runs: any that does is dismissed.
bool alert_comes_from_queue()
{
    bool checked = false, came = false;
    juce::Timer::callAfterDelay(300, [&] {
        if (juce::Component::getCurrentlyModalComponent()) {
            came = true;
            juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        }
        checked = true;
    });
    sched_dequeue();
    pump_until([&] { return checked; });
    return came;
}

TEST_F(Advise, AWorkersAlertShowsOnTheMainThreadAsItWasFormatted)
{
    std::thread([] { ouchstring("%s", "50%"); }).join();
    SeenAlert seen;
    answer_first(seen);
    sched_dequeue();
    EXPECT_EQ(seen.message, "50%");
    EXPECT_EQ(seen.buttons, juce::StringArray("OK"));
}

TEST_F(Advise, OfTwoQuickWorkerAlertsOnlyTheFirstShows)
{
    std::thread([] {
        ouchstring("first");
        ouchstring("second");
    }).join();
    SeenAlert seen;
    answer_first(seen);
    sched_dequeue();
    EXPECT_EQ(seen.message, "first");
    EXPECT_FALSE(alert_comes_from_queue());
    // Once answered, the next worker's alert is shown again.
    std::thread([] { ouchstring("third"); }).join();
    SeenAlert next;
    answer_first(next);
    sched_dequeue();
    EXPECT_EQ(next.message, "third");
}

TEST_F(Advise, AskingAlertsOfferTheirButtons)
{
    struct Case {
        std::function<long()> show;
        juce::StringArray buttons;
        std::vector<bool> enabled;
    } cases[] = {
        {[] { return advise("Replace %d files?", 3); }, {"Yes", "No", "Cancel"}, {true, true, true}},
        {[] { return advise_explain("Go on?", "It takes long.", "Go", "Stop", nullptr); }, {"Go", "Stop"},
         {true, true}},
        {[] { return wind_advise(nullptr, "Save \"%s\"?", "a"); }, {"Save", "Cancel", "Don't Save"},
         {true, true, true}},
        {[] {
             wind_nosave();
             return wind_advise(nullptr, "Save?");
         },
         {"Save", "Cancel", "Don't Save"},
         {false, true, true}},
        {[] {
             wind_nocancel();
             return wind_advise(nullptr, "Save?");
         },
         {"Save", "Cancel", "Don't Save"},
         {true, false, true}},
        // The flags last for one alert only.
        {[] { return wind_advise(nullptr, "Save?"); }, {"Save", "Cancel", "Don't Save"}, {true, true, true}},
    };
    for (const Case &c : cases) {
        SeenAlert seen;
        answer_first(seen);
        EXPECT_EQ(c.show(), 1) << c.buttons.joinIntoString(",");
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(seen.enabled, c.enabled) << c.buttons.joinIntoString(",");
    }
    EXPECT_EQ(advise_explain(nullptr, "none", "OK", nullptr, nullptr), 0);
}

TEST_F(Advise, OnlyKnownCursorKindsSayTheyAreUnsupported)
{
    struct Case {
        short kind;
        const char *posted;  // null: nothing
    } cases[] = {{0, nullptr}, {1, "arrowcursor: not supported"}, {10, "diaggrowcursor: not supported"},
                 {11, nullptr}, {-1, nullptr}};
    for (const Case &c : cases) {
        core_double().clear();
        wind_setcursor(c.kind);
        const std::vector<PostedLine> lines = core_double().lines();
        if (!c.posted) {
            EXPECT_TRUE(lines.empty()) << c.kind;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.kind;
        EXPECT_EQ(lines[0].kind, 3);
        EXPECT_EQ(lines[0].text.rfind(c.posted, 0), 0u) << lines[0].text;
    }
}

TEST_F(Advise, MovecursorTakesSignedHalvesAsXAndY)
{
    struct Case {
        long packed;
        int x, y;
    } cases[] = {{0xFFFF0010, -1, 16}, {0x00200010, 32, 16}, {0x7FFF8000, 32767, -32768}, {0, 0, 0}};
    for (const Case &c : cases) {
        const vorl::desktop::PackedPoint p = vorl::desktop::unpack_point(c.packed);
        EXPECT_EQ(p.x, c.x) << std::hex << c.packed;
        EXPECT_EQ(p.y, c.y) << std::hex << c.packed;
    }
    movecursor(0x00400030);
    int x = 0, y = 0;
    jmouse_getposition_global(&x, &y);
    EXPECT_EQ(x, 64);
    EXPECT_EQ(y, 48);
}

}  // namespace
}  // namespace vorl::test
