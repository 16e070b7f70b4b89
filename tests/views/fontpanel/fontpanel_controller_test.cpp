// fontpanel_controller_test.cpp: the font panel controller without a window: which fonts it records as
// recent and favourite, applying a chosen font to boxes of a patcher as one undoable step (or none when
// nothing changes), and the two list files in the settings folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "views/fontpanel/fontpanel.h"
#include "views/fontpanel/fontpanel_state.h"
#include "views/support/fontpanel_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/jpatcher_api.h"
#include "vorl/preferences.h"
#include "patcher/controller/jpatchercontroller.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// Tests the controller through its global object and functions, with boxes of a scratch patcher as
// the targets.
class FontPanelController : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The controller is one instance shared by the tests, so its lists and targets are
        // forgotten before each one starts.
        global_ = fontpanel_global_up();
        fontpanel_forget();
        patcher_ = fontpanel_patcher();
    }
    void TearDown() override
    {
        // Forgets first, because the targets may be boxes of the patcher that is freed next.
        fontpanel_forget();
        object_free(patcher_);
    }
    // Hands the controller these targets, as a window that is no patcher view does.
    static void target(std::vector<object *> objects)
    {
        // The atoms live just for the length of the call. Their count is passed as a pointer-sized
        // value, as object_method expects.
        std::vector<atom> atoms(objects.size());
        for (size_t i = 0; i < objects.size(); ++i)
            atom_setobj(&atoms[i], objects[i]);
        object_method(fontpanel_getinstance(), gensym("set"), reinterpret_cast<void *>(atoms.size()), atoms.data(),
                      nullptr);
    }
    // The names come in the order they were recorded, oldest first.
    static Names recent() { return dictionary_keys(fontpanel_getrecent(0)); }

    fontpanel_global *global_ = nullptr;
    object *patcher_ = nullptr;
};

TEST_F(FontPanelController, ANewNameForTheSameTargetsReplacesTheOneRecordedBeforeIt)
{
    object *a = font_box_in(patcher_, "Arial", 12), *b = font_box_in(patcher_, "Arial", 12);
    struct Step {
        object *targets;  // replaced before the name is recorded, when given
        const char *name;
        Names after;
    };
    // Each step builds on the list the one before it left. "DejaVu Sans" replaces "Lato" while a
    // stays the target. Once b is the target, "DejaVu Sans" is settled and "Liberation Serif" is
    // added after it.
    const Step steps[] = {
        {a, "Lato", {"Lato"}},
        {nullptr, "DejaVu Sans", {"DejaVu Sans"}},           // the same targets: replaced
        {b, "Liberation Serif", {"DejaVu Sans", "Liberation Serif"}},
        {nullptr, "DejaVu Sans", {"DejaVu Sans", "Liberation Serif"}},  // listed: stays in place
        {a, "", {"DejaVu Sans", "Liberation Serif"}},                   // the empty name is never recorded
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        // A null entry keeps the targets of the step before, which is what makes the next name a
        // replacement.
        if (s.targets)
            target({s.targets});
        fontpanel_addrecent(gensym(s.name));
        EXPECT_EQ(recent(), s.after);
    }
}

