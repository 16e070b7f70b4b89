// The per-user socket of the editor: a second launch's command line reaches the running instance
// whole, in order, with empty and non-ASCII arguments; a frame above 64 KiB, a frame whose lengths do
// not add up and a peer of another user are refused, and the sender is told so.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "app/core/instance_socket.h"

namespace {

using vorl::app::InstanceListener;

class InstanceSocket : public ::testing::Test {
protected:
    // Sends from another thread while the main thread serves the loop that the listener waits on.
    bool send(const std::vector<std::string> &arguments)
    {
        auto sent = std::async(std::launch::async, [this, arguments] {
            return vorl::app::send_to_running_instance(path_, arguments);
        });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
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

TEST_F(InstanceSocket, APeerOfAnotherUserIsRefused)
{
    InstanceListener listener(path_, record_, [](int) { return getuid() + 1; });
    EXPECT_FALSE(send({"a.vorlpat"}));
    EXPECT_TRUE(received_.empty());
}

}  // namespace
