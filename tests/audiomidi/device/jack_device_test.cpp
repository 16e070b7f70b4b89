// The audio device object over the toolkit's JACK type against a real JACK server (the dummy driver, no
// sound card): the type lists the server's devices; started at the server's 48 kHz and 256 frames the
// engine hears "notifyabouttostart" once and gets at least 180 callbacks a second, with every channel;
// "stop" tells "notifystopped"; a worker that joins the device's audio threads runs first-in first-out
// where the system permits it, and one without the right to it stays as it was, said once in the log
// however many join, with a token all the same; leaving gives each back its scheduling.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audiomidi/device/jaudiowrapper.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/audiomidi/engine_double.h"
#include "support/logging/log_capture.h"
#include "support/platform/jack_server.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

constexpr const char *kRefusedLine =
    "jaudiowrapper_audiothreadjoin: real-time scheduling is not permitted, audio threads run at normal priority";

std::vector<std::string> jack_device_names(object *x, long direction)
{
    symbol **names = nullptr;
    long count = 0;
    EngineDouble::call(x, "getdevicenames", direction, &names, &count);
    std::vector<std::string> texts;
    for (long i = 0; i < count; ++i)
        texts.emplace_back(names[i]->name);
    sysmem_freeptr(names);
    return texts;
}

class JackDevice : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.unavailable().empty()) << server.unavailable();
        obex_init();
        qnew_init();
        jaudiowrapper_initclass();
        device = engine.make("jaudiowrapper", engine.global(), gensym("JACK"));
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override
    {
        if (device)
            object_free(device);
    }

    JackServer server;
    EngineDouble engine;
    object *device = nullptr;
};

TEST_F(JackDevice, TheServerRunsTheEngineAtItsRateAndSizeUntilStopped)
{
    const std::vector<std::string> outputs = jack_device_names(device, 1);
    ASSERT_NE(std::find(outputs.begin(), outputs.end(), "system"), outputs.end()) << outputs.size();
    EXPECT_EQ(outputs.front(), "None");
    EngineDouble::call(device, "createdevice", gensym("system"), gensym("system"));
    EngineDouble::call(device, "setiocallback", EngineDouble::iocallback());
    EngineDouble::call(device, "setsamplerate", static_cast<long>(JackServer::sample_rate));
    EngineDouble::call(device, "setvectorsize", static_cast<long>(JackServer::period));
    EngineDouble::call(device, "start");
    EXPECT_EQ(engine.notices(), std::vector<std::string>{"notifyabouttostart"});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long before = engine.callbacks;
    const auto from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    EXPECT_GE((engine.callbacks - before) / seconds, 180.0);
    EXPECT_EQ(engine.last_frames, JackServer::period);
    EXPECT_EQ(engine.last_outputs, 2) << "the dummy driver's two playback ports";
    EXPECT_EQ(engine.last_inputs, 2) << "and its two capture ports";

    EngineDouble::call(device, "stop");
    EXPECT_EQ(engine.notices(), (std::vector<std::string>{"notifyabouttostart", "notifystopped"}));
    const long stopped = engine.callbacks;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(engine.callbacks, stopped);
}

// Takes from the calling thread the right to real-time scheduling: its effective CAP_SYS_NICE (root's
// way around the limit) and, for the process while it lives, a soft RLIMIT_RTPRIO of 0.
class WithoutRealtimeRight {
public:
    WithoutRealtimeRight()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        syscall(SYS_capget, &header, data);
        data[0].effective &= ~(1u << CAP_SYS_NICE);
        syscall(SYS_capset, &header, data);
        getrlimit(RLIMIT_RTPRIO, &kept_);
        rlimit none = kept_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_RTPRIO, &none);
    }
    ~WithoutRealtimeRight() { setrlimit(RLIMIT_RTPRIO, &kept_); }

private:
    rlimit kept_{};
};

TEST_F(JackDevice, AJoinedWorkerRunsInRealTimeWherePermittedElseAsBeforeAndGetsATokenEitherWay)
{
    LogCapture log;
    const auto refusals = [&] {
        const std::vector<std::string> lines = log.texts();
        return std::count(lines.begin(), lines.end(), kRefusedLine);
    };
    // Two workers as the system permits, then two without the right: said once, however many join.
    for (const bool refused : {false, false, true, true}) {
        std::thread([&] {
            std::optional<WithoutRealtimeRight> without;
            if (refused)
                without.emplace();
            int before = -1, joined = -1, after = -1;
            sched_param param{};
            pthread_getschedparam(pthread_self(), &before, &param);
            void *token = reinterpret_cast<void *>(EngineDouble::call(device, "audiothreadjoin"));
            EXPECT_NE(token, nullptr) << refused;
            pthread_getschedparam(pthread_self(), &joined, &param);
            if (joined == SCHED_FIFO) {
                EXPECT_FALSE(refused);
                EXPECT_EQ(refusals(), 0);
            } else {
                EXPECT_EQ(joined, before) << refused;
                EXPECT_EQ(refusals(), 1) << refused;
            }
            EngineDouble::call(device, "audiothreadleave", token);
            pthread_getschedparam(pthread_self(), &after, &param);
            EXPECT_EQ(after, before) << refused;
        }).join();
    }
    EXPECT_EQ(refusals(), 1) << "the refused workers were said";
}

}  // namespace
}  // namespace vorl::test
