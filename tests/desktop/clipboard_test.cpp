// The clipboard through the display server: text put and read back in UTF-8, the length without a
// handle, only the bytes asked for put, the change number growing with each put and when another
// client (xclip) takes the clipboard, and text passing both ways between us and that client.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "desktop_environment.h"
#include "support/platform/child_process.h"
#include "support/platform/scratch_folder.h"
#include "vorl/sysmem.h"
#include "vorl/systemclip.h"

namespace {

struct Handle {
    Handle() : h(sysmem_newhandle(0)) {}
    ~Handle() { sysmem_freehandle(h); }
    char **h;
};

TEST(Clipboard, EmptyGivesLengthZeroAndAnEmptyText)
{
    ASSERT_EQ(systemclip_puttext(nullptr, 0), 0);
    Handle text;
    long length = -7;
    EXPECT_EQ(systemclip_gettext(&length, text.h), 0);
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(*text.h, "");
}

TEST(Clipboard, TextRoundTripsAndOnlyTheGivenLengthIsPut)
{
    struct Case {
        const char *bytes;
        long length;
        const char *read;
    } cases[] = {{"hello", 5, "hello"},
                 {"hello world", 5, "hello"},
                 {"gr\xC3\xBC\xC3\x9F" "e", 7, "gr\xC3\xBC\xC3\x9F" "e"},
                 {"ignored", 0, ""}};
    for (const Case &c : cases) {
        ASSERT_EQ(systemclip_puttext(c.bytes, c.length), 0);
        Handle text;
        long length = -1;
        EXPECT_EQ(systemclip_gettext(&length, text.h), 0);
        EXPECT_EQ(length, static_cast<long>(std::strlen(c.read))) << c.bytes;
        EXPECT_STREQ(*text.h, c.read);
        EXPECT_EQ(sysmem_handlesize(text.h), length + 1);
    }
}

TEST(Clipboard, WithoutAHandleTheLengthIsGivenAndTheAnswerIsMinusOne)
{
    ASSERT_EQ(systemclip_puttext_open("copied", 6), 0);
    long length = 0;
    EXPECT_EQ(systemclip_gettext(&length, nullptr), -1);
    EXPECT_EQ(length, 6);
    EXPECT_EQ(systemclip_gettext(nullptr, nullptr), -1);
}

TEST(Clipboard, TheChangeNumberGrowsWithEachPut)
{
    const long before = systemclip_changenumber();
    systemclip_puttext("a", 1);
    const long after_one = systemclip_changenumber();
    EXPECT_GT(after_one, before);
    systemclip_puttext_open("b", 1);
    EXPECT_GT(systemclip_changenumber(), after_one);
    EXPECT_EQ(systemclip_privatechangenumber(), systemclip_changenumber());
    long length = 0;
    systemclip_gettext(&length, nullptr);  // reading changes nothing
    EXPECT_EQ(systemclip_privatechangenumber(), systemclip_changenumber());
}

TEST(Clipboard, NoImagesAndNoClearing)
{
    systemclip_puttext("kept", 4);
    t_jsurface *surface = nullptr;
    EXPECT_EQ(systemclip_getimage(nullptr), -1);
    EXPECT_EQ(systemclip_getimage(&surface), -1);
    EXPECT_EQ(surface, nullptr);
    const long number = systemclip_changenumber();
    EXPECT_EQ(systemclip_clear(), -1);
    EXPECT_EQ(systemclip_changenumber(), number);
    long length = 0;
    systemclip_gettext(&length, nullptr);
    EXPECT_EQ(length, 4);
}

}  // namespace

namespace {

// xclip run with the arguments on a thread of its own, while the test's thread keeps the toolkit's
// message loop turning so that our side of the clipboard can answer it, until xclip ends (within a
// tool's patience): what it wrote.
std::string run_xclip(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"xclip", "-selection", "clipboard"});
    auto done = std::async(std::launch::async, [&arguments] {
        const vorl::test::ProgramRun xclip = vorl::test::run_program(arguments);
        EXPECT_TRUE(xclip.succeeded()) << "xclip ended with status " << xclip.status;
        return xclip.output;
    });
    while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    return done.get();
}

TEST(Clipboard, AnotherClientsTextRaisesTheChangeNumberAndIsRead)
{
    const vorl::test::ScratchFolder folder("clipboard");
    const std::string input = folder.write("input.txt", "from another client");
    ASSERT_EQ(systemclip_puttext("ours", 4), 0);
    const long before = systemclip_changenumber();
    run_xclip({"-i", input});
    EXPECT_TRUE(vorl::test::pump_until([&] { return systemclip_changenumber() > before; }));
    Handle text;
    long length = 0;
    ASSERT_EQ(systemclip_gettext(&length, text.h), 0);
    EXPECT_STREQ(*text.h, "from another client");
}

TEST(Clipboard, AnotherClientReadsWhatWePut)
{
    ASSERT_EQ(systemclip_puttext("read me elsewhere", 17), 0);
    EXPECT_EQ(run_xclip({"-o"}), "read me elsewhere");
}

}  // namespace
