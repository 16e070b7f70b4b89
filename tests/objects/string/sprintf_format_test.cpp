// The format of "string.sprintf" cut into pieces: a leading text piece, one piece per conversion
// start with the text after it, "%%" never a start, and a conversion typed only when it has the known
// shape, its normalised form reading the argument the object passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/string/sprintf_format.h"

namespace {

using vorl::stringops::cut_format;
using vorl::stringops::PieceKind;

struct Expected {
    PieceKind kind;
    std::string text;
    std::string format;
    bool operator==(const Expected &) const = default;
};

void PrintTo(const Expected &e, std::ostream *out)
{
    *out << static_cast<int>(e.kind) << " '" << e.text << "' '" << e.format << "'";
}

struct CutCase {
    const char *name;
    const char *format;
    std::vector<Expected> pieces;
};

class CutFormat : public testing::TestWithParam<CutCase> {};

TEST_P(CutFormat, GivesThePieces)
{
    std::vector<Expected> got;
    for (const auto &p : cut_format(GetParam().format))
        got.push_back({p.kind, p.text, p.format});
    EXPECT_EQ(got, GetParam().pieces);
}

constexpr PieceKind text = PieceKind::text;
constexpr PieceKind integer = PieceKind::integer;

const CutCase kCases[] = {
    {"Empty", "", {}},
    {"ALonePercent", "%", {}},
    {"PlainText", "abc", {{text, "abc", ""}}},
    {"TextThenConversions", "x=%d y=%.2f", {{text, "x=", ""}, {integer, "%d y=", "%ld y="}, {PieceKind::floating, "%.2f", "%.2f"}}},
    {"ADoubledPercentIsNoStart", "%s%% done", {{PieceKind::string, "%s%% done", "%s%% done"}}},
    {"ADoubledPercentAtTheStartIsText", "%%d", {{text, "%%d", ""}}},
    {"FlagsWidthPrecisionAndLong", "%-+ #012.3ld", {{integer, "%-+ #012.3ld", "%-+ #012.3ld"}}},
    {"ACharacterReadsAnInt", "%lc", {{PieceKind::character, "%lc", "%c"}}},
    {"AFloatDropsItsLong", "%lf", {{PieceKind::floating, "%lf", "%f"}}},
    {"AWideTextIsText", "%ls", {{text, "%ls", ""}}},
    {"ShortIsText", "%hn", {{text, "%hn", ""}}},
    {"AStarIsText", "%*d", {{text, "%*d", ""}}},
    {"LongDoubleIsText", "%Lf", {{text, "%Lf", ""}}},
    {"APointerIsText", "%p", {{text, "%p", ""}}},
    {"ALonePercentAtTheEndStaysItself", "%d %", {{integer, "%d %", "%ld %%"}}},
    // Widths and precisions above 4096 are cut to it; the piece's text stays as written.
    {"AHugeWidthIsCut", "%999999999d", {{integer, "%999999999d", "%4096ld"}}},
    {"AHugePrecisionIsCut", "%.99999999999999999999f", {{PieceKind::floating, "%.99999999999999999999f", "%.4096f"}}},
    {"BothAreCutFlagsKept", "%-05000.4097s", {{PieceKind::string, "%-05000.4097s", "%-04096.4096s"}}},
    {"TheLimitItselfIsKept", "%4096.4096e", {{PieceKind::floating, "%4096.4096e", "%4096.4096e"}}},
    {"AnEmptyPrecisionStaysEmpty", "%5.f", {{PieceKind::floating, "%5.f", "%5.f"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CutFormat, testing::ValuesIn(kCases), [](const auto &c) { return std::string(c.param.name); });

// A huge width formats to the cut width, not to gigabytes.
TEST(FormatPiece, AHugeWidthGivesTheCutWidth)
{
    const std::vector<vorl::stringops::Piece> pieces = cut_format("%999999999d!");
    ASSERT_EQ(pieces.size(), 1u);
    std::vector<char> buffer(1024);
    std::string out;
    vorl::stringops::format_piece(pieces[0], "42", buffer, out);
    EXPECT_EQ(out, std::string(4094, ' ') + "42!");
}

}  // namespace
