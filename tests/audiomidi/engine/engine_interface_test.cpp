// What the audio objects tell the engine's global object: notices by name and typed values reach
// whatever is bound to "dsp" (the engine double, then the stand-in engine, which records them), in
// order and from any thread; with nothing bound they go nowhere.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "audiomidi/engine/engine_interface.h"
#include "audiomidi/standins/audio_standins.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/audiomidi/engine_double.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using audiomidi::engine_notify;
using audiomidi::engine_tell;

class EngineInterface : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        qnew_init();
    }
};

void tell_all()
{
    engine_notify(gensym("notifyabouttostart"));
    engine_tell(gensym("sr"), 48000);
    engine_tell(gensym("iovs"), 256);
    engine_notify(gensym("notifystopped"));
}

TEST_F(EngineInterface, NoticesAndValuesReachTheBoundEngineInOrderFromAnyThread)
{
    const std::vector<std::string> told{"notifyabouttostart", "sr 48000", "iovs 256", "notifystopped"};
    {
        EngineDouble engine;
        EXPECT_EQ(audiomidi::engine_global(), engine.global());
        std::thread device(tell_all);
        device.join();
        EXPECT_EQ(engine.notices(), told);
    }

    audiostandins_initclass();
    object *standin = audiomidi::engine_global();
    ASSERT_NE(standin, nullptr) << "the stand-in engine is bound again after the double";
    audiomidi::standin_clear(standin);
    tell_all();
    EXPECT_EQ(audiomidi::standin_messages(standin), told);

    symbol *dsp = gensym("dsp");
    dsp->thing = nullptr;
    tell_all();  // nothing to reach, nothing happens
    dsp->thing = standin;
}

}  // namespace
}  // namespace vorl::test
