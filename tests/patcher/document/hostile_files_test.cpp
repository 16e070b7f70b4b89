// Patcher files written to do harm, opened through the document loader: values of the wrong kind where
// colours and cord ends belong, numbers at the edge of their type and files cut short. Each opens with
// a console line saying what was passed over, or is refused whole; none reaches memory it should not
// (the address and undefined-behaviour sanitizer builds run the same tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/support/test_boxes.h"
#include "support/patcher/patcher_run.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::ConsoleLine;

constexpr long kError = 1;
constexpr long kWarning = 2;

class HostileFiles : public vorl::test::PatcherRun {
protected:
    void SetUp() override
    {
        PatcherRun::SetUp();
        vorl::test::test_boxes_up();
    }

    // The console lines that are not ordinary posts.
    static std::vector<ConsoleLine> reports()
    {
        std::vector<ConsoleLine> kept;
        for (const ConsoleLine &line : console())
            if (line.kind != 0)
                kept.push_back(line);
        return kept;
    }

    // A bang into the "fan" box, and what the "poster" box posted of it.
    std::vector<ConsoleLine> bang_through(object *patcher)
    {
        clear_console();
        object *fan = named(patcher, "fan");
        EXPECT_NE(fan, nullptr);
        if (fan)
            typedmess(fan, gensym("bang"), 0, nullptr);
        return console();
    }
};

TEST_F(HostileFiles, AValueOfTheWrongTypeOrSizeForAnAttributeIsReportedAndTheBoxStillWorks)
{
    // "bgcolor" is an array of a name: the box keeps its colour (and the name's string is freed once);
    // "color" is the largest whole number, a palette index past any palette.
    object *p = load("patcher/hostile/colour_of_a_symbol.vorlpat");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reports(), (std::vector<ConsoleLine>{
                             {"newobj", "attribute bgcolor: saved value of the wrong type, value kept", kWarning}}));
    EXPECT_EQ(bang_through(p), (std::vector<ConsoleLine>{{"poster", "got: bang", 0}}));
}

TEST_F(HostileFiles, CordEndsThatAreNotABoxIdAndANumberMakeNoCordAndAreReportedByTheirId)
{
    object *p = load("patcher/hostile/cord_ends_not_ids.vorlpat");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reports(), (std::vector<ConsoleLine>{
                             {"newobj", "patchcord destination not found: deleting patchcord (no box id)", kError},
                             {"newobj", "patchcord source not found: deleting patchcord (no box id)", kError},
                             {"newobj", "patchcord destination not found: deleting patchcord (obj-9)", kError},
                             {"newobj", "patchcord source not found: deleting patchcord (obj-1)", kError},
                         }));
    EXPECT_EQ(bang_through(p), (std::vector<ConsoleLine>{{"poster", "got: bang", 0}})) << "only the whole cord is made";
}

TEST_F(HostileFiles, AFileCutShortIsNotOpenedAndTheReportNamesItAndWhereItEnds)
{
    EXPECT_EQ(load("patcher/hostile/truncated.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{{"", "error parsing patcher file truncated.vorlpat", kError},
                                                   {"", "the file ends unfinished at byte 282", kError}}));
}

}  // namespace
