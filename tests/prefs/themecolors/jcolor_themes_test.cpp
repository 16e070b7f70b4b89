// jcolor_themes_test.cpp: the installed themes and syntax colour sets, the start-up that applies the
// default theme and the one chosen last time, and the three preferences of colour themes: a return to
// the theme's own syntax colours, a recorded theme name and following the partner host's theme.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "prefs/styles/style_defaults.h"
#include "support/kernel/main_queue.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The global object as the themes meet it: the syntax colour set through the themes' own accessors, and
// its refreshes counted.
long s_theme_refreshes = 0;
void themes_refresh(object *) { ++s_theme_refreshes; }

object *themes_global()
{
    static object *const x = [] {
        vorlclass *c = class_new("themes_global", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(themes_refresh), "refresh", 0);
        class_addattr(c, static_cast<object *>(attribute_new("syntaxcolorset", _common_symbols->s_symbol, 0,
                                                             vorl::as_method(jcolor_getattr_syntaxcolorset),
                                                             vorl::as_method(jcolor_setattr_syntaxcolorset))));
        class_register(_common_symbols->s_nobox, c);
        return static_cast<object *>(object_alloc(c));
    }();
    return x;
}

double red_default(const char *attribute)
{
    t_jrgba c{-1, -1, -1, -1};
    EXPECT_EQ(vorl::prefs::style_getdefaultcolor(gensym(attribute), &c), 0) << attribute;
    return c.red;
}

double red_colour(const char *id)
{
    t_jrgba c{-1, -1, -1, -1};
    EXPECT_EQ(jcolor_getcolor(gensym(id), &c, nullptr), 0) << id;
    return c.red;
}

std::string theme_json(double red, bool with_set = false)
{
    const std::string r = std::to_string(red);
    return R"({"colors": [{"id": "themes_test_colour", "oncolor": [)" + r + R"(, 0, 0, 1]}],
               "styledefaults": {"bgcolor": [)" + r + R"(, 0, 0, 1]})" +
           (with_set ? R"(, "defaultsyntaxcolorset": "Dusk")" : "") + "}";
}

class ColourThemes : public ::testing::Test {
protected:
    void SetUp() override
    {
        preferences_up();
        fileformat_shutdown();
        fileformat_init();
        style_resetdefault();
        s_theme_refreshes = 0;
        ASSERT_EQ(path_frompathname(scratch_.make_folder("interfaces/themes").c_str(), &themes_, nullptr), 0);
        ASSERT_EQ(path_frompathname((scratch_.path() / "interfaces").c_str(), &interfaces_, nullptr), 0);
        _common_symbols->s_vorl->thing = themes_global();
    }
    void TearDown() override
    {
        drain_main_queue();
        _common_symbols->s_vorl->thing = nullptr;
        preferences_setchar("followzarntheme", 0);
        preferences_setsym("colortheme", gensym("default"));
        style_resetdefault();
        fileformat_shutdown();
    }
    void theme(const std::string &name, const std::string &json) const
    {
        scratch_.write("interfaces/themes/" + name, json);
    }
    void start() const { jcolor_initthemes(interfaces_, 0); }

    ScratchFolder scratch_{"colourthemes"};
    // The settings folder (where the host's theme file lies) is the test's own.
    FolderVariable settings_{"XDG_CONFIG_HOME", (scratch_.path() / "config").string()};
    short interfaces_ = 0, themes_ = 0;
};

TEST_F(ColourThemes, ThemesAndSetsAreListedByWhatTheirNamesContain)
{
    theme("default.vorltheme", theme_json(0.1));
    theme("x.vorltheme.bak", theme_json(0.2));
    theme("dusk.vorlstx", R"({"styledefaults": {}})");
    theme("notes.txt", "not a theme");
    start();
    long count = 0;
    const t_jcolor_themeentry *themes = nullptr, *sets = nullptr;
    jcolor_getthemes(&count, &themes);
    ASSERT_EQ(count, 2);
    jcolor_getsyntaxcolorsets(&count, &sets);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(sets[0].name, gensym("dusk"));
    t_jcolor_themeentry backup{};
    ASSERT_EQ(jcolor_getnamedtheme(gensym("x.vorltheme"), &backup), 0);
    EXPECT_EQ(backup.file, gensym("x.vorltheme.bak"));
    EXPECT_EQ(backup.folder, themes_);
    EXPECT_EQ(jcolor_getnamedtheme(gensym("nothing"), &backup), -1);

    const struct {
        char *text;
        const char *wanted;
    } enums[] = {{jcolor_theme_getenumstring(), "default x.vorltheme"},
                 {jcolor_syntaxcolorset_getenumstring(), "Theme Default dusk"}};
    for (const auto &e : enums) {
        ASSERT_NE(e.text, nullptr) << e.wanted;
        EXPECT_STREQ(e.text, e.wanted);
        sysmem_freeptr(e.text);
    }
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_attr_getvalueof(preferences_up(), gensym("syntaxcolorset"), gensym("enumvals"), &ac, &av), 0);
    EXPECT_EQ(ac, 2);
    sysmem_freeptr(av);
}

TEST_F(ColourThemes, WithoutSyntaxColourSetsThereAreNoSetValues)
{
    theme("default.vorltheme", theme_json(0.1));
    start();
    EXPECT_EQ(jcolor_syntaxcolorset_getenumstring(), nullptr);
    long ac = 0;
    atom *av = nullptr;
    object_attr_attr_getvalueof(preferences_up(), gensym("syntaxcolorset"), gensym("enumvals"), &ac, &av);
    EXPECT_EQ(ac, 0);
    sysmem_freeptr(av);
}

