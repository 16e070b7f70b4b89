// The global object's theme and style messages: saving a theme or syntax colour set where the message
// or the save dialog says, loading a theme from the application's themes or a package's, the global
// style's defaults, and the favourite fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/path/appfolders.h"
#include "global_object.h"
#include "kernel/base/fourcc.h"
#include "prefs/styles/style_defaults.h"
#include "support/files/packages_double.h"
#include "support/platform/scratch_folder.h"
#include "views/fontpanel/fontpanel.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

// Fixture that makes a scratch folder the application's folder and puts a PackagesDouble in place
// of the shared core double, so that saves and loads touch temporary files and posted lines and
// dialog requests can be read back. The style defaults and g_vorl_path are global, so both are put
// back after the test.
class Themes : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        style_resetdefault();
        // Taken before path_frompathname below overwrites g_vorl_path. If that assertion fails,
        // GoogleTest skips the test body but still runs TearDown, which then has the right value
        // to restore.
        saved_application_ = g_vorl_path;
        // Created empty; the cancelled-dialog test relies on that when it checks that nothing was
        // written.
        themes_ = app_.make_folder("interfaces/themes");
        ASSERT_EQ(path_frompathname(app_.path().c_str(), &g_vorl_path, nullptr), 0);
        packages_.install();
    }
    void TearDown() override
    {
        // packages_ is a member and is destroyed after TearDown, so the shared double has to take
        // over again while it is still alive.
        core_double().install();
        core_double().set_dialog_choice(std::nullopt);
        g_vorl_path = saved_application_;
        style_resetdefault();
    }
    // Writes a theme of one colour, pasting id and rgb unescaped into the JSON:
    // "test_theme_default" with "0.5, 0.0, 0.0" gives an entry whose oncolor is [0.5, 0.0, 0.0].
    void theme(const std::string &relative, const char *id, const char *rgb) const
    {
        app_.write(relative, std::string(R"({"colors": [{"id": ")") + id + R"(", "oncolor": [)" + rgb +
                                 R"(]}], "styledefaults": {}})");
    }
    std::vector<std::string> posted() const
    {
        std::vector<std::string> texts;
        for (const PostedLine &line : packages_.lines())
            texts.push_back(line.text);
        return texts;
    }
    static double red(const char *id)
    {
        // Starts at -1, outside the range of a colour component, so a lookup that fills nothing in
        // cannot pass for an expected red.
        t_jrgba c{-1, -1, -1, -1};
        jcolor_getcolor(gensym(id), &c, nullptr);
        return c.red;
    }

    ScratchFolder app_{"app-themes"};
    std::string themes_;
    PackagesDouble packages_;
    short saved_application_ = 0;
};

TEST_F(Themes, SavingWritesToThePathGivenOrABareNameIntoTheApplicationsThemes)
{
    const std::string elsewhere = app_.make_folder("elsewhere") + "/given.vorltheme";
    send("savetheme", {S(elsewhere.c_str())});
    EXPECT_TRUE(fs::exists(elsewhere));
    send("savetheme", {S("bare.vorltheme")});
    EXPECT_TRUE(fs::exists(themes_ + "/bare.vorltheme"));
    send("savesyntaxcolors", {S("bare.vorlstx")});
    ASSERT_TRUE(fs::exists(themes_ + "/bare.vorlstx"));
    // The file must exist before this check counts: a syntax colour set is told from a whole theme
    // by having no "colors" key.
    EXPECT_EQ(ScratchFolder::read(themes_ + "/bare.vorlstx").find("\"colors\""), std::string::npos);
    // From the active window, which there is not: nothing is written.
    send("savesyntaxcolors", {S("window.vorlstx"), L(1)});
    EXPECT_FALSE(fs::exists(themes_ + "/window.vorlstx"));
}

