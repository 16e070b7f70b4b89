// fontinfo_test.cpp: legacy font numbers and their families, font-name substitutions, text in legacy
// encodings, and the retired repaint messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/kernel/core_double.h"
#include "vorl/jfont.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

TEST(Fontinfo, TheBuiltInTableAnswersBothWays)
{
    // The lookups in both directions read the table this sets up, so it comes first.
    fontinfo_init();
    const struct {
        short number;
        const char *name;
    } by_number[] = {{0, "Arial"},     {2, "Times New Roman"}, {3, "Geneva"},     {24, "Wingdings"},
                     {127, "Arial"},   {134, "Courier"},       {141, "Courier New"}, {142, "@Arial Unicode MS"},
                     {148, "Arial Black"}, {315, "WST_Span"},  {12077, "Arial Black"}};
    for (const auto &c : by_number)
        EXPECT_STREQ(fontinfo_getname(c.number)->name, c.name) << c.number;
    // Several numbers can share a name, so the two directions are not inverses: 2 gives Times New
    // Roman, but that name gives 140, and Arial is 139 although 0 and 127 also lead to it. Case is
    // ignored, and an unknown name gives -1.
    const struct {
        const char *name;
        short number;
    } by_name[] = {{"ARIAL", 139},         {"arial", 139},      {"Times New Roman", 140}, {"courier new", 141},
                   {"Arial Black", 12077}, {"Geneva", 3},       {"WST_Span", 315},        {"Nothing Such", -1}};
    for (const auto &c : by_name)
        EXPECT_EQ(fontinfo_getnumber(gensym(c.name)), c.number) << c.name;
    EXPECT_STREQ(fontinfo_getname(316)->name, "Arial");  // no record: the fallback
    EXPECT_EQ(fontinfo_getnumber(nullptr), -1);
}

TEST(Fontinfo, TheFontinfoMessageAddsARecord)
{
    EXPECT_EQ(fontinfo_add(400, gensym("Foo")), 0);
    // Added records are found without regard to case too, while the name comes back spelled as it
    // was added.
    EXPECT_EQ(fontinfo_getnumber(gensym("foo")), 400);
    EXPECT_STREQ(fontinfo_getname(400)->name, "Foo");
    // An empty name answers no number by name, and the number falls back.
    EXPECT_EQ(fontinfo_add(401, gensym("")), 0);
    EXPECT_STREQ(fontinfo_getname(401)->name, "Arial");
}

TEST(Fontinfo, SizesAndEncodingSettings)
{
    EXPECT_EQ(fontinfo_getsize(12), 12.0);
    EXPECT_EQ(fontinfo_getencoding(), 0);
    EXPECT_EQ(fontinfo_prefcheckencoding(), 1);
    EXPECT_EQ(fontinfo_makefile(gensym("x")), 0);
    EXPECT_EQ(fontinfo_makecode(gensym("x")), 0);
}

TEST(Fontmap, TheLastMappingOfANameWins)
{
    // The substitutions are shared state, so the map is set up afresh here, leaving A without a
    // mapping, and again at the end so that these entries do not carry over.
    fontmap_init();
    // Neither 0 nor 1, so the first check proves that the flag is written even when nothing is
    // found.
    char found = -1;
    symbol *a = gensym("A");
    // A name without a mapping is returned as itself, never as null.
    EXPECT_EQ(fontmap_getmapping(a, &found), a);
    EXPECT_EQ(found, 0);
    fontmap_add(a, gensym("B"));
    fontmap_add(a, gensym("D"));
    EXPECT_EQ(fontmap_getmapping(a, &found), gensym("D"));
    EXPECT_EQ(found, 1);
    fontmap_addgeneric(gensym("E"), gensym("F"));
    // The found flag is optional.
    EXPECT_EQ(fontmap_getmapping(gensym("E"), nullptr), gensym("F"));
    // The save list is never read for substitutions.
    fontmap_addsave(gensym("G"), gensym("H"));
    fontmap_addsavegeneric(gensym("G"), gensym("I"));
    EXPECT_EQ(fontmap_getmapping(gensym("G"), &found), gensym("G"));
    EXPECT_EQ(found, 0);
    fontmap_init();
}

