// The glossary that start-up files define and the clue bar shows, and the process-wide options of
// "setoption": what each takes and what it leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/vorl_object_definitions.h"
#include "files/path/path_locate.h"
#include "files/settings/files_settings.h"
#include "global_object.h"
#include "support/kernel/core_double.h"
#include "views/glue/interface_clue.h"
#include "vorl/attribute.h"

namespace vorl::test {
namespace {

// A clue bar that notes what it is asked to show.
class NotedClue final : public interface_clue {
public:
    NotedClue() : previous_(set_clue_interface(this)) {}
    ~NotedClue() override { set_clue_interface(previous_); }
    void writetext(long, long, const char *headline, const char *text) override
    {
        shown.push_back(std::string(headline) + ": " + text);
    }
    void clear_bar(object *, long) override { shown.push_back("(cleared)"); }
    std::vector<std::string> shown;

private:
    interface_clue *previous_;
};

TEST_F(GlobalObject, TheGlossaryShowsDefinedTermsAndClearsTheClueBar)
{
    NotedClue clue;
    send("definejargon", {S("metro"), S("a"), S("steady"), L(2), S("beats")});
    send("definejargon", {S("lonely")});                // nothing to define
    send("definejargon", {S("clear"), S("never"), S("defined")});
    send("definejargon", {S("metro"), S("a"), S("clock")});  // replaces the first
    send("jargon", {S("metro")});
    send("jargon", {S("lonely")});
    send("jargon", {S("clear")});
    send("jargon", {});
    EXPECT_EQ(clue.shown, (std::vector<std::string>{"metro: a clock", "(cleared)", "(cleared)"}));
    clue.shown.clear();
    send("killjargon", {});
    send("jargon", {S("metro")});
    EXPECT_TRUE(clue.shown.empty()) << "the glossary is gone";
}

TEST_F(GlobalObject, SetoptionSetsTheOptionsItKnowsAndNothingElse)
{
    send("setoption", {S("cantclosetoplevelpatchers"), L(1)});
    EXPECT_EQ(g_vorl_cantclosetoplevelpatchers, 1);
    send("setoption", {S("cantclosetoplevelpatchers"), L(0)});
    EXPECT_EQ(g_vorl_cantclosetoplevelpatchers, 0);
    const long overdrive = object_attr_getlong(global_object(), gensym("overdrive"));
    send("setoption", {S("overdrive"), L(overdrive ? 0 : 1)});
    EXPECT_EQ(object_attr_getlong(global_object(), gensym("overdrive")), overdrive ? 0 : 1);
    send("setoption", {S("overdrive"), L(overdrive)});
    // Searching for missing files is the collectives' exclusive mode turned off.
    send("setoption", {S("searchformissingfiles"), L(0)});
    EXPECT_EQ(vorl::files::files_settings().collectiveexclusive, 1);
    send("setoption", {S("searchformissingfiles"), L(1)});
    EXPECT_EQ(vorl::files::files_settings().collectiveexclusive, 0);
    core_double().clear();
    send("setoption", {S("nosuchoption"), L(1)});
    send("setoption", {S("overdrive")});
    EXPECT_TRUE(posted_texts().empty());
    EXPECT_EQ(object_attr_getlong(global_object(), gensym("overdrive")), overdrive);
}

}  // namespace
}  // namespace vorl::test