TEST_F(Themes, WithoutANameTheSaveDialogProposesTheDefaultThemeAndCancellingWritesNothing)
{
    const struct {
        const char *message;
        uint32_t type;
    } cases[] = {{"savetheme", vorl::fourcc("qjST")}, {"savesyntaxcolors", vorl::fourcc("qjCT")}};
    for (const auto &c : cases) {
        // Cleared in each round, so that the single request expected below belongs to this message
        // and not to the one before.
        packages_.clear();
        packages_.set_dialog_choice(std::nullopt);
        send(c.message, {});
        const std::vector<DialogRequest> asked = packages_.dialog_requests();
        ASSERT_EQ(asked.size(), 1u) << c.message;
        // Both messages propose the same file name; what differs is the file type they ask for.
        EXPECT_EQ(asked[0].proposed, "default.vorltheme");
        EXPECT_EQ(asked[0].types, std::vector<uint32_t>{c.type});
        EXPECT_TRUE(fs::is_empty(themes_)) << c.message;
    }
    short chosen = 0;
    ASSERT_EQ(path_frompathname(app_.make_folder("chosen").c_str(), &chosen, nullptr), 0);
    // The choice pairs a name with a folder's path id, so the file has to land in "chosen" and not
    // in the themes folder.
    packages_.set_dialog_choice(DialogChoice{"picked.vorltheme", chosen, vorl::fourcc("qjST")});
    send("savetheme", {});
    EXPECT_TRUE(fs::exists(app_.path() / "chosen" / "picked.vorltheme"));
}

TEST_F(Themes, LoadingTakesTheApplicationsThemeElseTheFirstPackageHoldingIt)
{
    // Files of the same name carry different reds, so the red read back tells which copy was
    // loaded: for shared.vorltheme 0.25 is the application's and 0.75 the package's. The values
    // are exact in binary, which allows comparing with EXPECT_EQ.
    theme("interfaces/themes/default.vorltheme", "test_theme_default", "0.5, 0.0, 0.0");
    theme("interfaces/themes/shared.vorltheme", "test_theme_shared", "0.25, 0.0, 0.0");
    theme("PkgA/interfaces/themes/shared.vorltheme", "test_theme_shared", "0.75, 0.0, 0.0");
    theme("PkgA/interfaces/themes/packaged.vorltheme", "test_theme_packaged", "0.125, 0.0, 0.0");
    theme("PkgB/interfaces/themes/packaged.vorltheme", "test_theme_packaged", "1.0, 0.0, 0.0");
    // The order matters: both packages hold packaged.vorltheme, and 0.125 from PkgA, listed first,
    // must win over 1.0 from PkgB.
    packages_.roots = {(app_.path() / "PkgA").string(), (app_.path() / "PkgB").string()};

    send("loadtheme", {});
    EXPECT_EQ(red("test_theme_default"), 0.5);
    send("loadtheme", {S("shared.vorltheme")});
    EXPECT_EQ(red("test_theme_shared"), 0.25);
    send("loadtheme", {S("packaged.vorltheme")});
    EXPECT_EQ(red("test_theme_packaged"), 0.125);
    EXPECT_TRUE(posted().empty());

    send("loadtheme", {S("nowhere.vorltheme")});
    EXPECT_EQ(posted(), std::vector<std::string>{"loadtheme: nowhere.vorltheme: no such theme"});
}

TEST_F(Themes, StyleDefaultsAreSetByAttributeAndResetWhole)
{
    _dictionary *theme_colours = dictionary_sprintf("@bubble_bgcolor 1 1 1 1");
    style_defaultcolors_fromdictionary(theme_colours);
    object_free(theme_colours);
    // Blue differs from red and green and from the 1 set above, so 0.25 read back shows that the
    // components arrived in their places.
    send("setdefaultstylecolor", {S("bubble_bgcolor"), F(0.5), F(0.5), F(0.25), F(1)});
    t_jrgba c{};
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("bubble_bgcolor"), &c), 0);
    EXPECT_EQ(c.blue, 0.25);
    // The same setting is also visible as a named colour, under the attribute's name with "theme_"
    // in front.
    EXPECT_EQ(red("theme_bubble_bgcolor"), 0.5);
    // An attribute alone is no value.
    send("setdefaultstylecolor", {S("bubble_bgcolor")});
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("bubble_bgcolor"), &c), 0);
    EXPECT_EQ(c.blue, 0.25);
    send("resetdefaultstyle", {});
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("bubble_bgcolor"), &c), 0);
    // Blue has gone from 1 to 0.25 and back to 1, the value in the dictionary given at the start.
    EXPECT_EQ(c.blue, 1.0);
}

// Favourites are kept in a dictionary under the font's name, so adding a name again makes no
// second entry; an empty name is not stored.
TEST_F(Themes, AFavouriteFontIsAddedOnce)
{
    send("favoritefont", {S("Vorl Test Sans")});
    send("favoritefont", {S("Vorl Test Sans")});
    send("favoritefont", {S("")});
    _dictionary *favourites = fontpanel_getfavorites();
    EXPECT_TRUE(dictionary_hasentry(favourites, gensym("Vorl Test Sans")));
    EXPECT_FALSE(dictionary_hasentry(favourites, gensym("")));
}

}  // namespace
}  // namespace vorl::test
