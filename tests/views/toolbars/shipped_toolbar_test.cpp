// The toolbars the application ships for patcher editor windows: the interface description gives the
// editor's toolbar set ("patchereditor") a bottom toolbar of the lock, presentation and zoom commands and,
// at its right end, the audio switch, and a left toolbar of the browse commands ("Objects"); each icon is found beside the description and makes a drawable in
// a 24 × 24 box, with a down icon for the lock and captions that say what a click does.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "desktop/menus/toolbar.h"
#include "support/graphics/display_environment.h"
#include "views/support/toolbar_fixture.h"
#include "vorl/menu.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;

const std::string kInterfaces = std::string(VORL_TEST_DATA_DIR) + "/../../resources/interfaces/";

class ShippedToolbar : public ToolbarTest {
protected:
    // Reads the shipped description and looks icons up in its folder, as the application does.
    void SetUp() override
    {
        ToolbarTest::SetUp();
        short path = 0;
        char name[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname((kInterfaces + "vorlinterface.json").c_str(), &path, name), 0);
        // Read once per program: reading it again would replace its commands, which stay.
        static const long read = jmenu_interface_fromjsonfile(name, path);
        ASSERT_EQ(read, 0);
        path_setdefault(path, 0);
    }
};

symbol *entry_name(PatcherToolbarComponent &bar, int index)
{
    auto *shown = dynamic_cast<views::PatcherToolbarItemComponent *>(bar.getItemComponent(index));
    return shown && shown->getDefinition() ? jtoolbaritem_getentryname(shown->getDefinition()) : nullptr;
}

TEST_F(ShippedToolbar, EditorWindowsGetTheBottomToolbarOfModeAndZoomCommands)
{
    t_jtoolbargroup *group = jtoolbargroup_lookup(gensym("patchereditor"));
    ASSERT_NE(group, nullptr) << "the default toolbar set of a patcher view";
    EXPECT_EQ(jtoolbargroup_get(group, gensym("toolbar")), gensym("patchertoolbar"));
    makeFrame("patchereditor", 1);
    PatcherToolbarComponent &bottom = toolbar(PatcherToolbarComponent::bottom);
    std::vector<int> ids;
    for (int i = 0; i < bottom.getNumItems(); ++i)
        ids.push_back(bottom.getItemId(i));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, -100, 4, 5, juce::ToolbarItemFactory::flexibleSpacerId, 7}));
    EXPECT_EQ(entry_name(bottom, 6), gensym("audiopower"));
    t_jcontrol *audio = jcontrol_lookup(gensym("audiopower"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(jcontrol_getclassname(audio), gensym("toolbaraudiopower"));
    for (int position : {PatcherToolbarComponent::top, PatcherToolbarComponent::right})
        EXPECT_EQ(toolbar(position).getNumItems(), 0) << position;

    struct Case {
        int index;
        const char *command, *caption, *downCaption;
        bool hasDownIcon;
    } cases[] = {
        {0, "lock", "Lock Patcher", "Unlock Patcher", true},
        {1, "presentation", "Presentation Mode", "Patching Mode", false},
        {3, "zoomout", "Zoom Out", "Zoom Out", false},
        {4, "zoomin", "Zoom In", "Zoom In", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(entry_name(bottom, c.index), gensym(c.command));
        views::PatcherToolbarItemComponent *shown = item(PatcherToolbarComponent::bottom, c.index);
        ASSERT_NE(shown, nullptr);
        shown->setToggleState(false, juce::dontSendNotification);
        const juce::Drawable *plain = shown->getIconToDraw();
        EXPECT_NE(plain, nullptr) << "the icon is found beside the description";
        EXPECT_EQ(shown->getCaptionText(), c.caption);
        shown->setToggleState(true, juce::dontSendNotification);
        EXPECT_EQ(shown->getIconToDraw() != plain, c.hasDownIcon);
        EXPECT_EQ(shown->getCaptionText(), c.downCaption);
    }
}

TEST_F(ShippedToolbar, EditorWindowsGetTheLeftToolbarOfTheBrowseCommands)
{
    t_jtoolbargroup *group = jtoolbargroup_lookup(gensym("patchereditor"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(jtoolbargroup_get(group, gensym("lefttoolbar")), gensym("patcherlefttoolbar"));
    makeFrame("patchereditor", 1);
    PatcherToolbarComponent &left = toolbar(PatcherToolbarComponent::left);
    ASSERT_EQ(left.getNumItems(), 1);
    EXPECT_EQ(entry_name(left, 0), gensym("browser_objects"));
    views::PatcherToolbarItemComponent *shown = item(PatcherToolbarComponent::left, 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->getIconToDraw(), nullptr) << "the icon is found beside the description";
    EXPECT_EQ(shown->getCaptionText(), "Objects");
}

TEST_F(ShippedToolbar, EveryIconOfTheCommandsIsADrawableInA24PixelBox)
{
    t_jtoolbar *bar = jtoolbar_lookup(gensym("patchertoolbar"));
    ASSERT_NE(bar, nullptr);
    std::vector<symbol *> icons;
    jtoolbar_funall(
        bar,
        [](t_jtoolbaritem *entry, void *out) {
            const auto look = desktop::menus::command_look(jtoolbaritem_getcommand(entry));
            for (symbol *icon : {look.icon, look.downIcon})
                if (icon && icon->name[0])
                    static_cast<std::vector<symbol *> *>(out)->push_back(icon);
        },
        &icons);
    EXPECT_EQ(icons.size(), 5u) << "four commands, the lock with a down icon";
    icons.push_back(gensym("audiopower.svg"));  // the audio switch's, which it loads itself
    for (symbol *icon : icons) {
        SCOPED_TRACE(icon->name);
        const juce::File file(kInterfaces + icon->name);
        ASSERT_TRUE(file.existsAsFile());
        const auto drawable = juce::Drawable::createFromImageFile(file);
        ASSERT_NE(drawable, nullptr);
        const juce::Rectangle<float> drawn = drawable->getDrawableBounds();
        EXPECT_FALSE(drawn.isEmpty());
        EXPECT_TRUE(juce::Rectangle<float>(0, 0, 24, 24).contains(drawn)) << drawn.toString();
    }
}

}  // namespace
}  // namespace vorl::test
