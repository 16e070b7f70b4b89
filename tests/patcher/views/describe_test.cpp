// describe_test.cpp: the texts that name a patcher (its description by its box, its display name and
// its window title), cut to their buffers, never written past them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "patcher/model/jpatcher.h"
#include "patcher/support/errors_support.h"
#include "patcher/views/jpatcher_describe.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Describe = ErrorsFixture;

// The buffer starts full of '#', so a call that writes nothing shows up as a run of '#' and not as
// an empty text. The answer ends at the first null byte; what lies behind it is checked in the
// tests that pass their own arrays.
std::string description(_jpatcher *p, long size = 512)
{
    std::string buffer(static_cast<size_t>(size), '#');
    jpatcher_getdescription(p, buffer.data(), size);
    return buffer.c_str();
}

TEST_F(Describe, ASubpatcherIsDescribedByItsBoxText)
{
    struct Case {
        const char *box_text;
        const char *filename;  // given to the subpatcher, or null
        const char *expected;
    };
    // The first word of the box text is dropped whatever it is ("p" or "patcher") and the rest is
    // kept, so "p" alone leaves the trailing space. Once the subpatcher has a file name, that name
    // replaces the box text and the leading word changes too.
    const Case cases[] = {
        {"p mixer", nullptr, "subpatcher mixer"},
        {"p", nullptr, "subpatcher "},
        {"patcher two words", nullptr, "subpatcher two words"},
        {"p mixer", "mix.vorlpat", "abstraction mix.vorlpat"},
    };
    for (const Case &c : cases) {
        _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") +
                                 box_json("sub", c.box_text, R"(,"patcher":{"boxes":[]})") + "]}}");
        _jpatcher *inner = subpatcher(p);
        ASSERT_NE(inner, nullptr) << c.box_text;
        if (c.filename)
            inner->filename = gensym(c.filename);
        EXPECT_EQ(description(inner), c.expected) << c.box_text;
    }
    EXPECT_EQ(description(with_boxes({})), "") << "a patcher in no box";
}

TEST_F(Describe, APatcherShownInsideABoxIsDescribedByTheBoxClassAndItsFile)
{
    _jpatcher *host = with_boxes({});
    t_jbox *shows = ui_box_in(host);
    ASSERT_NE(shows, nullptr);
    _jpatcher *shown = with_boxes({});
    // The link is set by hand, so this patcher is shown by the box without being loaded as its
    // content.
    shown->box = shows;
    EXPECT_EQ(description(shown), "showsapatcher ") << "without a file, the class name and its space";
    shown->filename = gensym("panel.vorlpat");
    EXPECT_EQ(description(shown), "showsapatcher panel.vorlpat");
    // The box belongs to the other patcher, so the borrowed link is dropped before the test ends
    // and cleanup does not meet it.
    shown->box = nullptr;
}

TEST_F(Describe, ADescriptionIsCutToTheBuffer)
{
    _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") +
                             box_json("sub", "p mixer", R"(,"patcher":{"boxes":[]})") + "]}}");
    _jpatcher *inner = subpatcher(p);
    ASSERT_NE(inner, nullptr);
    char small[8];
    std::memset(small, '#', sizeof small);
    // Size 5 leaves room for four characters and the null byte at small[4], so small[5] must still
    // hold its '#'.
    jpatcher_getdescription(inner, small, 5);
    EXPECT_STREQ(small, "subp");
    EXPECT_EQ(small[5], '#') << "nothing is written past the size given";
    // The 's' left by the call before must survive; even a lone null byte would be a write past a
    // size of 0.
    jpatcher_getdescription(inner, small, 0);
    EXPECT_EQ(small[0], 's') << "a size of 0 writes nothing";

    // "abstraction " and 600 letters make 612 characters, which would fit in 1024 bytes, so the
    // cut at 511 comes from the function and not from the size passed in.
    inner->filename = gensym(std::string(600, 'f').c_str());
    EXPECT_EQ(description(inner, 1024).size(), 511u) << "a description holds at most 511 bytes";
}

TEST_F(Describe, TheDisplayNameIsTheFileNameWithoutItsSuffixElseTheTitle)
{
    struct Case {
        const char *filename;
        const char *title;
        const char *expected;
    };
    // A file name wins over a title, and an empty symbol counts as absent just as null does, which
    // is why the row with two empty texts ends at "patcher".
    const Case cases[] = {
        {"mixer.vorlpat", "Title", "mixer"},
        {"old.pat", nullptr, "old"},
        {"noext", nullptr, "noext"},
        {nullptr, "Title", "Title"},
        {"", "", "patcher"},
        {nullptr, nullptr, "patcher"},
    };
    for (const Case &c : cases) {
        _jpatcher *p = with_boxes({});
        p->filename = c.filename ? gensym(c.filename) : nullptr;
        p->title = c.title ? gensym(c.title) : nullptr;
        char text[JPATCHER_NAMESTRING_SIZE];
        jpatcher_namestring(p, text);
        EXPECT_STREQ(text, c.expected) << (c.filename ? c.filename : "(none)");
    }
    // The eight extra bytes belong to the array, so writing one byte too many would change a '#'
    // here and not damage other memory.
    char text[JPATCHER_NAMESTRING_SIZE + 8];
    std::memset(text, '#', sizeof text);
    _jpatcher *p = with_boxes({});
    p->title = gensym(std::string(1000, 't').c_str());
    jpatcher_namestring(p, text);
    EXPECT_EQ(std::strlen(text), static_cast<size_t>(JPATCHER_NAMESTRING_SIZE - 1));
    EXPECT_EQ(text[JPATCHER_NAMESTRING_SIZE], '#') << "a long name is cut, never written past 512 bytes";
}

TEST_F(Describe, TheWindowTitleIsTheTitleElseTheName)
{
    struct Case {
        const char *title;
        const char *name;
        const char *expected;
        long explicit_title;
    };
    const Case cases[] = {
        {"My Title", "name", "My Title", 1},
        {"", "name", "name", 0},
        {nullptr, "name", "name", 0},
        {nullptr, "", "", 0},
    };
    for (const Case &c : cases) {
        _jpatcher *p = with_boxes({});
        p->title = c.title ? gensym(c.title) : nullptr;
        p->name = gensym(c.name);
        // Starting at -1 shows that the flag is written in both cases, also when the answer is 0.
        long flag = -1;
        // Symbols are compared by address, which works because gensym gives the same symbol for
        // the same text.
        EXPECT_EQ(jpatcher_get_windowtitle(p, &flag), gensym(c.expected)) << c.expected;
        EXPECT_EQ(flag, c.explicit_title) << c.expected;
    }
}

}  // namespace
}  // namespace vorl::test
