// menu_items_test.cpp: items an object draws in a popup menu, the natural size of a menu as the
// toolkit would open it, the painting of a standard item for such objects, and the calls that need no
// menu on the screen.
#include <gtest/gtest.h>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/menus/popup_natural_size.h"
#include "vorl/class.h"

namespace vorl::test {
namespace {

// Exercises a menu made afresh for each test, without opening it on the screen. An Owner object
// answers two messages by writing into places the caller passes: one takes a component, the other
// a title. SizedItem is the component it hands over, with a fixed ideal size of 120 by 30. The
// size tests work out what they expect from the same look that the menu measures with, so they do
// not depend on the font.
class SizedItem final : public juce::PopupMenu::CustomComponent {
public:
    SizedItem() : CustomComponent(true) {}
    void getIdealSize(int &w, int &h) override
    {
        w = 120;
        h = 30;
    }
};

// The object header comes first, so a pointer to the struct and a pointer to ob are the same
// address. The title is borrowed, not copied, and must outlive the owner, as the string literals
// used here do.
struct Owner {
    object ob;
    bool makes_component;
    const char *title;
    int flag_seen;
};

// Notes the flag as it was on entry. When no component is wanted the place stays as the caller set
// it; otherwise the new component is handed over and not kept here.
void owner_createitemcomponent(Owner *x, t_jpopupmenu *, juce::PopupMenu::CustomComponent **place, char *flag)
{
    x->flag_seen = *flag;
    if (x->makes_component)
        *place = new SizedItem;
}

// A null title leaves the caller's place untouched, which is how the test reaches the fallback
// text "ugh".
void owner_gettitle(Owner *x, const char **place)
{
    if (x->title)
        *place = x->title;
}

vorlclass *owner_class()
{
    // The static makes the class once per process, however many tests ask for it.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("menutestowner", nullptr, nullptr, sizeof(Owner), nullptr, 0);
        class_addmethod(k, as_method(owner_createitemcomponent), "createitemcomponent", AT_DIRECT, 0);
        class_addmethod(k, as_method(owner_gettitle), "gettitle", AT_DIRECT, 0);
        return k;
    }();
    return c;
}

class MenuItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        menu = jpopupmenu_create();
    }
    void TearDown() override { jpopupmenu_destroy(menu); }
    juce::Point<int> natural() { return vorl::views::popup_natural_size(*menu, menu->look); }
    int border() { return menu->look.getPopupMenuBorderSize(); }
    // Asks the look for one item's size. The 0 gives no standard item height, so the look works
    // out the height itself.
    juce::Point<int> ideal(const char *text, bool separator)
    {
        int w = 0, h = 0;
        menu->look.getIdealPopupMenuItemSize(text, separator, 0, w, h);
        return {w, h};
    }
    t_jpopupmenu *menu = nullptr;
};

TEST_F(MenuItems, AnOwnerMakesTheItemAndNamesIt)
{
    // The component decides whether an item is added: without a title it still comes, while a
    // title alone adds nothing.
    const struct {
        bool makes_component;
        const char *title;
        int items;
        const char *expected_title;
    } cases[] = {{true, "Volume", 1, "Volume"}, {true, nullptr, 1, "ugh"}, {false, "Volume", 0, nullptr}};
    for (const auto &c : cases) {
        jpopupmenu_clear(menu);
        auto *owner = static_cast<Owner *>(object_alloc(owner_class()));
        owner->makes_component = c.makes_component;
        owner->title = c.title;
        // Starting from -1, a later 0 shows both that the owner was asked and that the flag was
        // cleared first.
        owner->flag_seen = -1;
        jpopupmenu_addownerdrawitem(menu, 42, &owner->ob);
        EXPECT_EQ(owner->flag_seen, 0) << "the flag is cleared before the owner is asked";
        // The owner goes before the menu is read, so the checks below see an item whose owner no
        // longer exists.
        object_free(owner);
        ASSERT_EQ(menu->getNumItems(), c.items) << (c.title ? c.title : "no title");
        if (c.items == 0)
            continue;
        juce::PopupMenu::MenuItemIterator it(*menu);
        ASSERT_TRUE(it.next());
        EXPECT_EQ(it.getItem().itemID, 42);
        EXPECT_EQ(it.getItem().text, c.expected_title);
        ASSERT_NE(it.getItem().customComponent, nullptr);
    }
}

