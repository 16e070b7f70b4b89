// The history of typed entries: the most recent first with its date, an entry typed again moved to the
// front, case-sensitive searches, the file written at shut-down and read back at the next start with
// the dates its order gives (by the shut-down's step too), and at most 1,000 entries a class.
#include "database/userhistory/userhistory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "database/startup_steps.h"
#include "kernel/core/init.h"
#include "kernel/startup/startup_table.h"
#include "support/platform/process_test_path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Drives the history of typed entries through its calls for adding, searching, saving and freeing,
// with the configuration folder pointed at a folder of the test's own. The tests add entries with
// typed(), which files them under one class, and read them back with found(), which copies the
// rows and frees the array. Freeing the history stands for a restart: the entries in memory go,
// and the next operation reads the file again. So a save has to come before a free wherever
// entries are to survive.
class UserHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        const char *given = std::getenv("XDG_CONFIG_HOME");
        // The value is copied because the setenv below may invalidate the pointer getenv gave.
        saved_ = given ? given : "";
        folder_ = process_test_path("database/userhistory");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        // Comes after the variable is set: whatever an earlier test left in memory goes, and the
        // next operation reads from the new folder.
        userhistory_free();
    }
    void TearDown() override
    {
        userhistory_free();
        setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
        fs::remove_all(folder_);
    }
    fs::path file() const { return folder_ / "Vorl" / "userhistory.vorlpref"; }
    std::string file_text() const
    {
        std::ifstream in(file());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The class's entries holding the text, as (text, date) from the front.
    static std::vector<std::pair<std::string, long>> found(const char *history_class, const char *text)
    {
        // A class without entries leaves the count alone, so -7 stays, the loop below runs no turn
        // and the result is empty.
        long count = -7;
        t_historyentry *entries = nullptr;
        userhistory_search(gensym(history_class), text, &count, &entries);
        std::vector<std::pair<std::string, long>> out;
        for (long i = 0; i < count && entries; ++i)
            out.emplace_back(entries[i].text->name, entries[i].date);
        // The array belongs to the caller, so it is freed here once its texts and dates are
        // copied.
        if (entries)
            sysmem_freeptr(entries);
        return out;
    }
    static void typed(const char *text, const char *othertext = "")
    {
        userhistory_add(gensym("newobj"), gensym(text), gensym("object"), gensym(othertext));
    }
    using Found = std::vector<std::pair<std::string, long>>;

    fs::path folder_;
    std::string saved_;
};

TEST_F(UserHistory, ATextTypedAgainMovesToTheFrontWithANewDate)
{
    typed("A");
    typed("B");
    typed("A");
    // The dates number the additions: A gets 1, B gets 2, and A typed again gets 3. Its first row
    // is gone, not kept beside the new one.
    EXPECT_EQ(found("newobj", ""), (Found{{"A", 3}, {"B", 2}}));
}

TEST_F(UserHistory, AfterARestartTheOrderGivesTheDatesAndTheCountGoesOn)
{
    typed("metro");
    typed("gate");
    typed("line");
    userhistory_save();
    userhistory_free();
    EXPECT_EQ(found("newobj", ""), (Found{{"line", 3}, {"gate", 2}, {"metro", 1}}));
    typed("delay");
    EXPECT_EQ(found("newobj", ""), (Found{{"delay", 4}, {"line", 3}, {"gate", 2}, {"metro", 1}}));
}

TEST_F(UserHistory, SearchesCompareCase)
{
    typed("metro");
    typed("METRONOME");
    EXPECT_EQ(found("newobj", "etr"), (Found{{"metro", 1}}));
    EXPECT_EQ(found("newobj", "ETR"), (Found{{"METRONOME", 2}}));
    long count = 0;
    // A pointer that is not null, so that the check below shows the search itself sets it to null
    // when nothing matches.
    t_historyentry *entries = reinterpret_cast<t_historyentry *>(1);
    userhistory_search(gensym("newobj"), "zz", &count, &entries);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(entries, nullptr);
    // A class without entries leaves the count as the caller set it.
    count = -7;
    userhistory_search(gensym("neverused"), "", &count, &entries);
    EXPECT_EQ(count, -7);
    EXPECT_EQ(entries, nullptr);
}

TEST_F(UserHistory, AnEmptyOtherTextIsNotWrittenAndComesBackEmpty)
{
    typed("plain");
    typed("noted", "more");
    userhistory_save();
    const std::string text = file_text();
    // Equal first and last positions mean the key stands in the file at most once, though two
    // entries were saved; the next check shows that the one text was written.
    EXPECT_EQ(text.find("\"othertext\""), text.rfind("\"othertext\"")) << text;
    EXPECT_NE(text.find("\"more\""), std::string::npos) << text;
    EXPECT_LT(text.find("\"kind\""), text.find("\"date\"")) << text;
    EXPECT_LT(text.find("\"date\""), text.find("\"text\"")) << text;
    userhistory_free();
    long count = 0;
    t_historyentry *entries = nullptr;
    userhistory_search(gensym("newobj"), "", &count, &entries);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(entries[0].othertext->name, "more");
    EXPECT_STREQ(entries[1].othertext->name, "");
    EXPECT_STREQ(entries[1].kind->name, "object");
    sysmem_freeptr(entries);
}

TEST_F(UserHistory, AClassKeepsAtMostAThousandEntriesTheOldestGoingFirst)
{
    // The dates run from 1 to 1005 and five entries are too many: t0 to t4 go, which leaves t5 at
    // the back and t1004 in front.
    for (int i = 0; i < 1005; ++i)
        typed(("t" + std::to_string(i)).c_str());
    const Found all = found("newobj", "");
    ASSERT_EQ(all.size(), 1000u);
    EXPECT_EQ(all.front(), (std::pair<std::string, long>{"t1004", 1005}));
    EXPECT_EQ(all.back().first, "t5");
}

TEST_F(UserHistory, TheShutDownStepWritesTheHistoryAndLetsItGo)
{
    vorl::database::contribute_startup_steps();
    typed("first");
    typed("second");
    vorl::startup::step("userhistory_save")();
    EXPECT_TRUE(fs::exists(file()));
    // The next operation reads the file again, as the next start does.
    typed("third");
    EXPECT_EQ(found("newobj", ""), (Found{{"third", 3}, {"second", 2}, {"first", 1}}));
}

TEST_F(UserHistory, AMissingOrBrokenFileGivesAnEmptyHistory)
{
    EXPECT_EQ(found("newobj", ""), Found{});
    // Saving an empty history makes no file.
    userhistory_save();
    EXPECT_FALSE(fs::exists(file()));
    userhistory_free();
    // No save has made the folder yet, and the stream below would not create it.
    fs::create_directories(file().parent_path());
    std::ofstream(file()) << "{ not json";
    EXPECT_EQ(found("newobj", ""), Found{});
    // The unreadable file leaves no count behind, so the first entry is dated 1.
    typed("after");
    EXPECT_EQ(found("newobj", ""), (Found{{"after", 1}}));
}

}  // namespace
}  // namespace vorl::test
