// The object of the day: a documented object of the application's packages that has an example
// snippet, the same through the day; none when no candidate has one, and the drawing ends.
#include <gtest/gtest.h>

#include <string>

#include "database/search/unibrowser_search.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Inserts its rows directly, so a test decides which objects are complete by adding the missing
// example snippets one at a time.
class ObjectOfTheDay : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // With an empty search path the update has no folder to read, and the rows inserted below
        // are the candidates.
        search_path({});
        run_update();
        // Each object lacks something: alpha and beta have a reference page but no snippet, gamma
        // has a snippet but no page, and delta has both but lies in another package. A snippet
        // belongs to an object by its name, "beta Example" to beta.
        ask("INSERT INTO _things (_name, _kind, _status, _package, _path, _desc) VALUES "
            "('alpha', 'object', '', 'Vorl', 'Q38:/objects', 'the first'), "
            "('alpha', 'reffile', '', 'Vorl', 'Q38:/docs/refpages', ''), "
            "('beta', 'object', '', 'Vorl', 'Q38:/objects', 'the second'), "
            "('beta', 'reffile', '', 'Qzm', 'Q38:/docs/refpages', ''), "
            "('gamma', 'object', '', 'Vorl', 'Q38:/objects', 'undocumented'), "
            "('gamma Example', 'snippetfile', '', 'Vorl', 'Q38:/snippets', ''), "
            "('delta', 'object', '', 'Other', 'Q38:/objects', 'outside'), "
            "('delta', 'reffile', '', 'Other', 'Q38:/docs/refpages', ''), "
            "('delta Example', 'snippetfile', '', 'Other', 'Q38:/snippets', '')");
    }
    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }
    static std::string drawn(long expected_answer = 0)
    {
        _dictionary *d = dictionary_new();
        using ootd = long (*)(_dictionary *);
        // The answer is 0 even when nothing is drawn; an empty draw shows by the missing name.
        EXPECT_EQ(reinterpret_cast<ootd>(gensym("##unibrowser_search_ootd##")->thing)(d), expected_answer);
        symbol *name = nullptr;
        const char *description = nullptr;
        dictionary_getsym(d, gensym("name"), &name);
        dictionary_getstring(d, gensym("description"), &description);
        // Copied before the dictionary is freed, because the description pointer was obtained from
        // it.
        const std::string out = name ? std::string(name->name) + ": " + (description ? description : "") : "";
        object_free(d);
        return out;
    }
};

TEST_F(ObjectOfTheDay, ADocumentedObjectWithAnExampleIsDrawnTheSameAllDay)
{
    // Must come before the first draw, which reaches the function through the symbol's thing.
    unibrowser_search_initclass();
    EXPECT_EQ(drawn(), "");
    ask("INSERT INTO _things (_name, _kind, _status, _package, _path) VALUES "
        "('beta Example', 'snippetfile', '', 'Vorl', 'Q38:/snippets')");
    // Beta is now the one complete object, so the result is certain whatever the day.
    EXPECT_EQ(drawn(), "beta: the second");
    ask("INSERT INTO _things (_name, _kind, _status, _package, _path) VALUES "
        "('alpha Example', 'snippetfile', '', 'Vorl', 'Q38:/snippets')");
    // With two complete objects the day decides, so either is accepted and the second draw must
    // repeat the first.
    const std::string first = drawn();
    EXPECT_TRUE(first == "alpha: the first" || first == "beta: the second") << first;
    EXPECT_EQ(drawn(), first);
}

}  // namespace
}  // namespace vorl::test