TEST_F(MenuItems, NaturalSizeSumsTheItemsTheToolkitWouldShow)
{
    EXPECT_EQ(natural(), juce::Point<int>()) << "an empty menu";

    jpopupmenu_additem(menu, 1, "a", nullptr, 0, 0, nullptr);
    const juce::Point<int> a = ideal("a", false);
    EXPECT_EQ(natural(), juce::Point<int>(a.x + 2 * border(), a.y + 2 * border()));

    jpopupmenu_addseparator(menu);
    EXPECT_EQ(natural(), juce::Point<int>(a.x + 2 * border(), a.y + 2 * border())) << "a separator that ends the menu";

    jpopupmenu_additem(menu, 2, "a much longer item", nullptr, 0, 0, nullptr);
    const juce::Point<int> longer = ideal("a much longer item", false);
    const int separator = ideal("", true).y;
    // The width is that of the widest item, while the heights add up. The separator counts now,
    // because an item follows it.
    EXPECT_EQ(natural(), juce::Point<int>(longer.x + 2 * border(), a.y + separator + longer.y + 2 * border()));
}

TEST_F(MenuItems, NaturalSizeMeasuresShortcutsHeadersAndOwnerItems)
{
    auto *owner = static_cast<Owner *>(object_alloc(owner_class()));
    owner->makes_component = true;
    owner->title = "drawn";
    jpopupmenu_addownerdrawitem(menu, 3, &owner->ob);
    object_free(owner);
    EXPECT_EQ(natural(), juce::Point<int>(120 + 2 * border(), 30 + 2 * border()));

    jpopupmenu_clear(menu);
    jpopupmenu_additemwithshortcut(menu, 1, "Open", nullptr, 0, 0, nullptr, nullptr, "o");
    // Only a lower bound is checked, since the wording of a shortcut differs between platforms.
    EXPECT_GT(natural().x, ideal("Open", false).x + 2 * border()) << "the shortcut text is measured with the item";

    jpopupmenu_clear(menu);
    jpopupmenu_addheader(menu, "Section");
    const juce::Point<int> header = ideal("Section", false);
    // A header is a quarter wider and half as high again as a plain item, in whole-number
    // division: a height of 15 gives 15 + 7 = 22.
    EXPECT_EQ(natural(),
              juce::Point<int>(header.x + header.x / 4 + 2 * border(), header.y + header.y / 2 + 2 * border()));
}

TEST_F(MenuItems, PaintItemDrawsAStandardItemHighlightedOrNot)
{
    const juce::Colour highlight(0xff1030c0);
    menu->look.setColour(juce::PopupMenu::highlightedBackgroundColourId, highlight);
    for (const int highlighted : {0, 1}) {
        juce::Image image(juce::Image::ARGB, 100, 20, true);
        {
            // The inner block ends the Graphics before the image is read, so that its drawing is
            // complete.
            juce::Graphics g(image);
            jpopupmenu_paintitem(menu, g, {0, 0, 100, 20}, "item", highlighted, 1);
        }
        // The pixel lies near the right edge, clear of the short text. The highlight is opaque, so
        // an exact comparison works, and it must fail for the item that is not highlighted.
        EXPECT_EQ(image.getPixelAt(98, 1) == highlight, highlighted == 1) << highlighted;
    }
}

TEST_F(MenuItems, CallsWithoutAMenuOnTheScreen)
{
    const t_jpopupmenu_options options = jpopupmenu_default_options();
    EXPECT_EQ(options.flags, 0);
    EXPECT_EQ(options.defaultitemid, -1);
    EXPECT_EQ(jpopupmenu_closeall(), 0) << "no menu was open";
    // With no menu here, or no box below, the answer is 0 and nothing is shown that the test would
    // have to close.
    EXPECT_EQ(jpopupmenu_popup(nullptr, {10, 10}, 0), 0);
    EXPECT_EQ(jpopupmenu_popup_nearbox(menu, nullptr, nullptr, 0), 0) << "no box to show it by";

    jpopupmenu_additem(menu, 1, "kept", nullptr, 0, 0, nullptr);
    // The copy is a value taken now: "later" reaches the menu itself, which then has 2 items, but
    // not the copy, which stays at 1.
    const juce::PopupMenu copy = jpopupmenu_copyjucemenu(menu);
    jpopupmenu_additem(menu, 2, "later", nullptr, 0, 0, nullptr);
    EXPECT_EQ(copy.getNumItems(), 1);
    EXPECT_EQ(jpopupmenu_getjucemenu(menu)->getNumItems(), 2);
}

}  // namespace
}  // namespace vorl::test
