// popup_test.cpp: popup menus shown on the program's own display, driven by keys from inside their loop:
// every placement answers the chosen item or 0 when dismissed and puts the menu where it says, the
// natural size is the size of the window the toolkit opens, the hover callback follows the highlight,
// a view's zoom scales the menu, the square style starts on the default item, closing all menus
// ends a showing, and a drop's actions are asked for in the dark style.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/graphics/display_environment.h"
#include "views/support/menu_script.h"
#include "views/menus/drop_action_menu.h"
#include "views/menus/jpopupmenu_look.h"
#include "views/menus/popup_natural_size.h"
#include "views/support/canvas_fixture.h"
#include "vorl/jpatcher_api.h"

namespace vorl::test {
namespace {

// Gives the display five steps to paint what the last step changed.
std::vector<Step> with_paints(Step step)
{
    // The result is six steps: the given one, then five that make the window paint at once. A
    // window without a peer is passed over.
    std::vector<Step> steps{std::move(step)};
    for (int i = 0; i < 5; ++i)
        steps.push_back([](juce::Component &window) {
            if (auto *peer = window.getPeer())
                peer->performAnyPendingRepaintsNow();
        });
    return steps;
}

// Nothing is highlighted when a menu opens, so the first key down lands on the first item and
// return chooses it: id 7 in the fixture's menu.
const std::vector<Step> kChooseFirst = {press(juce::KeyPress::downKey), press(juce::KeyPress::returnKey)};
const std::vector<Step> kEscape = {press(juce::KeyPress::escapeKey)};

// The focus is taken for each test but given back only once, after the last test of the suite.
class Popup : public Canvas {
protected:
    static void TearDownTestSuite() { release_the_focus(); }
    void SetUp() override
    {
        Canvas::SetUp();
        hold_the_focus();
        // The pointer rests where no menu opens, so that it highlights nothing.
        juce::Desktop::setMousePosition({1010, 760});
        menu = jpopupmenu_create();
        // The ids 7, 8 and 9 differ from the positions 1 to 3 and from the 0 of a dismissed menu,
        // so a wrong kind of answer cannot pass for the right one. The 1 ticks this item, which
        // the hover test relies on.
        jpopupmenu_additem(menu, 7, "one", nullptr, 1, 0, nullptr);
        jpopupmenu_additem(menu, 8, "two", nullptr, 0, 0, nullptr);
        jpopupmenu_additem(menu, 9, "three", nullptr, 0, 0, nullptr);
    }
    void TearDown() override
    {
        jpopupmenu_destroy(menu);
        Canvas::TearDown();
    }
    // Shows the menu with the steps run in it: the chosen id, and the window's bounds in `shown`.
    int run(const std::function<int()> &placement, const std::vector<Step> &steps)
    {
        // The script has to be there before the placement is called, because that call does not
        // return until the menu is closed, and the steps are run from inside it.
        MenuScript script(steps);
        const int chosen = placement();
        // Each run overwrites the bounds, so a test looks at them before it shows the next menu.
        shown = script.bounds;
        return chosen;
    }
    // The offset dx is added in canvas units before the conversion, so a zoomed view scales it
    // along with the box.
    juce::Point<int> box_on_screen(int n, double dx = 0)
    {
        t_rect r{};
        jbox_get_rect_for_view(reinterpret_cast<t_jbox *>(box(n)), view, &r);
        long sx = 0, sy = 0;
        patcherview_canvas_to_screen(view, r.x + dx, r.y, &sx, &sy);
        return {static_cast<int>(sx), static_cast<int>(sy)};
    }

