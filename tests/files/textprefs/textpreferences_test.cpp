// Text preferences read as data: only messages to "vorl" with an accepted selector reach the reader,
// and nothing in the file is ever evaluated.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../filetypes/filetypes_fixture.h"
#include "files/textprefs/textpreferences.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class TextPreferencesData : public FileTypes {
protected:
    // The messages handed over, one line each: the selector and the symbols after it.
    std::vector<std::string> read(const std::string &text, long *result = nullptr)
    {
        make_file("prefs.txt", text);
        std::vector<std::string> lines;
        const long answer = textpreferences_readdata("prefs.txt", folder_id(), {"setdialogpath", "recentfile"},
                                                     [&](symbol *selector, long argc, atom *argv) {
                                                         std::string line = selector->name;
                                                         for (long i = 0; i < argc; ++i)
                                                             if (argv[i].type == AT_SYMBOL)
                                                                 line += std::string(" ") + atom_getsym(argv + i)->name;
                                                         lines.push_back(line);
                                                     });
        if (result)
            *result = answer;
        return lines;
    }
};

TEST_F(TextPreferencesData, OnlyAcceptedMessagesToTheGlobalObjectReachTheReader)
{
    struct Case {
        const char *text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"vorl setdialogpath abcd /tmp;", {"setdialogpath abcd /tmp"}},
        {"vorl recentfile TEXT /a/b.txt; vorl setdialogpath mopn /c;", {"recentfile TEXT /a/b.txt", "setdialogpath mopn /c"}},
        {"vorl quit;", {}},
        {"other setdialogpath abcd /tmp;", {}},
        {"#P setdialogpath abcd /tmp;", {}},
        {"setdialogpath abcd /tmp;", {}},
        {"vorl 5 setdialogpath;", {}},
        {"vorl setdialogpath a /x, quit; vorl recentfile T /y;", {"setdialogpath a /x", "recentfile T /y"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.text), c.lines) << c.text;
}

TEST_F(TextPreferencesData, NothingInTheFileIsEvaluated)
{
    // Evaluated, a message to a name nothing is bound to would be reported as sent to no object.
    gensym("textprefs_probe")->thing = nullptr;
    read("vorl setdialogpath abcd /tmp; textprefs_probe bang; vorl quit;");
    EXPECT_TRUE(core_double().lines().empty());
}

TEST_F(TextPreferencesData, AMissingFileAnswersMinusOneAndReadsNothing)
{
    std::vector<std::string> lines;
    const long result = textpreferences_readdata("absent.txt", folder_id(), {"setdialogpath"},
                                                 [&](symbol *s, long, atom *) { lines.push_back(s->name); });
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vorl::test
