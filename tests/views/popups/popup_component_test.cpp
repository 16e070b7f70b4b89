// Popups from any thread: a popup points at the object's box in its patcher's first view and shows
// nothing without one, a worker's stream of texts reaches the main thread coalesced (at most one update
// in each pass of the main loop, the last text shown), and a messenger freed on a worker goes on the
// main thread, with its popup, without showing what was still due.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "support/graphics/display_environment.h"
#include "views/popups/popup_component.h"
#include "views/support/canvas_fixture.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {
namespace {

using views::Popper;

// The main loop's passes here start the toolkit's timer thread, and the canvas fixture never shuts the
// toolkit down: the thread is stopped, with the toolkit's other singletons, before the display goes and
// the program ends, for it would otherwise still take its lock while the program's statics are destroyed.
class TimerThreadStopped final : public testing::Environment {
public:
    void TearDown() override { juce::DeletedAtShutdown::deleteAll(); }
};

[[maybe_unused]] testing::Environment *const s_timerThreadStopped = testing::AddGlobalTestEnvironment(new TimerThreadStopped);

void pump() { juce::MessageManager::getInstance()->runDispatchLoopUntil(5); }

class Popup : public Canvas {
protected:
    object *target() const { return jbox_get_object(reinterpret_cast<t_jbox *>(box(0))); }
};

TEST_F(Popup, PointsAtTheBoxInTheFirstView)
{
    open({{20, 20, 60, 22}}, 300, 200);
    auto *p = static_cast<Popper *>(popup_new());
    popup_show(p, target(), "1 2 3");
    EXPECT_EQ(p->getPopup(), nullptr) << "the update waits for the main loop";
    pump();
    ASSERT_NE(p->getPopup(), nullptr);
    EXPECT_EQ(p->getPopup()->getText(), "1 2 3");
    EXPECT_EQ(p->getPopup()->getBoxView(), pc->boxComponentFromBox(box(0)));
    popup_free(p);
    popup_free(nullptr);
    popup_show(nullptr, target(), "nothing");
}

TEST_F(Popup, AnObjectWithoutAViewShowsNothing)
{
    struct Case {
        const char *what;
        bool patcherViewGoes;
    };
    for (const Case c : {Case{"the patcher has no view", true}, Case{"the box has no view in the first view", false}}) {
        open({{20, 20, 60, 22}}, 300, 200);
        object *shown = target();
        if (c.patcherViewGoes)
            object_free(std::exchange(view, nullptr));
        else
            pc->boxnotify_free(box(0));
        auto *p = static_cast<Popper *>(popup_new());
        popup_show(p, shown, "1 2 3");
        pump();
        EXPECT_EQ(p->getUpdateCount(), 1) << c.what;
        EXPECT_TRUE(!p->getPopup() || !p->getPopup()->isVisible()) << c.what;
        popup_free(p);
        TearDown();
        SetUp();
    }
}

// Counts the passes of the main loop: a message that posts itself again each time it runs marks the end
// of one pass over the queue and the start of the next, and notes the most updates the messenger ran
// between two marks. It stops once the worker is done (the toolkit's queue is drained while it has
// messages, so a mark that went on for ever would keep the loop from returning).
class PassCounter {
public:
    PassCounter(const Popper &watched, const std::atomic<bool> &workerDone) : popper(watched), done(workerDone) {}
    void start() { post(); }
    int mostUpdatesInAPass() const { return most; }
    int passes() const { return count; }

private:
    void post()
    {
        juce::MessageManager::callAsync([this] {
            ++count;
            most = std::max(most, popper.getUpdateCount() - lastUpdates);
            lastUpdates = popper.getUpdateCount();
            if (!done)
                post();
        });
    }