TEST_F(FontPanelController, TheTwentyFirstRecentFontDropsTheOldest)
{
    // Two boxes are needed because the targets must change between names: with one box each name
    // would replace the last and the list would not grow.
    object *boxes[] = {font_box_in(patcher_, "Arial", 12), font_box_in(patcher_, "Arial", 12)};
    Names expected;
    // Names "Font 0" to "Font 20" are 21 in all. The list holds 20, so "Font 0" drops out and
    // "Font 1" comes first.
    for (int i = 0; i < 21; ++i) {
        target({boxes[i % 2]});
        const std::string name = "Font " + std::to_string(i);
        fontpanel_addrecent(gensym(name.c_str()));
        expected.push_back(name);
    }
    expected.erase(expected.begin());
    EXPECT_EQ(recent(), expected);
    // Favourites: once each, never the empty name.
    for (const char *name : {"Lato", "", "Lato", "DejaVu Serif"})
        fontpanel_addfavorite(gensym(name));
    EXPECT_EQ(dictionary_keys(fontpanel_getfavorites()), (Names{"Lato", "DejaVu Serif"}));
    // Only the fixed-width fonts, in a copy.
    target({boxes[0]});
    fontpanel_addrecent(gensym("Liberation Mono"));
    EXPECT_EQ(dictionary_keys(fontpanel_getrecent(1)), Names{"Liberation Mono"});
    // Asking for the fixed-width fonts must not shorten the list itself, which is still full at 20
    // names.
    EXPECT_EQ(recent().size(), 20u);
    // A fixed-width font comes back unchanged and another is exchanged. Which font takes its place
    // is left open here.
    EXPECT_EQ(fontpanel_enforce_fixedwidth(gensym("Liberation Mono")), gensym("Liberation Mono"));
    EXPECT_NE(fontpanel_enforce_fixedwidth(gensym("Liberation Serif")), gensym("Liberation Serif"));
}

TEST_F(FontPanelController, AChosenFontChangesTheTargetsThatLackItInOneStep)
{
    object *a = font_box_in(patcher_, "Arial", 12), *b = font_box_in(patcher_, "Arial", 12),
           *c = font_box_in(patcher_, "Lato", 18);
    ASSERT_TRUE(a && b && c);
    const auto font_of = [](object *box) { return std::string(object_attr_getsym(box, gensym("fontname"))->name); };
    // Steps are counted relative to this point, since adding the boxes may already have left some.
    // Setting the attribute on the global object is what applies the font to the targets.
    target({a, b});
    const long before = undo_steps(patcher_);
    object_attr_setsym(&global_->ob, gensym("fontpanelfontname"), gensym("Arial"));
    EXPECT_EQ(undo_steps(patcher_), before) << "all targets have the font already";

    // a has Arial and c has Lato, so choosing Lato changes a alone, in one step. b has Arial too
    // but is not a target and keeps it.
    target({a, c});
    object_attr_setsym(&global_->ob, gensym("fontpanelfontname"), gensym("Lato"));
    ASSERT_EQ(undo_steps(patcher_), before + 1);
    EXPECT_EQ(newest_step(patcher_), "Change Font");
    EXPECT_EQ(font_of(a), "Lato");
    EXPECT_EQ(font_of(b), "Arial");
    // c is 18 already and a is 12, so again one step is made, for a.
    object_attr_setfloat(&global_->ob, gensym("fontpanelfontsize"), 18);
    EXPECT_EQ(undo_steps(patcher_), before + 2);
    EXPECT_EQ(object_attr_getfloat(a, gensym("fontsize")), 18);
    // The newest step goes first: this undoes the size and the next call undoes the name.
    ASSERT_EQ(jpatchercontroller_undo(jpatcher_get_controller(patcher_)), 0);
    ASSERT_EQ(jpatchercontroller_undo(jpatcher_get_controller(patcher_)), 0);
    EXPECT_EQ(font_of(a), "Arial");
    EXPECT_EQ(font_of(c), "Lato") << "the box that had the font was not part of the step";
    EXPECT_EQ(object_attr_getfloat(a, gensym("fontsize")), 12);
}

