// Popups from any thread: a popup points at the object's box in its patcher's first view and shows
// nothing without one, a worker's stream of texts reaches the main thread coalesced (one update waits
// at a time, so a handful of updates carry 10^5 texts) with the last text shown, and a messenger freed on a worker goes on the main thread
// without showing what was still due.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "support/graphics/own_display.h"
#include "views/popups/popup_component.h"
#include "views/support/canvas_fixture.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {
namespace {

using views::Popper;

[[maybe_unused]] testing::Environment *const s_environment = testing::AddGlobalTestEnvironment(new OwnDisplay);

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
    open({{20, 20, 60, 22}}, 300, 200);
    object *shown = target();
    object_free(std::exchange(view, nullptr));
    auto *p = static_cast<Popper *>(popup_new());
    popup_show(p, shown, "1 2 3");
    pump();
    EXPECT_EQ(p->getUpdateCount(), 1);
    EXPECT_EQ(p->getPopup(), nullptr);
    popup_free(p);
}

TEST_F(Popup, AWorkersTextsComeCoalescedIntoFewUpdatesShowingTheLast)
{
    open({{20, 20, 60, 22}}, 300, 200);
    auto *p = static_cast<Popper *>(popup_new());
    constexpr int kTexts = 100000;
    std::atomic<bool> done{false};
    object *shown = target();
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
    EXPECT_LT(p->getUpdateCount(), kTexts / 100);
    ASSERT_NE(p->getPopup(), nullptr);
    EXPECT_EQ(p->getPopup()->getText(), juce::String(kTexts - 1));
    popup_free(p);
}

TEST_F(Popup, FreedOnAWorkerItGoesOnTheMainThreadShowingNothingMore)
{
    open({{20, 20, 60, 22}}, 300, 200);
    auto *p = static_cast<Popper *>(popup_new());
    object *shown = target();
    std::thread worker([&] {
        popup_show(p, shown, "late");
        popup_free(p);
    });
    worker.join();
    pump();
    // The messenger and any popup are gone: a bubble showing "late" would be a desktop component.
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        if (auto *bubble = dynamic_cast<views::PopupComponent *>(juce::Desktop::getInstance().getComponent(i))) {
            EXPECT_NE(bubble->getText(), "late");
        }
}

}  // namespace
}  // namespace vorl::test
