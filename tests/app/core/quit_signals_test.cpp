// The quit signals read from their descriptor: a signal that waits when the reader is asked is taken at
// once, each signal once, and nothing is reported when none waits.
#include <gtest/gtest.h>

#include <signal.h>

#include <juce_events/juce_events.h>

#include <vector>

#include "app/core/quit_signals.h"

namespace {

using vorl::app::QuitSignalReader;

// The test thread's own mask holds the three signals, so that raising one leaves it waiting for the
// reader; what a failed case left waiting is taken away before the mask it had is back.
class QuitSignals : public ::testing::Test {
protected:
    void SetUp() override
    {
        sigemptyset(&quit_);
        for (int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&quit_, signal);
        pthread_sigmask(SIG_BLOCK, &quit_, &before_);
    }
    void TearDown() override
    {
        const timespec now{};
        while (sigtimedwait(&quit_, nullptr, &now) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }

    juce::ScopedJuceInitialiser_GUI gui_;
    sigset_t quit_{};
    sigset_t before_{};
    std::vector<int> received_;
};

struct PendingCase {
    const char *name;
    std::vector<int> raised;
};

void PrintTo(const PendingCase &c, std::ostream *out) { *out << c.name; }

class QuitSignalsPending : public QuitSignals, public ::testing::WithParamInterface<PendingCase> {};

// No pass of the event loop runs: the waiting signals are taken by the call alone, in the order the
// system hands them over (lowest number first).
TEST_P(QuitSignalsPending, WaitingSignalsAreTakenWithoutTheEventLoop)
{
    QuitSignalReader reader([this](int signal) { received_.push_back(signal); });
    for (int signal : GetParam().raised)
        raise(signal);
    reader.readPending();
    EXPECT_EQ(received_, GetParam().raised);
    reader.readPending();
    EXPECT_EQ(received_, GetParam().raised) << "a signal is taken once";
}

INSTANTIATE_TEST_SUITE_P(QuitSignals, QuitSignalsPending,
                         ::testing::Values(PendingCase{"none", {}}, PendingCase{"interrupt", {SIGINT}},
                                           PendingCase{"hangup_and_terminate", {SIGHUP, SIGTERM}}),
                         [](const auto &test) { return std::string(test.param.name); });

// The same signal raised twice before it is read waits as one.
TEST_F(QuitSignals, ASignalRaisedTwiceBeforeReadingIsTakenOnce)
{
    QuitSignalReader reader([this](int signal) { received_.push_back(signal); });
    raise(SIGTERM);
    raise(SIGTERM);
    reader.readPending();
    EXPECT_EQ(received_, std::vector<int>{SIGTERM});
}

}  // namespace
