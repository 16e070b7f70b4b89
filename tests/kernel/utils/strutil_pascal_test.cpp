// Conversions between NUL-terminated and length-prefixed texts, and the debugging printf.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/utils/strutil.h"

namespace {

std::string prefixed(const std::string &text)
{
    return std::string(1, static_cast<char>(text.size())) + text;
}

const unsigned char *bytes(const std::string &s)
{
    return reinterpret_cast<const unsigned char *>(s.data());
}

TEST(Pascal, CtopcpyTakesAtMost255Characters)
{
    struct Case {
        std::string text;
        std::size_t stored;
    };
    const Case cases[] = {{"", 0}, {"abc", 3}, {std::string(255, 'x'), 255}, {std::string(300, 'y'), 255}};
    for (const Case &c : cases) {
        unsigned char dst[260];
        std::memset(dst, 0xEE, sizeof dst);
        ctopcpy(dst, c.text.c_str());
        EXPECT_EQ(dst[0], c.stored) << c.text.size();
        EXPECT_EQ(std::memcmp(dst + 1, c.text.data(), c.stored), 0);
        EXPECT_EQ(dst[c.stored + 1], 0xEE) << "no NUL is written";
    }
}

TEST(Pascal, PtoccpyEndsWithNul)
{
    const std::string texts[] = {"", "a", "hello world", std::string(255, 'z')};
    for (const std::string &text : texts) {
        const std::string src = prefixed(text);
        char dst[260];
        std::memset(dst, 'Q', sizeof dst);
        ptoccpy(dst, bytes(src));
        EXPECT_EQ(std::string(dst), text);
    }
}

TEST(Pascal, PstrcpyCopiesSourceToDestination)
{
    const std::string src = prefixed("patcher");
    unsigned char dst[16];
    std::memset(dst, 0, sizeof dst);
    pstrcpy(bytes(src), dst);
    EXPECT_EQ(std::memcmp(dst, src.data(), src.size()), 0);
    EXPECT_EQ(dst[src.size()], 0);
}

TEST(Pascal, RoundTripThroughBothForms)
{
    const std::string text = "a b\tc";
    unsigned char p[256];
    char c[256];
    ctopcpy(p, text.c_str());
    ptoccpy(c, p);
    EXPECT_EQ(std::string(c), text);
}

TEST(DebugPrintf, WritesOneLineToStandardError)
{
    struct Case {
        std::string argument;
        std::string line;
    };
    const Case cases[] = {
        {"abc", "value abc 42\n"},
        {"", "value  42\n"},
        // Cut to 199 bytes: "value " is 6 of them.
        {std::string(300, 'k'), "value " + std::string(193, 'k') + "\n"},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStderr();
        debug_printf("value %s %d", c.argument.c_str(), 42);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
    }
}

}  // namespace
