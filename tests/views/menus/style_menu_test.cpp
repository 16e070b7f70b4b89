// style_menu_test.cpp: the style menu of a box: its sections, numbers, ticks and the answered position,
// titles of styles with parents, and a chosen number turned into a name (a library style merged in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "prefs/styles/style_library.h"
#include "prefs/styles/style_values.h"
#include "support/patcher/patcher_run.h"
#include "views/menus/style_menu.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/style.h"

namespace vorl::test {
namespace {

using vorl::prefs::StyleSet;

// One entry as a line: "---" a separator, "# text" a header, "id text" an item ("*" when ticked).
std::vector<std::string> entries_of(t_jpopupmenu *menu)
{
    std::vector<std::string> lines;
    // The iterator stays on the menu's own level and does not enter submenus.
    for (juce::PopupMenu::MenuItemIterator it(*menu); it.next();) {
        const juce::PopupMenu::Item &item = it.getItem();
        if (item.isSeparator)
            lines.push_back("---");
        else if (item.isSectionHeader)
            lines.push_back("# " + item.text.toStdString());
        else
            lines.push_back(std::to_string(item.itemID) + " " + item.text.toStdString() + (item.isTicked ? " *" : ""));
    }
    return lines;
}

// Makes a style whose bgcolor is (red, 0, 0, 1), so that two styles differ in a value as soon as
// their red does. The parent is given by name, and an empty name stands for no parent. The style
// is not stored yet; the caller passes it on to a store.
t_style *menu_style(const char *name, double red, const char *parent = "")
{
    t_style *s = style_new(gensym(name));
    atom a[4];
    atom_setfloat(a, red);
    for (int i = 1; i < 4; ++i)
        atom_setfloat(a + i, i == 3 ? 1 : 0);
    style_setvalueof(s, gensym("bgcolor"), nullptr, 4, a);
    inheritab_setflag(&s->ob, gensym("bgcolor"), INHERITAB_FLAG_OWN, 1, 0);
    s->parentstyle = gensym(parent);
    return s;
}

class StyleMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        patcher_classes_up();
        style_initclass();
        // The style sets outlive a single test, so they are emptied first; otherwise styles stored
        // by earlier tests would shift the numbers and positions.
        for (StyleSet set : {StyleSet::library, StyleSet::factory, StyleSet::greenroom})
            hashtab_clear(vorl::prefs::style_settable(set));
        patcher_ = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        jpatcher_initstyle(patcher_);
        // Stored as Plain, then Bold, yet the menus list Bold first: the entries are in order of
        // name, not of storing.
        vorl::prefs::style_setstore(StyleSet::factory, menu_style("Plain", 0.1));
        vorl::prefs::style_setstore(StyleSet::factory, menu_style("Bold", 0.2));
    }
    void TearDown() override { object_free(patcher_); }
    // Puts a style into the patcher's own set, with the patcher as its context. These are the
    // styles listed under the local header.
    void local(t_style *s) const
    {
        s->context = patcher_;
        style_store(patcher_, s->name, s);
    }
    std::vector<std::string> menu(symbol *current, long base = 0)
    {
        // Each call overwrites index_ and section_, so a test must read them before it asks for
        // another menu.
        t_jpopupmenu *m = style_getmenu(patcher_, current, base, &index_, &section_);
        EXPECT_NE(m, nullptr);
        std::vector<std::string> lines = m ? entries_of(m) : std::vector<std::string>{};
        jpopupmenu_destroy(m);
        return lines;
    }

    object *patcher_ = nullptr;
    long index_ = 0, section_ = 0;
};

TEST_F(StyleMenu, WithOnlyFactoryStylesTheMenuBeginsWithNoStyle)
{
    EXPECT_EQ(menu(_common_symbols->s_empty),
              (std::vector<std::string>{"1 No Style *", "---", "# Factory Styles:", "6000 Bold", "6001 Plain"}));
    EXPECT_EQ(index_, 0);
    EXPECT_EQ(section_, 0);
    // The position counts separators and headers too: No Style is 0, the separator 1, the header
    // 2, Bold 3 and Plain 4. The base is combined by bits with the number, so 6001 with 0x10000
    // gives 71537.
    EXPECT_EQ(menu(gensym("Plain"), 0x10000)[4], std::to_string(6001 | 0x10000) + " Plain *");
    EXPECT_EQ(index_, 4);
    EXPECT_EQ(section_, 1);
    // Starting both at 7 shows that the call writes its answers even when it makes no menu for a
    // null patcher.
    long index = 7, section = 7;
    EXPECT_EQ(style_getmenu(nullptr, gensym("Plain"), 0, &index, &section), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(section, 0);
}

TEST_F(StyleMenu, SectionsFollowInOrderWithTitlesAndTicks)
{
    local(menu_style("Mine", 0.3));
    local(menu_style("Child", 0.4, "Mine"));
    vorl::prefs::style_setstore(StyleSet::library, menu_style("Lib", 0.5));
    // Each section numbers from its own start, 2000 for local, 4000 for library and 6000 for
    // factory styles, and counts up in the order shown.
    EXPECT_EQ(menu(gensym("Plain")),
              (std::vector<std::string>{"1 No Style", "---", "# Local Styles:", "2000 Child (based on Mine)",
                                        "2001 Mine", "# Library Styles:", "4000 Lib", "# Factory Styles:",
                                        "6000 Bold", "6001 Plain *"}));
    // Plain is the tenth entry, so its position is 9. The section counts headers down to the
    // ticked item: local, library, factory makes 3.
    EXPECT_EQ(index_, 9);
    EXPECT_EQ(section_, 3);
    menu(gensym("Mine"));
    EXPECT_EQ(index_, 4);
    EXPECT_EQ(section_, 1);
    // Library items are never ticked.
    menu(gensym("Lib"));
    // With no entry ticked there is no position to answer, even though the style is in the menu.
    EXPECT_EQ(index_, -1);
    const char *title = nullptr;
    EXPECT_STREQ(style_menutitle(patcher_, gensym("Child"), &title), "Child (based on Mine)");
    EXPECT_STREQ(title, "Child (based on Mine)");
}

TEST_F(StyleMenu, AChosenNumberGivesItsNameAndALibraryStyleIsMergedIn)
{
    local(menu_style("Blue", 0.3));
    // The same name as the local style but another red, so merging the library's Blue cannot
    // simply fall back on the local one.
    vorl::prefs::style_setstore(StyleSet::library, menu_style("Blue", 0.6));
    // The order of the cases matters, because choosing 4000 adds a style to the patcher. The first
    // merge finds Blue taken and gives Blue-1, the second finds both taken and gives Blue-2.
    // Number 2001 is tried before that, while the patcher has one local style and 2001 is still
    // past the end.
    const struct {
        long number;
        const char *wanted;  // null: the name is left as it was
    } cases[] = {{1, ""}, {0, ""}, {2000, "Blue"}, {2001, nullptr}, {6001, "Plain"}, {6002, nullptr}, {-1, nullptr},
                 {4000, "Blue-1"}, {4000, "Blue-2"}};
    for (const auto &c : cases) {
        symbol *name = gensym("untouched");
        style_handlemenu(patcher_, c.number, &name);
        // Symbols are compared by address, which works because gensym gives the same symbol for
        // the same text.
        EXPECT_EQ(name, gensym(c.wanted ? c.wanted : "untouched")) << c.number;
    }
}

}  // namespace
}  // namespace vorl::test
