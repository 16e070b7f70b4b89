// jcolor_themefile_test.cpp: colour theme and syntax colour set files: colour entries entered by their
// rules, a theme written and applied again, what a load answers and changes, and syntax colour sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>
#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/object/object_test_support.h"
#include "prefs/styles/style_defaults.h"
#include "support/files/json_text.h"
#include "support/platform/scratch_folder.h"
#include "vorl/dictionary.h"
#include "vorl/jcolor.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Carries colours from JSON into the registry and the global style's defaults, and back out to
// files. Entries are first entered one at a time from dictionaries, then whole files are saved,
// loaded and compared, with the answer of a load checked separately from what it changed. The file
// tests share a fixture that restarts the file formats, resets the style defaults and provides a
// scratch folder with its path number. Colour records are not reset, so a test that depends on a
// colour sets or loads it first.
void expect_theme_colour(const t_jrgba &c, const t_jrgba &wanted, const std::string &what = "")
{
    // Components may have been written as text and read back, or scaled from whole numbers, so
    // they are compared within 1e-6 and not exactly.
    EXPECT_NEAR(c.red, wanted.red, 1e-6) << what;
    EXPECT_NEAR(c.green, wanted.green, 1e-6) << what;
    EXPECT_NEAR(c.blue, wanted.blue, 1e-6) << what;
    EXPECT_NEAR(c.alpha, wanted.alpha, 1e-6) << what;
}

t_jrgba on_colour(const char *id)
{
    // No valid component is -1, so a colour that was not written cannot pass for a real one.
    t_jrgba c{-1, -1, -1, -1};
    EXPECT_EQ(jcolor_getcolor(gensym(id), &c, nullptr), 0) << id;
    return c;
}

class ThemeFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        // Shut down first, so that the formats start afresh whatever ran before in the same
        // process.
        fileformat_shutdown();
        fileformat_init();
        style_resetdefault();
        // Loads and saves take a file name and a folder number, and this turns the scratch
        // folder's path into that number.
        ASSERT_EQ(path_frompathname(scratch_.make_folder("themes").c_str(), &folder_, nullptr), 0);
    }
    void TearDown() override
    {
        // The style defaults are shared by the process, so what a theme put there is taken out
        // again for the next test.
        style_resetdefault();
        fileformat_shutdown();
    }
    std::string read(const char *name) const { return ScratchFolder::read(scratch_.path() / "themes" / name); }
    // Writes into the same "themes" folder that the folder number stands for, so a load by name
    // finds the file.
    void write(const char *name, const std::string &json) const { scratch_.write(std::string("themes/") + name, json); }

    // As a member of the fixture the folder exists before SetUp and until after TearDown.
    ScratchFolder scratch_{"themefiles"};
    short folder_ = 0;
};

