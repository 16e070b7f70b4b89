// The texts the harvests write: the text of an HTML page, a tag text made a list of pieces, tags rid of
// package and product words, and appending with white space collapsed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "database/vorldb/vorldb_tags.h"
#include "database/vorldb/vorldb_text.h"

namespace vorl::test {
namespace {

using namespace vorl::database;

TEST(HarvestTexts, AnHtmlPageGivesItsTextOnly)
{
    // An element's name and class decide whether its content survives: a plain span loses it, a
    // span of class "objectarg" keeps it, and a span with no end tag loses only the tag. White
    // space vanishes at the start, but a run at the end leaves one blank.
    const std::pair<const char *, const char *> cases[] = {
        {"<p>two  words</p>", "two words"},
        {"  <p>\n lead\tand trail </p>", "lead and trail "},
        {"a <span>gone</span>b", "a b"},
        {"a <span class=\"objectarg\">kept</span> b", "a kept b"},
        {"<h3 class=\"x\">Heading</h3> and <h2>dropped</h2>text", "Heading and text"},
        {"<table><tr><td>cell</td></tr></table>after", "after"},
        {"<a class=\"open_help\">help</a>rest", "rest"},
        {"<html><body>page</body></html>", "page"},
        {"<span>never closed", "never closed"},
    };
    for (const auto &[html, text] : cases)
        EXPECT_EQ(remove_html(html), text) << html;
    // Many elements without their end tag: each search for it goes forward only.
    std::string many;
    // The input is 140000 characters long. No time limit is asserted, so a search that rescanned
    // the rest for each element would show only as a slow run.
    for (int i = 0; i < 20000; ++i)
        many += "<span>x";
    EXPECT_EQ(remove_html(many), std::string(20000, 'x'));
}

TEST(HarvestTexts, ATagTextBecomesPiecesJoinedByCommas)
{
    // Comma and separator each end a piece, so the ", " in "a b, c" leaves an empty piece and
    // gives ",,". Quotes hold a blank inside one piece and are themselves removed.
    struct Case {
        const char *text;
        char separator;
        const char *pieces;
    } cases[] = {{"a b, c", ' ', "a,b,,c"},
                 {"\"two words\" three", ' ', "two words,three"},
                 {"single", ' ', "single"},
                 {"", ' ', ""}};
    for (const Case &c : cases)
        EXPECT_EQ(vorldb_normalizetagstring(c.text, c.separator), c.pieces) << c.text;
}

TEST(HarvestTexts, PackageAndProductWordsLeaveTheTag)
{
    // Words match without regard to case and also as prefixes: "Vorlish" leaves "ish".
    struct Case {
        const char *tag;
        const char *package;
        const char *kept;  // null: dropped
    } cases[] = {{"Ghosts", "ghosts", nullptr},        {"Ghosts Spooky", "Ghosts", "Spooky"},
                 {"Pallox", "Ghosts", nullptr},        {"Filters", "Ghosts", "Filters"},
                 {"Vorl for Zarn devices", "", "devices"}, {"vorl", "", nullptr},
                 {"Qzm Effects", "", "Effects"},       {"trox", nullptr, nullptr},
                 {"Vorlish", "", "ish"},               {"Synth", "", "Synth"},
                 {"", "", nullptr}};
    // EXPECT_STREQ tells null from "", so a dropped tag must come back as null.
    for (const Case &c : cases) {
        const char *kept = vorldb_strippackagetags(c.tag, c.package);
        EXPECT_STREQ(kept, c.kept) << c.tag;
    }
}

TEST(HarvestTexts, AppendingCollapsesWhiteSpaceWithinItsBound)
{
    char text[12] = "";
    vorldb_appendtostring("a\t\t\"b\"", text, sizeof text);
    EXPECT_STREQ(text, "a 'b'");
    // Five characters are present; a joining blank and "more " make eleven, and the terminator
    // fills the twelfth byte, so "words" is cut.
    vorldb_appendtostring("more words", text, sizeof text);
    EXPECT_STREQ(text, "a 'b' more ");
    vorldb_appendtostring("x", text, sizeof text);
    EXPECT_STREQ(text, "a 'b' more ") << "a full text takes nothing, not even the blank";
}

}  // namespace
}  // namespace vorl::test
