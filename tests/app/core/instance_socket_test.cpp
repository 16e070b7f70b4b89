// The per-user socket of the editor: a second launch's command line reaches the running instance
// whole, in order, with empty and non-ASCII arguments; a frame above 64 KiB, a frame whose lengths do
// not add up and a peer of another user are refused, and the sender is told so; peers that send slowly
// or not at all are cut off at their deadline and never keep a launch waiting.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <juce_events/juce_events.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>
#include <string>
#include <vector>

#include "app/core/instance_socket.h"

namespace {

using vorl::app::InstanceListener;

using Clock = std::chrono::steady_clock;

class InstanceSocket : public ::testing::Test {
protected:
    // A connection to the listener that sends nothing (yet); -1 when none could be made.
    int connected() const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return fd;
        if (fd >= 0)
            close(fd);
        return -1;
    }
    // Whether the listener has hung up on the connection within the time.
    static bool hung_up_within(int fd, std::chrono::milliseconds time)
    {
        pollfd watched{fd, POLLIN, 0};
        char byte = 0;
        return poll(&watched, 1, static_cast<int>(time.count())) == 1 && read(fd, &byte, 1) == 0;
    }

    // Sends from another thread while the main thread serves its loop, where the listener hands over
    // what it took (queued before the launch is told, so served by one more turn of the loop).
    bool send(const std::vector<std::string> &arguments)
    {
        auto sent = std::async(std::launch::async, [this, arguments] {
            return vorl::app::send_to_running_instance(path_, arguments);
        });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
        return sent.get();
    }

    // Socket paths are short (108 bytes): the folder is a fresh one under /tmp.
    static std::string fresh_folder()
    {
        char pattern[] = "/tmp/vorl-socket-XXXXXX";
        return mkdtemp(pattern) ? pattern : "";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    juce::ScopedJuceInitialiser_GUI gui_;
    std::string folder_ = fresh_folder();
    std::string path_ = folder_ + "/vorl-editor.socket";
    std::vector<std::vector<std::string>> received_;
    InstanceListener::Arguments record_ = [this](const std::vector<std::string> &arguments) {
        received_.push_back(arguments);
    };
};

TEST_F(InstanceSocket, ASecondLaunchsArgumentsReachTheRunningInstanceWhole)
{
    InstanceListener listener(path_, record_);
    ASSERT_TRUE(listener.listening());
    struct stat info {};
    ASSERT_EQ(stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::vector<std::vector<std::string>> launches = {
        {"/home/me/b.vorlpat"}, {}, {"--log", "", "q38vorl://open/foo/bar", "caf\xc3\xa9 d.vorlpat"}};
    for (const auto &arguments : launches)
        EXPECT_TRUE(send(arguments));
    EXPECT_EQ(received_, launches);
}

TEST_F(InstanceSocket, NoInstanceListeningTakesNothing)
{
    EXPECT_FALSE(send({"a.vorlpat"}));
    EXPECT_FALSE(vorl::app::send_to_running_instance("", {"a.vorlpat"}));
}

TEST_F(InstanceSocket, AFrameAbove64KiBIsRefused)
{
    InstanceListener listener(path_, record_);
    const std::string at_limit(vorl::app::kInstanceFrameLimit - sizeof(uint32_t), 'a');
    EXPECT_TRUE(send({at_limit}));
    EXPECT_FALSE(send({at_limit + "b"}));
    // Far more than the socket holds: the listener hangs up while the launch is still writing, which
    // must be a refusal, not a SIGPIPE that ends the launch.
    EXPECT_FALSE(send({std::string(size_t{8} << 20, 'a')}));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(received_[0][0].size(), at_limit.size());
}

TEST_F(InstanceSocket, AFrameWhoseLengthsDoNotAddUpIsRefused)
{
    InstanceListener listener(path_, record_);
    auto sent = std::async(std::launch::async, [this] {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        if (connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            return -1;
        const uint32_t frame[] = {8, 100, 0};  // one argument of 100 bytes in a body of 8
        write(fd, frame, sizeof frame);
        shutdown(fd, SHUT_WR);
        char answer = 0;
        const ssize_t n = read(fd, &answer, 1);
        close(fd);
        return static_cast<int>(n);
    });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    EXPECT_EQ(sent.get(), 0) << "the connection is closed without an answer";
    EXPECT_TRUE(received_.empty());
}

// A peer that sends a byte every 0.9 s, which a limit on each read would let go on for ever, is cut off
// at its deadline for the whole frame, and neither it nor twenty silent peers delay a launch that comes
// meanwhile.
TEST_F(InstanceSocket, SlowAndSilentPeersAreCutOffAndDelayNoLaunch)
{
    InstanceListener listener(path_, record_);
    const int slow = connected();
    ASSERT_GE(slow, 0);
    auto cut_off = std::async(std::launch::async, [slow] {
        const auto start = Clock::now();
        const uint32_t frame[] = {4, 0};
        const auto *bytes = reinterpret_cast<const char *>(frame);
        for (size_t sent = 0; sent < sizeof frame; ++sent) {
            if (::send(slow, bytes + sent, 1, MSG_NOSIGNAL) != 1 ||
                hung_up_within(slow, std::chrono::milliseconds(900)))
                return Clock::now() - start;
        }
        return Clock::duration::max();
    });
    std::vector<int> silent;
    for (int i = 0; i < 20; ++i)
        silent.push_back(connected());
    const auto launch = Clock::now();
    EXPECT_TRUE(send({"a.vorlpat"}));
    EXPECT_LT(Clock::now() - launch, std::chrono::seconds(1)) << "the launch waited for the other peers";
    EXPECT_EQ(received_, (std::vector<std::vector<std::string>>{{"a.vorlpat"}}));
    while (cut_off.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    const auto slow_for = cut_off.get();
    EXPECT_GE(slow_for, vorl::app::kInstancePeerDeadline - std::chrono::milliseconds(100));
    EXPECT_LT(slow_for, vorl::app::kInstancePeerDeadline + std::chrono::seconds(1));
    for (int fd : silent) {
        EXPECT_TRUE(hung_up_within(fd, std::chrono::seconds(1))) << "a silent peer outlived its deadline";
        close(fd);
    }
    close(slow);
    EXPECT_EQ(received_.size(), 1u);
}

// Beyond the number of peers that may wait at once, each new one takes the place of the one that has
// waited longest: a flood of connections that send nothing still lets a launch through.
TEST_F(InstanceSocket, ANewPeerBeyondTheCapTakesThePlaceOfTheOldest)
{
    InstanceListener listener(path_, record_);
    const size_t extra = 6;
    std::vector<int> silent;
    for (size_t i = 0; i < vorl::app::kInstancePeersWaiting + extra; ++i) {
        silent.push_back(connected());
        ASSERT_GE(silent.back(), 0);
        // One at a time, so that they are taken in the order they came.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(send({"b.vorlpat"}));
    EXPECT_EQ(received_, (std::vector<std::vector<std::string>>{{"b.vorlpat"}}));
    for (size_t i = 0; i < extra + 1; ++i)
        EXPECT_TRUE(hung_up_within(silent[i], std::chrono::milliseconds(0))) << "peer " << i << " still waits";
    for (int fd : silent)
        close(fd);
}

TEST_F(InstanceSocket, APeerOfAnotherUserIsRefused)
{
    InstanceListener listener(path_, record_, [](int) { return getuid() + 1; });
    EXPECT_FALSE(send({"a.vorlpat"}));
    EXPECT_TRUE(received_.empty());
}

}  // namespace