TEST(Fontinfo, LegacyEncodingsBecomeUtf8)
{
    // The number selects how the bytes are read: é is 0x8E in Mac Roman but 0xE9 in Latin 1, and
    // in Shift JIS two bytes make one character, which becomes three in UTF-8.
    const struct {
        const char *source;
        long encoding;
        const char *utf8;
    } cases[] = {
        {"\x8E", 0, "\xC3\xA9"},            // Mac Roman é
        {"caf\xE9", 0x201, "caf\xC3\xA9"},  // ISO Latin 1
        {"\x80", 0x500, "\xE2\x82\xAC"},   // Windows Latin 1 €
        {"\x82\xA0", 1, "\xE3\x81\x82"},    // Shift JIS あ
        {"", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.encoding);
        char *out = nullptr;
        // The length counts bytes, without the terminator. The result is a new block that the
        // caller frees, and even an empty text yields one.
        EXPECT_EQ(fontinfo_convert(nullptr, c.source, static_cast<long>(std::strlen(c.source)), c.encoding, &out), 0);
        ASSERT_NE(out, nullptr);
        EXPECT_STREQ(out, c.utf8);
        sysmem_freeptr(out);
    }
    // The text ends at its first zero byte.
    char *out = nullptr;
    // All five bytes are passed, yet only "ab" comes back.
    EXPECT_EQ(fontinfo_convert(nullptr, "ab\0cd", 5, 0, &out), 0);
    EXPECT_STREQ(out, "ab");
    sysmem_freeptr(out);
}

TEST(Fontinfo, AnUnknownEncodingIsReportedAndGivesNothing)
{
    // Drops earlier posts, so that the count below covers this call alone.
    core_double().clear();
    char *out = nullptr;
    EXPECT_NE(fontinfo_convert(nullptr, "abc", 3, 0x7777, &out), 0);
    EXPECT_EQ(out, nullptr);
    const auto lines = core_double().lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with check.
    EXPECT_EQ(lines[0].text.rfind("error ", 0), 0u);
    EXPECT_NE(lines[0].text.find(" converting text"), std::string::npos);
}

TEST(Fontinfo, AHandleReadAsMacRomanIsReadAgainInItsEncoding)
{
    // "é" in ISO Latin 1 (0xE9) was read as Mac Roman, giving "È".
    char **text = sysmem_newhandle(8);
    std::strcpy(*text, "\xC3\x88t\xC3\x88");
    // Converts in place through the handle: the text goes back to its Mac Roman bytes, E9 74 E9,
    // and these are read as Latin 1. The block may move, so *text is read again afterwards.
    fontinfo_reconverthandle(nullptr, text, 0x201);
    EXPECT_STREQ(*text, "\xC3\xA9t\xC3\xA9");
    // The handle shrinks from 8 to the bytes in use: two for each é, one for t and one for the
    // terminator.
    EXPECT_EQ(sysmem_handlesize(text), 6);
    sysmem_freehandle(text);
}

TEST(JgraphicsSettings, RetiredRepaintMessagesSaySo)
{
    const struct {
        void (*call)(long);
        const char *text;
    } cases[] = {
        {jgraphics_setdebugrepaints, "debugrepaints message is no longer supported!"},
        {jgraphics_setcoalescerepaintrectangles, "coalescerepaintrectangles message is no longer supported!"},
        {jgraphics_settriggerrepaintsfrommainthread, "triggerrepaintsfrommainthread message is no longer supported!"},
    };
    for (const auto &c : cases) {
        // Cleared for each setter, so that exactly one line must come from each call.
        core_double().clear();
        c.call(1);
        const auto lines = core_double().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x, nullptr);
        EXPECT_EQ(lines[0].kind, POST_KIND_ERROR);
        EXPECT_EQ(lines[0].text, c.text);
    }
}

TEST(JgraphicsSettings, TheGlobalZoomIsTheDesktopsScale)
{
    // The scale belongs to the whole desktop, so it is saved here and put back at the end. The
    // check in between does not stop the test when it fails, so the old value is restored either
    // way.
    const double before = jgraphics_getglobalzoomfactor();
    jgraphics_setglobalzoomfactor(1.5);
    EXPECT_EQ(jgraphics_getglobalzoomfactor(), 1.5);
    jgraphics_setglobalzoomfactor(before);
}

}  // namespace
}  // namespace vorl::test
