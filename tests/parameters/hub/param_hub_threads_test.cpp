// The hub under a host's threads: four threads set automation values while a fifth ticks every
// millisecond and the main thread gathers and swaps; each parameter ends at the last value set for its
// index (the thread checker and the address checker watch for races and freed slots). A busy parameter
// is never ticked. Two host threads read names, values and texts by host index while the main thread
// gathers and swaps: every valid index names its parameter throughout.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../support/hub_fixture.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::HubFixture;

// Fixture with eight parameters whose boxes are x0 to x7 and whose long names are p0 to p7, so a
// host index i can be checked against both. kHosts divides kParameters, giving each setting thread
// two indices.
class HubThreads : public HubFixture {
protected:
    static constexpr int kParameters = 8;
    static constexpr int kHosts = 4;

    void SetUp() override
    {
        HubFixture::SetUp();
        // The maximum is raised to 100000 because the tests set values up to 1500 * 10 + 7 =
        // 15007.
        std::string boxes;
        for (int i = 0; i < kParameters; ++i)
            boxes += (i ? "," : "") + param_box(("x" + std::to_string(i)).c_str(), ("p" + std::to_string(i)).c_str(),
                                                R"(,"parameter_mmax":100000.0,"parameter_speedlim":0.0)");
        p = patcher_of(boxes);
        ASSERT_NE(p, nullptr);
        hub = hub_of(p);
        // One gather before any thread starts, so the host indices are in place when the tests
        // first use them.
        param_hub_gatherandswap(hub);
        scheduler *clock = scheduler_fromobject(&record(p, "x0")->ob);
        scheduler_is_run_by_pluginterface(clock);
        // The clock is set by hand to 1000, the same number the tests pass along with their
        // values.
        scheduler_settime(clock, 1000);
    }

    object *p = nullptr;
    _param_hub *hub = nullptr;
};

TEST_F(HubThreads, HostThreadsTickerAndMainThreadLeaveEachParameterAtItsLastValue)
{
    constexpr int kSets = 1500;
    // Counts the setting threads still at work; the ticker and the main loop both run until it
    // reaches 0.
    std::atomic<int> hosts_running{kHosts};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kHosts; ++t)
        hosts.emplace_back([this, t, &hosts_running] {
            // Thread t sets only indices t and t + 4, so each parameter has a single writer and
            // its last value is certain. The index is part of the value: parameter 5 ends at
            // 15005, and a mix-up between parameters would show.
            for (int n = 1; n <= kSets; ++n)
                for (int index = t; index < kParameters; index += kHosts)
                    param_hub_set_automation_value_imp(hub, index, 1, n * 10 + index, 1000, 0, 0);
            hosts_running.fetch_sub(1);
        });
    std::thread ticker([this, &hosts_running] {
        while (hosts_running.load() > 0) {
            param_hub_tick(hub);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (hosts_running.load() > 0) {
        param_hub_gatherandswap(hub);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::thread &h : hosts)
        h.join();
    ticker.join();
    // A value set after the ticker's last round may still be waiting, so one more tick runs once
    // all threads have been joined.
    param_hub_tick(hub);
    for (int index = 0; index < kParameters; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(param_hub_active_at(hub, index), record(p, ("x" + std::to_string(index)).c_str()));
        EXPECT_DOUBLE_EQ(held(p, ("x" + std::to_string(index)).c_str()), kSets * 10 + index);
    }
}

TEST_F(HubThreads, HostGettersOnTwoThreadsReadWhileTheMainThreadGathersAndSwaps)
{
    constexpr int kReads = 3000;
    std::atomic<int> readers_running{2};
    // The readers count failures here, and the main thread checks the total once after joining
    // them.
    std::atomic<long> bad{0};
    const auto reader = [&](bool with_texts) {
        for (int n = 0; n < kReads; ++n) {
            // The index cycles through 0 to 8, so 8 regularly tests the refusal.
            const long index = n % (kParameters + 1);  // the last is never valid
            int64_t count = 0;
            object_method(hub, gensym("getparamcount"), &count);
            const char *name = nullptr;
            double value = -1;
            const long named = reinterpret_cast<long>(
                object_method(hub, gensym("getparamname"), reinterpret_cast<void *>(index), &name));
            object_method(hub, gensym("getparamcurrentvalue"), reinterpret_cast<void *>(index), &value);
            const bool valid = index < kParameters;
            // The name getter must answer 0 exactly for valid indices. The name is looked at only
            // then, and tested for null before a string is built from it.
            if (count != kParameters || (named == 0) != valid ||
                (valid && (!name || std::string(name) != "p" + std::to_string(index))))
                bad.fetch_add(1);
            if (with_texts) {
                const char *text = nullptr;
                object_method(hub, gensym("getparamvaluestring"), reinterpret_cast<void *>(index), &text);
                // A text is required even for the invalid index 8.
                if (!text)
                    bad.fetch_add(1);
            }
        }
        readers_running.fetch_sub(1);
    };
    std::thread first(reader, true);
    std::thread second(reader, false);
    // Swaps run back to back without a pause, to overlap the reads as often as possible.
    while (readers_running.load() > 0)
        param_hub_gatherandswap(hub);
    first.join();
    second.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST_F(HubThreads, NothingTicksWhileTheParameterIsBusy)
{
    _param_object *r = record(p, "x2");
    // Raising the counter by hand holds the parameter busy, so neither the set of 55 nor the tick
    // may reach it.
    r->busy.fetch_add(1);
    param_hub_set_automation_value_imp(hub, 2, 1, 55, 1000, 0, 0);
    param_hub_tick(hub);
    EXPECT_DOUBLE_EQ(held(p, "x2"), 0);
    r->busy.fetch_sub(1);
    // With the counter back down, 56 arrives without an explicit tick.
    param_hub_set_automation_value_imp(hub, 2, 1, 56, 1000, 0, 0);
    EXPECT_DOUBLE_EQ(held(p, "x2"), 56);
}

}  // namespace
