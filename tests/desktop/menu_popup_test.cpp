// Popups of menus, driven by keys from inside their loop: the proxy popup shows "(" items disabled and
// answers the chosen symbol's 0-based index (-1 when dismissed or when the object has no window), and a
// menu popped up for a window dispatches the chosen item for that window.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "desktop_environment.h"
#include "menu_support.h"
#include "vorl/menu.h"

namespace vorl::test {
namespace {

std::function<void(juce::Component &)> press_down(int downs)
{
    return [downs](juce::Component &window) {
        for (int i = 0; i < downs; ++i)
            window.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        window.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
    };
}

TEST(MenuPopup, TheProxyAnswersTheChosenIndexAndSkipsDisabledItems)
{
    MenuReceiver window, object;
    object.wind(window.get());
    std::vector<symbol *> symbols{gensym("(Title"), gensym("-"), gensym("first"), gensym("second")};
    const long count = static_cast<long>(symbols.size());

    // The first key reaches the first enabled item: the title is disabled, the separator no item.
    when_modal(press_down(1));
    EXPECT_EQ(jmenu_proxy_popup(count, symbols.data(), object.get(), 10, 10), 2);
    when_modal(press_down(2));
    EXPECT_EQ(jmenu_proxy_popup(count, symbols.data(), object.get(), 10, 10), 3);
    when_modal([](juce::Component &) { juce::PopupMenu::dismissAllActiveMenus(); });
    EXPECT_EQ(jmenu_proxy_popup(count, symbols.data(), object.get(), 10, 10), -1);

    MenuReceiver windowless;
    EXPECT_EQ(jmenu_proxy_popup(count, symbols.data(), windowless.get(), 10, 10), -1);
    EXPECT_EQ(jmenu_lookup(gensym("proxypop")), nullptr);
    EXPECT_EQ(gensym("__jmenu_proxy__")->thing, nullptr);
}

TEST(MenuPopup, AMenuPoppedUpForAWindowDispatchesTheChosenItemForIt)
{
    MenuReceiver window, view;
    window.assoc(view.get());
    jcommand_new(gensym("popuptest_close"), gensym("Close"), gensym("window"), nullptr, nullptr, nullptr, nullptr,
                 nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    jcommand_new(gensym("popuptest_zoom"), gensym("Zoom"), gensym("owner"), nullptr, nullptr, nullptr, nullptr,
                 nullptr, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr);
    atom names[2];
    atom_setsym(names, gensym("popuptest_close"));
    atom_setsym(names + 1, gensym("popuptest_zoom"));
    t_jmenu *menu = jmenu_new(gensym("popuptest"), gensym("Window"), nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, 0, 0, 2, names);
    const long zoom = jmenuitem_getid(jmenu_getitem(menu, 1));

    when_modal(press_down(2));
    jmenu_popup(menu, window.get(), 0, 0, nullptr);
    EXPECT_TRUE(window.heard().empty());
    EXPECT_EQ(view.heard(), (std::vector<Heard>{{"popuptest_zoom", {std::to_string(zoom)}}}));
    EXPECT_EQ(jmenu_gettargetwind(), nullptr);

    when_modal(press_down(1));
    jmenu_popup(menu, window.get(), 0, 0, gensym("popuptest_zoom"));
    EXPECT_EQ(window.heard().size(), 1u);
    jmenu_free(menu);
}

}  // namespace
}  // namespace vorl::test
