// find_test.cpp: finding boxes in a patcher tree by class name, text and scripting name, with and
// without case, as a part or as the whole text, and the counts per subpatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/scripting/jpatcher_find.h"
#include "patcher/support/errors_support.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Holds one search's answer as plain strings and numbers, so cases can be compared after the
// arrays that jpatcher_find hands out are released.
struct Found {
    long result = 0;
    std::vector<std::string> ids;
    std::vector<std::pair<std::string, long>> subpatchers;  // origin id, count
};

// Turns the four output arguments of jpatcher_find into one value. The ids come back as symbol
// atoms, so each is read with atom_getsym before its name is copied.
Found find(_jpatcher *p, const char *text, long flags)
{
    Found out;
    // With -1 as the starting value, both loops below run zero times if the call leaves the counts
    // alone, and the vectors stay empty.
    long count = -1, patchercount = -1;
    atom *ids = nullptr;
    jpatcher_find_result *patchers = nullptr;
    out.result = jpatcher_find(p, gensym(text), flags, &count, &ids, &patchercount, &patchers);
    for (long i = 0; i < count; ++i)
        out.ids.push_back(atom_getsym(ids + i)->name);
    for (long i = 0; i < patchercount; ++i)
        out.subpatchers.emplace_back(patchers[i].originid->name, patchers[i].count);
    // The caller owns both arrays. They may go only now, after the loops have copied the names out
    // of them.
    sysmem_freeptr(ids);
    sysmem_freeptr(patchers);
    return out;
}

using Find = ErrorsFixture;

// The low bits pick what is compared: 0x1 the class, 0x2 the box text, 0x4 the scripting name.
// Adding 0x10000 makes case count, and 0x20000 asks for the whole text instead of a part.
TEST_F(Find, MatchesByTheKindsTheFlagsEnable)
{
    // obj-1 "metro 100" (class metro), obj-2 "metro 5" named "Clock", obj-3 "plain_ext tempo".
    _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") + box_json("obj-1", "metro 100") + "," +
                             box_json("obj-2", "metro 5", R"(,"varname":"Clock")") + "," +
                             box_json("obj-3", "plain_ext tempo") + "]}}");
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *text;
        long flags;
        std::vector<std::string> ids;  // in the order of the box list, newest first
    };
    // "100" misses with 0x1 because the number is in the text of obj-1 and not in its class, but
    // hits with 0x2. 0x30004 combines both strict bits, so "Clock" must equal the name exactly. No
    // kind bits, or an empty search text, give no hits.
    const Case cases[] = {
        {"Metro", 0x1, {"obj-2", "obj-1"}},
        {"Metro", 0x10001, {}},
        {"metro", 0x10001, {"obj-2", "obj-1"}},
        {"etr", 0x1, {"obj-2", "obj-1"}},
        {"etr", 0x20001, {}},
        {"METRO", 0x20001, {"obj-2", "obj-1"}},
        {"100", 0x1, {}},
        {"100", 0x2, {"obj-1"}},
        {"metro 5", 0x20002, {"obj-2"}},
        {"tempo", 0x2, {"obj-3"}},
        {"clock", 0x4, {"obj-2"}},
        {"clock", 0x10004, {}},
        {"Clock", 0x30004, {"obj-2"}},
        {"metro", 0x7, {"obj-2", "obj-1"}},
        {"e", 0x7, {"obj-3", "obj-2", "obj-1"}},
        {"metro", 0x0, {}},
        {"", 0x7, {}},
    };
    for (const Case &c : cases) {
        const Found f = find(p, c.text, c.flags);
        EXPECT_EQ(f.result, 0);
        EXPECT_EQ(f.ids, c.ids) << '"' << c.text << "\" with flags 0x" << std::hex << c.flags;
        EXPECT_TRUE(f.subpatchers.empty());
    }
}

TEST_F(Find, HitsInASubpatcherAreCountedForItAndNotListed)
{
    // The expected values need two metro boxes on each level: two ids listed for the outer patcher
    // and a count of 2 for the inner one.
    _jpatcher *p = with_subpatcher({"metro 100", "metro 5", "plain_ext"}, "clocks");
    ASSERT_NE(p, nullptr);
    _jpatcher *inner = subpatcher(p);
    ASSERT_NE(inner, nullptr);
    const Found f = find(p, "metro", 0x1);
    EXPECT_EQ(f.ids, (std::vector<std::string>{"obj-2", "obj-1"}));
    ASSERT_EQ(f.subpatchers.size(), 1u);
    // An entry names its subpatcher by origin id, which is how a caller can tell several of them
    // apart.
    EXPECT_EQ(f.subpatchers[0].first, inner->originid->name);
    EXPECT_EQ(f.subpatchers[0].second, 2);

    const Found by_text = find(p, "clocks", 0x2);
    EXPECT_EQ(by_text.ids, std::vector<std::string>{"sub"}) << "the box holding the subpatcher matches by text";
    const Found inside_only = find(inner, "plain", 0x1);
    EXPECT_EQ(inside_only.ids, std::vector<std::string>{"obj-3"}) << "searching the subpatcher itself lists its boxes";
    EXPECT_TRUE(inside_only.subpatchers.empty());
}

TEST_F(Find, TheStepCountsABoxOnceAndMissingArgumentsAreRefused)
{
    _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") +
                             box_json("obj-1", "metro 1", R"(,"varname":"metro")") + "]}}");
    // The record is filled by hand so that one step can be run without the walk over the tree.
    // Flags 0x7 enable three kinds, and "metro" fits the box by each of them.
    jpatcher_find_record record{p, 0x7, "metro", {}, {}, {}};
    jpatcher_find_cb(&record, box(p, "obj-1"));
    EXPECT_EQ(record.boxes.size(), 1u) << "class, text and name all match, the box is a hit once";
    EXPECT_EQ(jpatcher_find_cb(&record, nullptr), 0);

    // Each call below leaves out one argument and passes the others properly, so the -1 can only
    // come from the missing one.
    long count = 0, patchercount = 0;
    atom *ids = nullptr;
    jpatcher_find_result *patchers = nullptr;
    EXPECT_EQ(jpatcher_find(nullptr, gensym("x"), 1, &count, &ids, &patchercount, &patchers), -1);
    EXPECT_EQ(jpatcher_find(p, nullptr, 1, &count, &ids, &patchercount, &patchers), -1);
    EXPECT_EQ(jpatcher_find(p, gensym("x"), 1, nullptr, &ids, &patchercount, &patchers), -1);
    EXPECT_EQ(jpatcher_find(p, gensym("x"), 1, &count, &ids, &patchercount, nullptr), -1);
}

TEST_F(Find, CandidatesAreComparedInTheirFirst2047Bytes)
{
    // "metro " is 6 bytes, and 6 + 2041 makes 2047. The box text adds "b" as byte 2048, the first
    // one outside the compared part.
    const std::string text = "metro " + std::string(2041, 'a');
    _jpatcher *p = from_text(std::string(R"({"patcher":{"boxes":[)") + box_json("obj-1", text + "b") + "]}}");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(find(p, "ab", 0x2).ids.empty()) << "the last byte is beyond the compared part";
    // The whole-text match succeeds although the box text is one byte longer, since the candidate
    // is cut to 2047 bytes before it is compared.
    EXPECT_EQ(find(p, text.c_str(), 0x20002).ids, std::vector<std::string>{"obj-1"});
}

}  // namespace
}  // namespace vorl::test
