// Whole searches on a file database that the real update filled: the rows answered are those the
// sqlite3 shell gives for the statement with its values written in, and what a user types (quotes, a
// project's name, OR) never reaches past the filter of present rows, their kinds and the factory
// content.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/search/unibrowser_search.h"
#include "database/support/database_fixture.h"
#include "database/support/search_answers.h"
#include "database/vorldb/vorldb.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using namespace vorl::database;

// An open project as the search reads it: its "name".
struct OpenProject {
    object ob;
    symbol *name;
};

OpenProject *open_project(const char *name)
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("searchtest_project", nullptr, nullptr, sizeof(OpenProject), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, nullptr,
                                                                  nullptr, offsetof(OpenProject, name))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<OpenProject *>(object_alloc(c));
    x->name = gensym(name);
    return x;
}

class SearchDatabase : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorldb_interface());
        fileformat_add(gensym(".wav"), gensym("WAVE"), 0, nullptr, gensym("audiofile"));
        fileformat_add(gensym(".mov"), gensym("MooV"), 0, nullptr, gensym("moviefile"));
        const std::string plain = R"({"patcher":{"boxes":[]}})";
        make_file("media/drum loop.wav", "");
        make_file("media/drum_old.wav", "");
        make_file("media/kick.wav", "");
        make_file("media/drum take.mov", "");
        make_file("patchers/drum machine.vorlpat", R"({"patcher":{"tags":"old","boxes":[]}})");
        make_file("patchers/a.vorlpat", plain);
        make_file("patchers/b.vorlpat", plain);
        make_file("patchers/a gone.vorlpat", plain);
        make_file("patchers/b mine.vorlpat", plain);
        make_file("patchers/b theirs.vorlpat", plain);
        search_path({"media", "patchers"});
        run_update();
        vorldb_tag("drum_old", "audiofile", gensym("old"));
        // Rows the filter keeps out, and rows of open projects.
        ask("UPDATE _things SET _status = 'orphan' WHERE _filename = 'a gone.vorlpat'");
        ask("UPDATE _things SET _status = 'project:o''k' WHERE _filename = 'b mine.vorlpat'");
        ask("UPDATE _things SET _status = 'project:other' WHERE _filename = 'b theirs.vorlpat'");
        ask("UPDATE _things SET _path = 'Q38:/factory' WHERE _filename = 'b.vorlpat'");
        projects_ = linklist_new();
        linklist_flags(projects_, 1);
        project_ = open_project("o'k");
        linklist_append(projects_, project_);
        gensym("##currently_open_projects##")->thing = projects_;
    }
    void TearDown() override
    {
        gensym("##currently_open_projects##")->thing = nullptr;
        object_free(projects_);
        object_free(project_);
        vorldb_free();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }
    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }

    _linklist *projects_ = nullptr;
    OpenProject *project_ = nullptr;
};

TEST_F(SearchDatabase, TheRowsAreThoseTheShellGivesForTheStatement)
{
    struct Case {
        const char *text;
        std::vector<std::string> names;
    } cases[] = {
        {"kind:audio NOT tag:old drum", {"drum loop.wav"}},
        {"kind:audio kind:video drum", {"drum loop.wav", "drum take.mov", "drum_old.wav"}},
        {"drum", {"drum loop.wav", "drum machine.vorlpat", "drum take.mov", "drum_old.wav"}},
        {"tag:old", {"drum machine.vorlpat", "drum_old.wav"}},
        {"NOT kind:audio dr", {"drum machine.vorlpat", "drum take.mov"}},
        {"name:loop", {"drum loop.wav"}},
    };
    for (const Case &c : cases) {
        _dictionary *answer = dictionary_new();
        ASSERT_EQ(unibrowser_search_dosearch(c.text, answer), 0) << c.text;
        const std::string statement = expanded_search(c.text);
        ASSERT_FALSE(statement.empty()) << c.text;
        EXPECT_EQ(answer_records(answer), ask(statement)) << c.text;
        EXPECT_EQ(answer_filenames(answer), c.names) << c.text;
        object_free(answer);
    }
}

TEST_F(SearchDatabase, WhatIsTypedStaysInsideTheFilter)
{
    struct Case {
        const char *text;
        std::vector<std::string> names;
    } cases[] = {
        // Neither the quote nor the OR of the kind's value reach the statement's text.
        {"kind:x') OR ('1'='1", {}},
        // The alternatives stay inside the filter: no orphan, no factory row, no other project's.
        {"a OR b", {"a.vorlpat", "b mine.vorlpat"}},
        // A package term lets the factory content in; the status filter holds all the same.
        {"package:NULL a OR b", {"a.vorlpat", "b mine.vorlpat", "b.vorlpat"}},
    };
    for (const Case &c : cases) {
        _dictionary *answer = dictionary_new();
        ASSERT_EQ(unibrowser_search_dosearch(c.text, answer), 0) << c.text;
        EXPECT_EQ(answer_filenames(answer), c.names) << c.text;
        EXPECT_EQ(answer_records(answer), ask(expanded_search(c.text))) << c.text;
        object_free(answer);
    }
}

TEST_F(SearchDatabase, TheAnswerHoldsTheNormalisedTextAndTheElements)
{
    _dictionary *answer = dictionary_new();
    ASSERT_EQ(unibrowser_search_dosearch("kind:audio kind:video drum", answer), 0);
    const char *optimized = nullptr;
    ASSERT_EQ(dictionary_getstring(answer, gensym("optimized"), &optimized), 0);
    EXPECT_STREQ(optimized, "kind:(video OR audio) drum");
    _dictionary *elements = nullptr;
    ASSERT_EQ(dictionary_getdictionary(answer, gensym("elements"), reinterpret_cast<object **>(&elements)), 0);
    EXPECT_TRUE(dictionary_hasentry(elements, gensym("kind")));
    EXPECT_TRUE(dictionary_hasentry(elements, gensym("other")));
    object_free(answer);
    // No condition, no query: the answer stays as it was.
    _dictionary *untouched = dictionary_new();
    EXPECT_EQ(unibrowser_search_dosearch("bogus:x", untouched), -1);
    EXPECT_EQ(unibrowser_search_dosearch(nullptr, untouched), -1);
    EXPECT_EQ(dictionary_getentrycount(untouched), 0);
    object_free(untouched);
}

}  // namespace
}  // namespace vorl::test