TEST(ThemeColourEntries, ColoursFollowTheEntryRulesAndKnownIdsKeepTheirOtherFields)
{
    // This test uses no files and so no fixture; it has to bring the objects up itself.
    objects_up();
    const struct {
        const char *json;
        t_jrgba on;
        bool has_off;
    } cases[] = {
        {R"({"id": "test_entry_ints", "oncolor": [255, 0, 51], "offcolor": [0.5, 0.5, 0.5, 0.5]})",
         {1, 0, 0.2, 1}, true},
        {R"({"id": "test_entry_short", "oncolor": [0.5, 0.5]})", {0, 0, 0, 1}, false},
        {R"({"id": "test_entry_long", "oncolor": [0.1, 0.2, 0.3, 0.4, 0.9]})", {0.1, 0.2, 0.3, 0.4}, false},
        {R"({"id": "test_entry_red_ints", "oncolor": [255, 0, 0]})", {1, 0, 0, 1}, false},
        {R"({"id": "test_entry_red_floats", "oncolor": [1.0, 0.0, 0.0]})", {1, 0, 0, 1}, false},
        {R"({"id": "test_entry_two", "oncolor": [1.0, 1.0]})", {0, 0, 0, 1}, false},
        {R"({"id": "test_entry_missing"})", {0, 0, 0, 1}, false},
        // Numbers beyond the range are held to it.
        {R"({"id": "test_entry_wild", "oncolor": [2.0, -0.5, 510, 0.5]})", {1, 0, 1, 0.5}, false},
    };
    // Whole numbers count from 0 to 255 and fractions from 0 to 1: 255, 0, 51 becomes 1, 0, 0.2,
    // because 51 / 255 is 0.2. Three components get an alpha of 1, a fifth is ignored, and fewer
    // than three, or none, give opaque black. In the last row 2.0 and 510 are held to 1 and -0.5
    // to 0.
    for (const auto &c : cases) {
        _dictionary *entry = json_dictionary(c.json);
        ASSERT_NE(entry, nullptr) << c.json;
        jcolor_fromdictionary(entry, 0);
        object_free(entry);
    }
    // Checked in a second pass, when the entries have all been entered, so a later one that
    // disturbed an earlier record would show.
    for (const auto &c : cases) {
        _dictionary *probe = json_dictionary(c.json);
        symbol *id = nullptr;
        dictionary_getsym(probe, gensym("id"), &id);
        // The id is still used below: it is a symbol, which does not go away with the dictionary
        // it was read from.
        object_free(probe);
        const t_jcolor *made = jcolor_lookup(id);
        ASSERT_NE(made, nullptr) << id->name;
        expect_theme_colour(made->oncolor, c.on, id->name);
        // The flag marks a record without an off colour, so it must be clear exactly where the
        // entry gave one.
        EXPECT_EQ((made->flags & JCOLOR_FLAG_NO_OFFCOLOR) == 0, c.has_off) << id->name;
        // A theme entry for an unknown id makes a hidden colour.
        EXPECT_EQ(made->visibility, gensym("hidden")) << id->name;
    }

    const t_jrgba red{1, 0, 0, 1};
    jcolor_new(gensym("test_entry_known"), &red, &red, 4, "Known", "Patching", "essential");
    // The entry offers another label and no off colour. As a theme entry it may change the colours
    // of a known record but not its label, flags or visibility.
    _dictionary *entry = json_dictionary(R"({"id": "test_entry_known", "oncolor": [0.0, 1.0, 0.0], "label": "Other"})");
    ASSERT_NE(entry, nullptr);
    jcolor_fromdictionary(entry, 0);
    const t_jcolor *known = jcolor_lookup(gensym("test_entry_known"));
    expect_theme_colour(known->oncolor, {0, 1, 0, 1});
    expect_theme_colour(known->offcolor, {0, 0, 0, 0}, "an entry without an off colour clears the record's");
    EXPECT_EQ(known->flags, 4);
    EXPECT_EQ(known->label, gensym("Known"));
    EXPECT_EQ(known->visibility, gensym("essential"));
    // A record without an off colour keeps its (unused) off colour whatever the theme entry gives.
    const t_jrgba grey{0.5, 0.5, 0.5, 1};
    jcolor_new(gensym("test_entry_single"), &red, &grey, JCOLOR_FLAG_NO_OFFCOLOR, nullptr, nullptr, nullptr);
    // Both colours are given, but the record is flagged as having no off colour, so the blue is
    // taken and the green is not.
    _dictionary *single = json_dictionary(R"({"id": "test_entry_single", "oncolor": [0, 0, 255], "offcolor": [0, 255, 0]})");
    jcolor_fromdictionary(single, 0);
    object_free(single);
    expect_theme_colour(jcolor_lookup(gensym("test_entry_single"))->oncolor, {0, 0, 1, 1});
    expect_theme_colour(jcolor_lookup(gensym("test_entry_single"))->offcolor, grey);
    // Made from the interface-colour file, the entry replaces the record whole.
    jcolor_fromdictionary(entry, 1);
    object_free(entry);
    known = jcolor_lookup(gensym("test_entry_known"));
    EXPECT_EQ(known->label, gensym("Other"));
    // The entry names no visibility, and in this form nothing is carried over from the old record,
    // so "essential" is gone.
    EXPECT_EQ(known->visibility, nullptr);
}

// The shipped interface-colour file names every id the code asks for, with the colours the compiled
// fallback gives them.
TEST_F(ThemeFiles, TheInterfaceColourFileDefinesEveryColourTheCodeNames)
{
    short interfaces = 0;
    // The path starts at the test data and climbs to the resources folder beside the tests.
    ASSERT_EQ(path_frompathname(VORL_TEST_DATA_DIR "/../../resources/interfaces", &interfaces, nullptr), 0);
    long count = 0;
    symbol **ids = nullptr;
    ASSERT_EQ(jcolor_getnames(&count, &ids), 0);
    // Holds copies of the colours, taken before the file is loaded, since loading changes the
    // records themselves.
    std::vector<std::pair<symbol *, t_jrgba>> compiled;
    // Ids beginning with "test_" are left out: other tests in the same process may have added
    // them, and they are no part of the compiled colours.
    for (long i = 0; i < count; ++i)
        if (std::string_view(ids[i]->name).find("test_") != 0)
            compiled.emplace_back(ids[i], jcolor_lookup(ids[i])->oncolor);
    sysmem_freeptr(ids);
    // The file leaves the style defaults to the global style's built-in ones: a whole load answers the
    // missing "styledefaults".
    EXPECT_EQ(jcolor_interface_fromfile("vorlcolors.json", interfaces), -1);
    // A file that cannot be found is also answered with a value other than 0.
    EXPECT_NE(jcolor_interface_fromfile("no-such-colours.json", interfaces), 0);
    std::ifstream wanted(VORL_TEST_DATA_DIR "/prefs/theme_colour_ids.txt");
    std::string id;
    while (std::getline(wanted, id)) {
        const t_jcolor *c = jcolor_lookup(gensym(id.c_str()));
        ASSERT_NE(c, nullptr) << id;
        // A label and a category are required of the listed ids once the file is in.
        EXPECT_NE(c->label, nullptr) << id;
        EXPECT_NE(c->category, nullptr) << id;
    }
    // Ids beginning with "theme_" are not compared, as those colours go with the style defaults;
    // the next test sees "theme_bgcolor" follow "bgcolor".
    for (const auto &[name, colour] : compiled)
        if (std::string_view(name->name).find("theme_") != 0)
            expect_theme_colour(jcolor_lookup(name)->oncolor, colour, name->name);
}