TEST_F(ColourThemes, StartUpAppliesTheDefaultThemeWholeAndBringsTheChosenOneBack)
{
    theme("default.vorltheme", theme_json(0.1));
    theme("dark.vorltheme", theme_json(0.7));
    start();
    EXPECT_EQ(preferences_getsym("colortheme"), gensym("default"));
    EXPECT_NEAR(red_default("bgcolor"), 0.1, 1e-6);
    EXPECT_NEAR(red_colour("themes_test_colour"), 0.1, 1e-6);

    // Choosing a theme records its name; its colours come at the next start.
    preferences_setsym("colortheme", gensym("dark"));
    EXPECT_EQ(preferences_getsym("colortheme"), gensym("dark"));
    EXPECT_NEAR(red_colour("themes_test_colour"), 0.1, 1e-6);
    drain_main_queue();
    start();
    EXPECT_EQ(preferences_getsym("colortheme"), gensym("dark"));
    EXPECT_NEAR(red_default("bgcolor"), 0.7, 1e-6);
    EXPECT_NEAR(red_colour("themes_test_colour"), 0.7, 1e-6);

    // A chosen theme that is no longer installed keeps its name over the default colours.
    preferences_setsym("colortheme", gensym("gone"));
    drain_main_queue();
    start();
    EXPECT_EQ(preferences_getsym("colortheme"), gensym("gone"));
    EXPECT_NEAR(red_colour("themes_test_colour"), 0.1, 1e-6);
}

TEST_F(ColourThemes, AThemeWithoutASetReturnsToTheCurrentThemesStyleDefaults)
{
    theme("default.vorltheme", theme_json(0.1));
    theme("dusky.vorltheme", theme_json(0.5, true));
    theme("other.vorltheme", theme_json(0.6));
    start();
    drain_main_queue();
    s_theme_refreshes = 0;
    EXPECT_EQ(preferences_getsym("syntaxcolorset"), gensym("Theme Default"));
    // A theme naming a set selects it, with its own style defaults.
    ASSERT_EQ(jcolor_theme_pendingrefresh(), 0);
    EXPECT_EQ(jcolor_loadtheme("dusky.vorltheme", themes_, JCOLOR_THEME_WHOLE), 0);
    EXPECT_EQ(preferences_getsym("syntaxcolorset"), gensym("Dusk"));
    EXPECT_NEAR(red_default("bgcolor"), 0.5, 1e-6);
    EXPECT_EQ(jcolor_theme_pendingrefresh(), 0);

    // One without: the set becomes "Theme Default", the style defaults of "default" come back and the
    // file's own are skipped while the refresh waits; its colours are applied.
    EXPECT_EQ(jcolor_loadtheme("other.vorltheme", themes_, JCOLOR_THEME_WHOLE), 0);
    EXPECT_EQ(preferences_getsym("syntaxcolorset"), gensym("Theme Default"));
    EXPECT_NEAR(red_default("bgcolor"), 0.1, 1e-6);
    EXPECT_NEAR(red_colour("themes_test_colour"), 0.6, 1e-6);
    EXPECT_EQ(jcolor_theme_pendingrefresh(), 1);
    EXPECT_EQ(s_theme_refreshes, 0);
    drain_main_queue();
    EXPECT_EQ(s_theme_refreshes, 1);
    EXPECT_EQ(jcolor_theme_pendingrefresh(), 0);
    // Once the refresh is done, the next such load returns to the current theme again.
    EXPECT_EQ(jcolor_loadtheme("other.vorltheme", themes_, JCOLOR_THEME_WHOLE), 0);
    EXPECT_NEAR(red_default("bgcolor"), 0.1, 1e-6);
    drain_main_queue();
    EXPECT_EQ(s_theme_refreshes, 2);
}

TEST_F(ColourThemes, FollowingTheHostsThemeLoadsItsFileAndRefreshes)
{
    theme("default.vorltheme", theme_json(0.1));
    start();
    short settings = 0;
    ASSERT_EQ(preferences_path(1, &settings), 0);
    char folder[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_toabsolutesystempath(settings, "", folder), 0);
    const std::string file = std::string(folder) + "/followzarntheme.vorltheme";
    // Without the file nothing changes and nothing is refreshed.
    std::filesystem::remove(file);
    preferences_setchar("followzarntheme", 2);
    EXPECT_EQ(s_theme_refreshes, 0);
    {
        std::ofstream(file) << theme_json(0.4);
    }
    for (const auto &[value, red, refreshes] : {std::tuple{1, 0.1, 0}, std::tuple{2, 0.4, 1}}) {
        preferences_setchar("followzarntheme", static_cast<char>(value));
        EXPECT_EQ(preferences_getchar("followzarntheme"), value);
        EXPECT_NEAR(red_colour("themes_test_colour"), red, 1e-6) << value;
        EXPECT_EQ(s_theme_refreshes, refreshes) << value;
    }
    // A restored value of 2 applies the file again at start-up.
    s_theme_refreshes = 0;
    start();
    EXPECT_NEAR(red_colour("themes_test_colour"), 0.4, 1e-6);
    EXPECT_EQ(s_theme_refreshes, 1);
    std::filesystem::remove(file);
}

TEST_F(ColourThemes, AThemeFileLargerThanFourMebibytesIsRefusedWhole)
{
    theme("huge.vorltheme", R"({"colors": [{"id": "themes_huge", "oncolor": [1, 0, 0, 1]}], "pad": ")" +
                                std::string(4u << 20, 'x') + "\"}");
    EXPECT_NE(jcolor_loadtheme("huge.vorltheme", themes_, JCOLOR_THEME_WHOLE), 0);
    EXPECT_EQ(jcolor_lookup(gensym("themes_huge")), nullptr);
}

}  // namespace
}  // namespace vorl::test
