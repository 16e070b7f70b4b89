// dump_test.cpp: a dictionary printed line by line on the console or into the log, with nested
// dictionaries framed and list items numbered when asked to recurse.
#include <gmock/gmock.h>

#include "dictionary_fixture.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"

namespace {

using namespace vorl::test;

class DictionaryDump : public DictionaryTest {
protected:
    void SetUp() override
    {
        DictionaryTest::SetUp();
        core_double().clear();
        _dictionary *inner = dictionary_new();
        dictionary_appendlong(inner, gensym("x"), 1);
        dictionary_appenddictionary(d, gensym("a"), &inner->ob);
        atom list[2];
        atom_setlong(&list[0], 4);
        atom_setsym(&list[1], gensym("five"));
        dictionary_appendatoms(d, gensym("l"), 2, list);
        dictionary_appendstring(d, gensym("s"), "text");
        dictionary_appendstring(d, gensym("e"), "");
    }
};

TEST_F(DictionaryDump, RecursiveConsoleDumpFramesNestedValues)
{
    EXPECT_EQ(dictionary_dump(d, 1, 0), 0);
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{"a: (dictionary)", "{", "x: 1", "}", "l: (atomarray)",
                                                         "-> atomarray (2 items)", "0: 4", "1: five",
                                                         "s: (string): text", "e: (string): (empty)"}));
}

TEST_F(DictionaryDump, FlatDumpShowsOneLinePerEntry)
{
    dictionary_dump(d, 0, 0);
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{"a: (dictionary)", "l: (atomarray)", "s: (string): text",
                                                         "e: (string): (empty)"}));
}

TEST_F(DictionaryDump, ToTheLogInsteadOfTheConsole)
{
    LogCapture log;
    dictionary_dump(d, 1, 1);
    EXPECT_TRUE(posted_texts().empty());
    EXPECT_TRUE(log.contains("a: (dictionary)"));
    EXPECT_TRUE(log.contains("-> atomarray (2 items)"));
    EXPECT_TRUE(log.contains("1: five"));
}

TEST_F(DictionaryDump, CountsOfDictionariesArePosted)
{
    dictionary_postinstances();
    ASSERT_EQ(posted_texts().size(), 1u);
    EXPECT_THAT(posted_texts()[0], ::testing::MatchesRegex("dictionary: [0-9]+ instances alive, [0-9]+ instances cumulative"));
}

}  // namespace