TEST_F(ThemeFiles, ASavedThemeBringsItsColoursAndStyleDefaultsBack)
{
    const t_jrgba saved{0.25, 0.5, 0.75, 1};
    jcolor_setcolor(gensym("toolbar_badge"), &saved, nullptr);
    // The atoms are a temporary that lasts until the end of this statement, long enough for the
    // call that reads them.
    style_setdefaultvalue(gensym("bgcolor"), 4, make_atoms({F(0.1), F(0.2), F(0.3), F(1)}).data());
    // The style defaults are written as theme colours too; the whole-theme form leaves those out.
    _dictionary *theme_colours = dictionary_sprintf("@color 0.5 0.5 0.5 1");
    style_defaultcolors_fromdictionary(theme_colours);
    object_free(theme_colours);
    ASSERT_EQ(jcolor_savetheme("mine.vorltheme", folder_, JCOLOR_THEME_WHOLE | JCOLOR_THEME_NO_STYLECOLORS), 0);
    const std::string text = read("mine.vorltheme");
    // The names are searched for with their quotes, so a longer name that merely contains one does
    // not count.
    EXPECT_NE(text.find("\"toolbar_badge\""), std::string::npos);
    EXPECT_NE(text.find("\"styledefaults\""), std::string::npos);
    EXPECT_EQ(text.find("\"theme_color\""), std::string::npos);
    EXPECT_EQ(text.find("\"flags\""), std::string::npos);
    EXPECT_EQ(text.find("\"visibility\""), std::string::npos);
    EXPECT_EQ(text.find("\"defaultsyntaxcolorset\""), std::string::npos);
    // Shows that the ids are written in order. A missing "assistance_background" fails as well,
    // because find then answers npos, the largest value there is.
    EXPECT_LT(text.find("\"assistance_background\""), text.find("\"toolbar_badge\""));

    const t_jrgba other{0, 0, 0, 1};
    // The colour is changed and the style defaults are reset, so the values checked after the load
    // can have come from the file alone.
    jcolor_setcolor(gensym("toolbar_badge"), &other, nullptr);
    style_resetdefault();
    EXPECT_EQ(jcolor_loadtheme("mine.vorltheme", folder_, JCOLOR_THEME_WHOLE), 0);
    expect_theme_colour(on_colour("toolbar_badge"), saved);
    t_jrgba bg{};
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("bgcolor"), &bg), 0);
    expect_theme_colour(bg, {0.1, 0.2, 0.3, 1});
    // The style default for the background is seen through its theme colour too, with the same
    // value.
    expect_theme_colour(on_colour("theme_bgcolor"), {0.1, 0.2, 0.3, 1});

    // Without the flag the theme colours are written as well.
    ASSERT_EQ(jcolor_savetheme("all.vorltheme", folder_, 0), 0);
    EXPECT_NE(read("all.vorltheme").find("\"theme_color\""), std::string::npos);
    // Style defaults are written for a whole theme; with no flags they are left out.
    EXPECT_EQ(read("all.vorltheme").find("\"styledefaults\""), std::string::npos);
}

