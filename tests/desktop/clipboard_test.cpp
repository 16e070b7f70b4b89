// The clipboard through the display server: text put and read back in UTF-8, the length without a
// handle, only the bytes asked for put, the change number growing with each put and when another
// client (xclip) takes the clipboard, and text passing both ways between us and that client.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>

#include "desktop_environment.h"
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

// A command run with the text on its input (put) or its output read (get), on a thread of its own,
// while the test's thread keeps the toolkit's message loop turning so that our side of the clipboard
// can answer the other client.
std::string run_xclip(const char *mode, const std::string &input)
{
    auto done = std::async(std::launch::async, [mode, input] {
        const std::string command = std::string("xclip -selection clipboard ") + mode;
        std::FILE *pipe = popen(command.c_str(), mode[1] == 'i' ? "w" : "r");
        std::string output;
        if (!pipe)
            return output;
        if (mode[1] == 'i') {
            std::fwrite(input.data(), 1, input.size(), pipe);
        } else {
            char buffer[256];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                output.append(buffer, n);
        }
        pclose(pipe);
        return output;
    });
    vorl::test::pump_until([&] { return done.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return done.get();
}

bool have_xclip() { return std::system("command -v xclip > /dev/null 2>&1") == 0; }

TEST(Clipboard, AnotherClientsTextRaisesTheChangeNumberAndIsRead)
{
    if (!have_xclip())
        GTEST_SKIP() << "xclip is not installed";
    ASSERT_EQ(systemclip_puttext("ours", 4), 0);
    const long before = systemclip_changenumber();
    run_xclip("-i", "from another client");
    EXPECT_TRUE(vorl::test::pump_until([&] { return systemclip_changenumber() > before; }));
    Handle text;
    long length = 0;
    ASSERT_EQ(systemclip_gettext(&length, text.h), 0);
    EXPECT_STREQ(*text.h, "from another client");
}

TEST(Clipboard, AnotherClientReadsWhatWePut)
{
    if (!have_xclip())
        GTEST_SKIP() << "xclip is not installed";
    ASSERT_EQ(systemclip_puttext("read me elsewhere", 17), 0);
    EXPECT_EQ(run_xclip("-o", ""), "read me elsewhere");
}

}  // namespace