    t_jpopupmenu *menu = nullptr;
    juce::Rectangle<int> shown;
};

TEST_F(Popup, EveryPlacementAnswersTheChoiceAndPutsTheMenuWhereItSays)
{
    // The box has a fractional size on purpose: the menus near it are expected 22 below its
    // corner, so 22.9 is cut off and not rounded to 23.
    open({{40, 50, 60.7, 22.9}}, 400, 300);
    // The halves below are integer divisions: for a natural height of 67, a menu centred on y 400
    // starts at 400 - 33 = 367.
    const juce::Point<int> natural = vorl::views::popup_natural_size(*menu, menu->look);
    const juce::Point<int> box_corner = box_on_screen(0);
    const juce::Point<int> offset_corner = box_on_screen(0, 12);
    struct Case {
        const char *name;
        std::function<int()> placement;
        std::function<void(juce::Rectangle<int>)> check;
    };
    // The rectangle for "belowrect" ends at 150 + 20 = 170, where the menu starts. The one whose
    // height reaches below spans 200 to 700, yet the menu still ends at 200: only the top edge
    // counts for a menu above it.
    const Case cases[] = {
        {"popup", [&] { return jpopupmenu_popup(menu, {100.4, 120.5}, 0); },
         [](juce::Rectangle<int> r) { EXPECT_EQ(r.getTopLeft(), juce::Point<int>(100, 122)); }},
        {"centered", [&] { return jpopupmenu_popup_centered(menu, {300, 400}, 0); },
         [&](juce::Rectangle<int> r) { EXPECT_EQ(r.getY(), 400 - natural.y / 2); }},
        {"centered low", [&] { return jpopupmenu_popup_centered(menu, {300, 700}, 0); },
         [&](juce::Rectangle<int> r) { EXPECT_EQ(r.getY(), 700 - natural.y / 2); }},
        {"belowrect", [&] { return jpopupmenu_popup_belowrect(menu, {200, 150, 80, 20}, 0); },
         [](juce::Rectangle<int> r) { EXPECT_EQ(r.getTopLeft(), juce::Point<int>(200, 170)); }},
        {"aboverect", [&] { return jpopupmenu_popup_aboverect(menu, {200, 500, 80, 20}, 0); },
         [](juce::Rectangle<int> r) {
             // A menu placed above something is checked by its bottom edge, since its top depends
             // on its height.
             EXPECT_EQ(r.getX(), 200);
             EXPECT_EQ(r.getBottom(), 500);
         }},
        {"aboverect whose height reaches below", [&] { return jpopupmenu_popup_aboverect(menu, {200, 200, 80, 500}, 0); },
         [](juce::Rectangle<int> r) { EXPECT_EQ(r.getBottom(), 200); }},
        {"nearbox", [&] { return jpopupmenu_popup_nearbox(menu, box(0), view, 0); },
         [&](juce::Rectangle<int> r) { EXPECT_EQ(r.getTopLeft(), box_corner + juce::Point<int>(0, 22)); }},
        {"nearbox_with_options", [&] { return jpopupmenu_popup_nearbox_with_options(menu, box(0), view, {0, -1}); },
         [&](juce::Rectangle<int> r) { EXPECT_EQ(r.getTopLeft(), box_corner + juce::Point<int>(0, 22)); }},
        {"abovebox", [&] { return jpopupmenu_popup_abovebox(menu, box(0), view, 12, 0); },
         [&](juce::Rectangle<int> r) {
             EXPECT_EQ(r.getX(), offset_corner.x);
             EXPECT_EQ(r.getBottom(), offset_corner.y);
         }},
        {"leftofpt", [&] { return jpopupmenu_popup_leftofpt(menu, {600, 300}, 0, 0); },
         [&](juce::Rectangle<int> r) {
             EXPECT_EQ(r.getRight(), 600);
             EXPECT_EQ(r.getY(), 300 - natural.y / 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each placement is shown twice, once to choose and once to dismiss. The bounds are
        // checked in between, as the second run replaces them.
        EXPECT_EQ(run(c.placement, kChooseFirst), 7);
        EXPECT_EQ(shown.getWidth(), natural.x) << "the natural size is the window's";
        EXPECT_EQ(shown.getHeight(), natural.y);
        c.check(shown);
        EXPECT_EQ(run(c.placement, kEscape), 0);
    }
}

TEST_F(Popup, NaturalSizeIsTheOpenedWindowsInEveryLookAndLength)
{
    const auto natural_and_shown = [&] {
        // The room is asked for at the same point the menu is then shown at, because the space
        // left there decides how a long menu is laid out.
        const juce::Point<int> natural =
            vorl::views::popup_natural_size(*menu, menu->look, vorl::views::popup_room({100, 20}));
        run([&] { return jpopupmenu_popup(menu, {100, 20}, 0); }, kEscape);
        // The difference of the two corners is the width and height as a point, which compares
        // directly with the natural size.
        return std::pair(natural, shown.getBottomRight() - shown.getTopLeft());
    };
    // Separators, a header and an item with a shortcut are other kinds of rows than the fixture's
    // plain items, and the measuring has to count them too.
    jpopupmenu_addseparator(menu);
    jpopupmenu_addheader(menu, "Section");
    jpopupmenu_additemwithshortcut(menu, 10, "keyed", nullptr, 0, 0, nullptr, nullptr, "k");
    jpopupmenu_addseparator(menu);
    // Then items too many for the screen: short ones spread over columns, and ones wider than half the
    // screen in one column as high as the screen lets it be.
    const auto add_items = [&](const std::string &text, int count) {
        // The ids repeat when this is called again, which does no harm here since the menus are
        // only measured and dismissed.
        for (int i = 0; i < count; ++i)
            jpopupmenu_additem(menu, 100 + i, (text + std::to_string(i)).c_str(), nullptr, 0, 0, nullptr);
    };
    // The changes build on each other in this order: the 150 items come on top of the 100 before
    // them.
    const std::function<void()> changes[] = {
        [] {},
        [&] { jpopupmenu_setstandardstyle(menu, 1, 6, 0); },
        [&] { jpopupmenu_setstandardstyle(menu, 2, 0, 14); },
        [&] { jpopupmenu_setfixedwidth(menu, 200); },
        [&] { add_items("item ", 100); },
        [&] { add_items("item ", 150); },
        [&] {
            // The short items have to go first, so that the wide ones alone decide the layout.
            jpopupmenu_clear(menu);
            add_items(std::string(80, 'w'), 80);
        },
    };
    for (const auto &change : changes) {
        change();
        const auto [natural, window] = natural_and_shown();
        EXPECT_EQ(natural, window) << menu->getNumItems() << " items";
    }
}

// The comparison is member by member, so a test can check a whole list of calls at once.
struct Hovered {
    std::string text;
    int id, enabled, ticked, separator;
    bool operator==(const Hovered &) const = default;
};

// The test library finds this by its name and the argument's type and uses it to print the calls
// when a comparison fails.
void PrintTo(const Hovered &h, std::ostream *os)
{
    *os << "(" << h.text << ", " << h.id << ", " << h.enabled << ", " << h.ticked << ", " << h.separator << ")";
}

void record_hover(void *data, const char *text, int id, int enabled, int ticked, int separator)
{
    // The text is copied into a string, so the record does not depend on how long the pointer
    // stays good.
    static_cast<std::vector<Hovered> *>(data)->push_back({text, id, enabled, ticked, separator});
}

TEST_F(Popup, HoverCallbackFollowsTheHighlightWhileAMenuIsShown)
{
    std::vector<Hovered> hovered;
    // The callback is set without naming a menu and holds the address of a local vector, so it has
    // to be taken off before this test ends; the call with a null function below does that.
    jpopupmenu_setitemcallback(record_hover, &hovered);
    // The paints between the two keys let the first highlight be drawn before the second key moves
    // it on.
    std::vector<Step> steps = with_paints(press(juce::KeyPress::downKey));
    for (Step &step : with_paints(press(juce::KeyPress::downKey)))
        steps.push_back(std::move(step));
    steps.push_back(press(juce::KeyPress::escapeKey));
    EXPECT_EQ(run([&] { return jpopupmenu_popup_centered(menu, {300, 300}, 0); }, steps), 0);
    // One call for each highlighted item, although the window was painted several times in
    // between. Only "one" is ticked.
    EXPECT_EQ(hovered, (std::vector<Hovered>{{"one", 7, 1, 1, 0}, {"two", 8, 1, 0, 0}}));

    // A menu shown by the toolkit directly, and a null function, call nothing.
    hovered.clear();
    {
        MenuScript script(steps);
        // The same steps highlight items here too, but the menu is opened past the jpopupmenu
        // functions, so the callback still in place must stay silent.
        menu->showMenu(juce::PopupMenu::Options().withTargetScreenArea({100, 100, 1, 1}));
    }
    // The data pointer is still given, so it is the null function alone that switches the calls
    // off.
    jpopupmenu_setitemcallback(nullptr, &hovered);
    run([&] { return jpopupmenu_popup(menu, {100, 100}, 0); }, steps);
    EXPECT_TRUE(hovered.empty());
}

TEST_F(Popup, AViewsZoomScalesTheMenuOnlyWhenAsked)
{
    open({{150, 100, 60, 20}}, 400, 300);
    patcherview_set_zoomfactor(view, 2.0);
    const juce::Point<int> corner = box_on_screen(0);
    const juce::Point<int> natural = vorl::views::popup_natural_size(*menu, menu->look);
    // A copy taken before the showing, to compare with the look once the menu has closed.
    const juce::Font font = menu->look.menuFont;

    // The 1 asks for the view's zoom; the menu then opens under the zoomed box, 20 * 2 = 40 below
    // its corner.
    EXPECT_EQ(run([&] { return jpopupmenu_popup_nearbox_with_options(menu, box(0), view, {1, -1}); }, kChooseFirst), 7);
    EXPECT_EQ(shown.getTopLeft(), corner + juce::Point<int>(0, 40)) << "the box's height zoomed";
    // At zoom 2 about twice the height is expected. More than one and a half times is enough to
    // tell it from the unzoomed menu without fixing the exact pixels.
    EXPECT_GT(shown.getHeight(), natural.y * 3 / 2) << "the items zoomed";
    EXPECT_EQ(menu->look.menuFont, font) << "the look as it was once the menu closed";

    // Without the zoom asked for, the same box and view give an offset of 20 and a menu of natural
    // height.
    run([&] { return jpopupmenu_popup_nearbox(menu, box(0), view, -1); }, kEscape);
    EXPECT_EQ(shown.getTopLeft(), corner + juce::Point<int>(0, 20)) << "canvas units";
    EXPECT_EQ(shown.getHeight(), natural.y);
}

TEST_F(Popup, TheSquareStyleStartsOnTheDefaultItem)
{
    open({{40, 50, 60, 20}}, 400, 300);
    // No key down comes first, so return chooses only if an item is already highlighted. Otherwise
    // the menu stays open and escape ends it with 0.
    const std::vector<Step> enter = {press(juce::KeyPress::returnKey), press(juce::KeyPress::escapeKey)};
    EXPECT_EQ(run([&] { return jpopupmenu_popup_nearbox(menu, box(0), view, 8); }, enter), 0) << "style 1";
    jpopupmenu_setstandardstyle(menu, 2, 0, 0);
    EXPECT_EQ(run([&] { return jpopupmenu_popup_nearbox(menu, box(0), view, 8); }, enter), 8);
    // The style and the default item are as in the line before; only the placement differs.
    EXPECT_EQ(run([&] { return jpopupmenu_popup(menu, {100, 100}, 8); }, enter), 0) << "only near a box";
}

TEST_F(Popup, CompactLeftOfPointTightensTheItemsForGood)
{
    EXPECT_EQ(run([&] { return jpopupmenu_popup_leftofpt(menu, {700, 300}, 0, 1); }, kChooseFirst), 7);
    EXPECT_EQ(shown.getRight(), 700);
    // Unlike the zoom, which is undone when the menu closes, the tighter items are still in the
    // look after the showing.
    EXPECT_EQ(menu->look.menuItemHeightFactor, 1.3);
    EXPECT_EQ(menu->look.menuItemMargin, 5);
}

TEST_F(Popup, ClosingAllMenusEndsTheShowing)
{
    // Starts at -1, so that a step which never ran differs from one that closed nothing.
    int closed = -1;
    // The only step closes the menu from inside its own loop. No key follows, so the showing ends
    // through that call alone.
    const std::vector<Step> steps = {[&](juce::Component &) { closed = jpopupmenu_closeall(); }};
    EXPECT_EQ(run([&] { return jpopupmenu_popup(menu, {100, 100}, 0); }, steps), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(Popup, ADropsActionsAreAskedForInTheDarkStyle)
{
    const std::vector<vorl::graphics::DropMenuEntry> entries = {{"Apply colour", juce::Colours::red},
                                                                {"Make a box", juce::Colours::transparentBlack}};
    // Stays 0 if the window has another kind of look, and the size check then fails.
    float font_size = 0;
    // The look is read while the menu is open, the one time its window can be reached. Two keys
    // down and return then choose the second entry, answered as 2: entries count from 1, leaving 0
    // for a dismissed menu.
    const std::vector<Step> steps = {
        [&](juce::Component &window) {
            if (auto *look = dynamic_cast<JPopupMenuLookAndFeel *>(&window.getLookAndFeel()))
                font_size = look->menuFont.getHeightInPoints();
        },
        press(juce::KeyPress::downKey), press(juce::KeyPress::downKey), press(juce::KeyPress::returnKey)};
    EXPECT_EQ(run([&] { return vorl::views::dark_drop_action_menu(entries, 100, 100); }, steps), 2);
    EXPECT_NEAR(font_size, 11, 0.01);
    EXPECT_EQ(run([&] { return vorl::views::dark_drop_action_menu(entries, 100, 100); }, kEscape), 0);
}

TEST_F(Popup, OnlyADefaultItemAboveZeroScrollsTheMenu)
{
    // Items wider than half the screen, so that the toolkit keeps them in one column that scrolls.
    jpopupmenu_clear(menu);
    const std::string wide(80, 'w');
    for (int id = 1; id <= 80; ++id)
        jpopupmenu_additem(menu, id, (wide + std::to_string(id)).c_str(), nullptr, 0, 0, nullptr);
    // Item 70 of 80 lies below what fits on the screen, so the menu has to scroll to bring it into
    // view. Neither 0 nor -1 names an item, so the menu stays at its top.
    for (const int defitem : {0, -1, 70}) {
        int first_item_y = 0;
        const std::vector<Step> steps = {[&](juce::Component &window) {
                                             // When the menu has scrolled, its first item lies
                                             // above the window's top edge, so its y is negative.
                                             first_item_y = window.getChildComponent(0)->getY();
                                         },
                                         press(juce::KeyPress::escapeKey)};
        run([&] { return jpopupmenu_popup(menu, {100, 20}, defitem); }, steps);
        EXPECT_EQ(first_item_y < 0, defitem == 70) << defitem;
    }
}

}  // namespace
}  // namespace vorl::test