TEST_F(ThemeFiles, ALoadAnswersByWhatTheFileHasAndAnUnreadableOneChangesNothing)
{
    write("colours.vorltheme", R"({"colors": [{"id": "test_load_colour", "oncolor": [0.0, 0.0, 1.0]}]})");
    write("styles.vorltheme", R"({"colors": [{"id": "test_load_skipped", "oncolor": [0.0, 0.0, 1.0]}],
                                  "styledefaults": {"color": [0.3, 0.3, 0.3, 1.0]}})");
    // The text stops inside the array, so it cannot be parsed.
    write("broken.vorltheme", R"({"colors": [)");
    // Without the whole-theme flag, colours alone are enough for an answer of 0.
    EXPECT_EQ(jcolor_loadtheme("colours.vorltheme", folder_, 0), 0);
    expect_theme_colour(on_colour("test_load_colour"), {0, 0, 1, 1});
    // A whole theme answers 0 only with style defaults, yet takes its colours.
    write("colours.vorltheme", R"({"colors": [{"id": "test_load_colour", "oncolor": [1.0, 0.0, 0.0]}]})");
    // The colour was blue from the first load and is red in the file now, so the check that
    // follows tells whether a load answering an error still entered it.
    EXPECT_NE(jcolor_loadtheme("colours.vorltheme", folder_, JCOLOR_THEME_WHOLE), 0);
    expect_theme_colour(on_colour("test_load_colour"), {1, 0, 0, 1});
    // Style defaults only: the colours stay as they are.
    EXPECT_EQ(jcolor_loadtheme("styles.vorltheme", folder_, JCOLOR_THEME_WHOLE | JCOLOR_THEME_NO_COLORS), 0);
    // The file does list this colour, so a record under its id would mean that the flag had been
    // ignored.
    EXPECT_EQ(jcolor_lookup(gensym("test_load_skipped")), nullptr);
    t_jrgba c{};
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("color"), &c), 0);
    expect_theme_colour(c, {0.3, 0.3, 0.3, 1});

    for (const char *name : {"broken.vorltheme", "missing.vorltheme"}) {
        // Earlier messages are dropped, so the one looked for below must come from this load.
        core_double().clear();
        EXPECT_NE(jcolor_loadtheme(name, folder_, JCOLOR_THEME_WHOLE), 0) << name;
        const std::vector<std::string> posted = posted_texts();
        // The message has to match in full, with the file name at its end.
        EXPECT_NE(std::find(posted.begin(), posted.end(), std::string("error reading theme ") + name), posted.end())
            << name;
    }
    // Still red from the load before the two failures.
    expect_theme_colour(on_colour("test_load_colour"), {1, 0, 0, 1});
}

TEST_F(ThemeFiles, StyleDefaultsLackingSyntaxColoursTakeThemFromTheEditorColours)
{
    const t_jrgba keyword{0.9, 0.1, 0.1, 1};
    // The editor's keyword colour is the source for "syntax_attributecolor", which the file below
    // does not give.
    jcolor_setcolor(gensym("jed_expr_keyword"), &keyword, nullptr);
    write("partial.vorltheme", R"({"styledefaults": {"syntax_objectcolor": [0.2, 0.2, 0.2, 1.0]}})");
    ASSERT_EQ(jcolor_loadtheme("partial.vorltheme", folder_, JCOLOR_THEME_WHOLE), 0);
    t_jrgba c{};
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("syntax_objectcolor"), &c), 0);
    // A syntax colour that the file does give is kept and not replaced by the editor's.
    expect_theme_colour(c, {0.2, 0.2, 0.2, 1});
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("syntax_attributecolor"), &c), 0);
    expect_theme_colour(c, keyword);
}

TEST_F(ThemeFiles, ASyntaxColourSetHoldsTheFourSyntaxColoursOfTheGlobalStyle)
{
    style_setdefaultvalue(gensym("syntax_objargcolor"), 4, make_atoms({F(0.4), F(0.3), F(0.2), F(1)}).data());
    // With 0 the set is taken from the global style, which holds the value set on the line above.
    ASSERT_EQ(jcolor_savesyntaxcolorset("mine.vorlstx", folder_, 0), 0);
    _dictionary *set = nullptr;
    ASSERT_EQ(dictionary_read("mine.vorlstx", folder_, &set), 0);
    // The file has "styledefaults" and nothing else, so loading it brings no colour entries.
    EXPECT_EQ(dictionary_getentrycount(set), 1);
    _dictionary *defaults = nullptr;
    ASSERT_EQ(dictionary_getdictionary(set, gensym("styledefaults"), reinterpret_cast<object **>(&defaults)), 0);
    // Four entries, although one default was set here: the other syntax colours are written with
    // the values they have.
    EXPECT_EQ(dictionary_getentrycount(defaults), 4);
    // The inner dictionary belongs to the set and goes with it.
    object_free(set);

    // Loaded back into other defaults, it sets them again.
    style_resetdefault();
    ASSERT_EQ(jcolor_loadtheme("mine.vorlstx", folder_, JCOLOR_THEME_WHOLE), 0);
    t_jrgba c{};
    ASSERT_EQ(vorl::prefs::style_getdefaultcolor(gensym("syntax_objargcolor"), &c), 0);
    expect_theme_colour(c, {0.4, 0.3, 0.2, 1});

    // From the active window's patcher, with no window there is nothing to write.
    EXPECT_EQ(jcolor_savesyntaxcolorset("window.vorlstx", folder_, 1), -1);
    // The failed save must not leave an empty or partial file behind.
    EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "themes" / "window.vorlstx"));
}

}  // namespace
}  // namespace vorl::test
