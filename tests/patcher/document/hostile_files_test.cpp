// Patcher files written to do harm, opened through the document loader: values of the wrong kind where
// colours and cord ends belong, numbers at the edge of their type, files cut short and names of what is
// no file at all. Each opens with a console line saying what was passed over, or is refused whole
// without waiting; none reaches memory it should not
// (the address and undefined-behaviour sanitizer builds run the same tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "patcher/support/test_boxes.h"
#include "support/patcher/patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/path.h"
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
    EXPECT_EQ(load("patcher/refused/truncated.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{{"", "error parsing patcher file truncated.vorlpat", kError},
                                                   {"", "the file ends unfinished at byte 282", kError}}));
}

TEST_F(HostileFiles, WhatIsNotARegularFileIsRefusedWithoutWaitingForIt)
{
    // A named pipe with no writer held the open for ever; a folder is no document either.
    vorl::test::ScratchFolder scratch{"hostile_files"};
    ASSERT_EQ(mkfifo((scratch.path() / "pipe.vorlpat").c_str(), 0600), 0);
    scratch.make_folder("folder.vorlpat");
    const struct {
        const char *name;
        std::vector<std::string> reports;
    } cases[] = {
        {"pipe.vorlpat", {(scratch.path() / "pipe.vorlpat").string() + ": not a regular file (a pipe, a device or a socket): not opened"}},
        {"folder.vorlpat", {}},
    };
    short path = 0;
    char name[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_frompathname(scratch.path().c_str(), &path, name), 0);
    for (const auto &c : cases) {
        clear_console();
        EXPECT_EQ(fileload(c.name, path), nullptr) << c.name;
        std::vector<std::string> seen;
        for (const ConsoleLine &line : reports())
            if (line.text.find("not a regular file") != std::string::npos)
                seen.push_back(line.text);
        seen.erase(std::unique(seen.begin(), seen.end()), seen.end());  // typing the file opens it too
        EXPECT_EQ(seen, c.reports) << c.name;
    }
}

}  // namespace