// A window of the panel's clients that is its own associated view, as a window object answers "getassoc".
object *active_client_window()
{
    // The class is made and registered once, on the first call, and reused by later ones.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("fontpanel.activewindow", nullptr, nullptr, sizeof(object), nullptr, 0);
        fontpanel_clientwindow_initclass(made);
        // The unary plus turns the lambda into a plain function pointer, which is what as_method
        // is given.
        class_addmethod(made, vorl::as_method(+[](object *x) { return x; }), "getassoc", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

TEST_F(FontPanelController, TheActiveWindowsFontTargetBecomesTheTargets)
{
    object *window = active_client_window();
    // Setting the attribute makes the controller ask the window for its associated view. This
    // window answers with itself, so it is both the view and the one target.
    object_attr_setobj(&global_->ob, gensym("activewindow"), window);
    vorl::views::FontPanelTargets held = vorl::views::fontpanel_targets();
    ASSERT_EQ(held.count, 1);
    EXPECT_EQ(held.targets[0], window);
    EXPECT_EQ(held.view, window);
    // A chosen font goes to the window directly, without any patcher's Undo.
    object_attr_setsym(&global_->ob, gensym("fontpanelfontname"), gensym("Liberation Serif"));
    EXPECT_EQ(object_attr_getsym(window, gensym("fontname")), gensym("Liberation Serif"));
    // No active window: the view and the targets are forgotten.
    object_attr_setobj(&global_->ob, gensym("activewindow"), nullptr);
    // held is a copy taken earlier, so it has to be fetched again to see the change.
    held = vorl::views::fontpanel_targets();
    EXPECT_EQ(held.count, 0);
    EXPECT_EQ(held.view, nullptr);
    // The window is freed after the controller has let go of it, so no target is left pointing at
    // it.
    object_free(window);
}

TEST_F(FontPanelController, TheListsAreReadFromAndWrittenToTheSettingsFolder)
{
    ScratchFolder home("fontpanel");
    t_fontpanel *x = vorl::views::fontpanel::existing();
    ASSERT_NE(x, nullptr);
    {
        // No settings folder: both lists empty, nothing written.
        FolderVariable config("XDG_CONFIG_HOME", (home.path() / "missing").string());
        // Reading from a folder that does not exist gives empty lists rather than an error.
        vorl::views::fontpanel::read_lists(x);
        EXPECT_TRUE(recent().empty());
        fontpanel_addfavorite(gensym("Lato"));
        // Shutting down is what writes the lists. There is a favourite to write here, yet the
        // missing folder must not be created for it.
        fontpanel_shutdown();
        EXPECT_FALSE(std::filesystem::exists(home.path() / "missing"));
    }
    // The first variable ended with its block, so this one now points the settings at a folder
    // that exists.
    FolderVariable config("XDG_CONFIG_HOME", home.path().string());
    short folder = 0;
    ASSERT_EQ(preferences_path(1, &folder), 0);
    std::string many = "{";
    // Entry 1 is a name of 256 letters, one over the limit, and is skipped. The 256 names kept are
    // then "Font 0" and "Font 2" to "Font 256", which is why favourites[1] is "Font 2".
    for (int i = 0; i < 300; ++i)
        many += (i ? ", \"" : "\"") + std::string(i == 1 ? std::string(256, 'x') : "Font " + std::to_string(i)) + "\": \"\"";
    many += "}";
    const auto settings = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Vorl";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "favoritefonts.vorlfonts") << many;
    // Broken contents in one file must not affect the other, whose names are still read below.
    std::ofstream(settings / "recentfonts.vorlfonts") << "not a dictionary";
    vorl::views::fontpanel::read_lists(x);
    EXPECT_TRUE(recent().empty()) << "an unreadable file starts an empty list";
    const Names favourites = dictionary_keys(fontpanel_getfavorites());
    ASSERT_EQ(favourites.size(), 256u) << "at most 256 names, none longer than 255 bytes";
    EXPECT_EQ(favourites[1], "Font 2");

    target({font_box_in(patcher_, "Arial", 12)});
    fontpanel_addrecent(gensym("Lato"));
    // A full round trip: shutting down writes both lists, and reading them back must give "Lato"
    // and the same 256 favourites.
    fontpanel_shutdown();
    vorl::views::fontpanel::read_lists(x);
    EXPECT_EQ(recent(), Names{"Lato"});
    EXPECT_EQ(dictionary_keys(fontpanel_getfavorites()).size(), 256u);
    // Looks into the file itself, so the check does not rest on what the controller still holds in
    // memory.
    std::ifstream written(settings / "recentfonts.vorlfonts");
    std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"Lato\""), std::string::npos) << text;
}

}  // namespace
}  // namespace vorl::test