    const Popper &popper;
    const std::atomic<bool> &done;
    int count = 0, most = 0, lastUpdates = 0;
};

TEST_F(Popup, AWorkersTextsComeAtMostOneUpdateAPassShowingTheLast)
{
    open({{20, 20, 60, 22}}, 300, 200);
    auto *p = static_cast<Popper *>(popup_new());
    constexpr int kTexts = 100000;
    std::atomic<bool> done{false};
    object *shown = target();
    PassCounter passes(*p, done);
    passes.start();
    std::thread worker([&] {
        for (int i = 0; i < kTexts; ++i)
            popup_show(p, shown, std::to_string(i).c_str());
        done = true;
    });
    while (!done)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    worker.join();
    pump();
    EXPECT_GE(p->getUpdateCount(), 1);
    EXPECT_GT(passes.passes(), 1);
    EXPECT_LE(passes.mostUpdatesInAPass(), 1) << passes.passes() << " passes, " << p->getUpdateCount() << " updates";
    ASSERT_NE(p->getPopup(), nullptr);
    EXPECT_EQ(p->getPopup()->getText(), juce::String(kTexts - 1));
    popup_free(p);
}

TEST_F(Popup, TextsGivenBeforeTheMainLoopRunsShowInOneUpdate)
{
    open({{20, 20, 60, 22}}, 300, 200);
    auto *p = static_cast<Popper *>(popup_new());
    object *shown = target();
    std::thread worker([&] {
        for (int i = 0; i < 100000; ++i)
            popup_show(p, shown, std::to_string(i).c_str());
    });
    worker.join();
    pump();
    EXPECT_EQ(p->getUpdateCount(), 1);
    ASSERT_NE(p->getPopup(), nullptr);
    EXPECT_EQ(p->getPopup()->getText(), "99999");
    popup_free(p);
}

// Short texts are kept apart from long ones: whichever came last shows, whole.
TEST_F(Popup, ShortAndLongTextsInTurnEachShowWhole)
{
    open({{20, 20, 60, 22}}, 300, 200);
    auto *p = static_cast<Popper *>(popup_new());
    const std::string texts[] = {"1 2 3", "fifteen chars!!", "sixteen chars!!!", std::string(300, 'x'), "",
                                 "short again", std::string(40, 'y'), "z"};
    for (const std::string &text : texts) {
        popup_show(p, target(), text.c_str());
        pump();
        ASSERT_NE(p->getPopup(), nullptr);
        EXPECT_EQ(p->getPopup()->getText(), juce::String(text)) << text.size() << " characters";
    }
    popup_free(p);
}

TEST_F(Popup, AWorkersShortAndLongTextsInTurnShowTheLast)
{
    for (const bool lastIsLong : {false, true}) {
        open({{20, 20, 60, 22}}, 300, 200);
        auto *p = static_cast<Popper *>(popup_new());
        object *shown = target();
        constexpr int kTexts = 20000;  // even: the last text is long when the even ones are
        const auto textOf = [lastIsLong](int i) {
            return (i % 2 == 0) == lastIsLong ? std::string(40, 'a') + std::to_string(i) : std::to_string(i);
        };
        std::atomic<bool> done{false};
        std::thread worker([&] {
            for (int i = 1; i <= kTexts; ++i)
                popup_show(p, shown, textOf(i).c_str());
            done = true;
        });
        while (!done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        worker.join();
        pump();
        ASSERT_NE(p->getPopup(), nullptr);
        EXPECT_EQ(p->getPopup()->getText(), juce::String(textOf(kTexts))) << "last is long: " << lastIsLong;
        popup_free(p);
        TearDown();
        SetUp();
    }
}

TEST_F(Popup, FreedOnAWorkerItGoesOnTheMainThreadShowingNothingMore)
{
    struct Case {
        const char *what;
        bool shownBefore;
    };
    for (const Case c : {Case{"no popup yet", false}, Case{"a popup showing", true}}) {
        open({{20, 20, 60, 22}}, 300, 200);
        auto *p = static_cast<Popper *>(popup_new());
        object *shown = target();
        juce::Component::SafePointer<views::PopupComponent> popup;
        if (c.shownBefore) {
            popup_show(p, shown, "early");
            pump();
            popup = p->getPopup();
            ASSERT_NE(popup.getComponent(), nullptr) << c.what;
        }
        std::thread worker([&] {
            popup_show(p, shown, "late");
            popup_free(p);
        });
        worker.join();
        if (c.shownBefore) {
            EXPECT_NE(popup.getComponent(), nullptr) << "nothing is deleted off the main thread";
        }
        pump();
        EXPECT_EQ(popup.getComponent(), nullptr) << c.what;
        // The messenger and any popup are gone: a bubble showing "late" would be a desktop component.
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto *bubble = dynamic_cast<views::PopupComponent *>(juce::Desktop::getInstance().getComponent(i))) {
                EXPECT_NE(bubble->getText(), "late") << c.what;
            }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace vorl::test
