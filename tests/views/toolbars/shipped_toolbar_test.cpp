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
#include "support/views/shipped_interface.h"
#include "views/support/toolbar_fixture.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;

// File names are appended to this directly, so the path has to end with its separator.
const std::string &kInterfaces = shipped_interfaces_folder();

class ShippedToolbar : public ToolbarTest {
protected:
    // Reads the shipped description and looks icons up in its folder, as the application does.
    void SetUp() override
    {
        // The base fixture comes first, since the description is read into what it sets up. A
        // failed assertion in SetUp keeps the test body from running, so no test works on a
        // half-read description.
        ToolbarTest::SetUp();
        ASSERT_TRUE(read_shipped_interface());
    }
};

// Returns null for an item of another component type, for an index past the end and for an item
// without a definition, so that a wrong layout fails the comparison and does not crash.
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
    // A named entry's id is its place in the definition counted from 1, and spacers use up a place
    // without showing it. The spacers stand third and sixth, so the ids go 1, 2, 4, 5, 7 around
    // them.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, -100, 4, 5, juce::ToolbarItemFactory::flexibleSpacerId, 7}));
    // Index 6 belongs to id 7: indexes count from 0 and include the spacers.
    EXPECT_EQ(entry_name(bottom, 6), gensym("audiopower"));
    t_jcontrol *audio = jcontrol_lookup(gensym("audiopower"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(jcontrol_getclassname(audio), gensym("toolbaraudiopower"));
    for (int position : {PatcherToolbarComponent::top, PatcherToolbarComponent::right})
        EXPECT_EQ(toolbar(position).getNumItems(), 0) << position;

    // The indexes are those of the shown row. Zoom out is 3 and not 2 because the small spacer
    // takes index 2.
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
        // The state is set without a notification, so only the look of the button changes and its
        // listeners are not told.
        shown->setToggleState(false, juce::dontSendNotification);
        const juce::Drawable *plain = shown->getIconToDraw();
        EXPECT_NE(plain, nullptr) << "the icon is found beside the description";
        EXPECT_EQ(shown->getCaptionText(), c.caption);
        shown->setToggleState(true, juce::dontSendNotification);
        // The drawables are compared by address: a separate down icon is another object, while a
        // command without one returns the same drawable in both states. Of the four, only the lock
        // is expected to change.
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
    // Asserted and not merely expected, because the lines below read item 0.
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
    // The callback takes a plain function and one untyped pointer, so the lambda captures nothing
    // and the vector travels through `out`.
    jtoolbar_funall(
        bar,
        [](t_jtoolbaritem *entry, void *out) {
            const auto look = desktop::menus::command_look(jtoolbaritem_getcommand(entry));
            // Commands without a down icon, and entries without an icon, give a null or empty
            // symbol here and are passed over. The count of 5 below is the lock's two icons plus
            // one each for presentation, zoom out and zoom in.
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
        // The existence check comes before the loading, so a missing file and a file that cannot
        // be drawn fail with different messages.
        ASSERT_TRUE(file.existsAsFile());
        const auto drawable = juce::Drawable::createFromImageFile(file);
        ASSERT_NE(drawable, nullptr);
        const juce::Rectangle<float> drawn = drawable->getDrawableBounds();
        EXPECT_FALSE(drawn.isEmpty());
        // The whole of the drawing has to lie between 0 and 24 on both axes; a drawing 24 wide
        // that starts at 1 would fail.
        EXPECT_TRUE(juce::Rectangle<float>(0, 0, 24, 24).contains(drawn)) << drawn.toString();
    }
}

// The entries of a toolbar definition in their order: commands, controls and spacers by name.
std::vector<std::string> definition_entries(symbol *id)
{
    std::vector<std::string> entries;
    // An unknown toolbar gives an empty list, which then differs from the expected entries and
    // needs no null check by the caller.
    if (t_jtoolbar *bar = jtoolbar_lookup(id))
        jtoolbar_funall(
            bar,
            [](t_jtoolbaritem *entry, void *out) {
                symbol *name = jtoolbaritem_getentryname(entry);
                // An entry without a name is kept as an empty string, so the entries after it do
                // not move up.
                static_cast<std::vector<std::string> *>(out)->push_back(name ? name->name : "");
            },
            &entries);
    return entries;
}

TEST_F(ShippedToolbar, TheToolWindowsGetATopToolbarOfTheirCommandsWithIcons)
{
    // The entries are compared in order and with their spacers, so moving a command or dropping a
    // ":" fails just as a missing command does.
    struct Case {
        const char *group, *toolbar;
        std::vector<std::string> entries;
    } cases[] = {
        {"parameterwindow",
         "parameterwindowtoolbar",
         {"snapshotpatcher", "restorepatchersnapshot", "autosavesnapshot", ":", "backtodefault", "floatprecision", "--",
          "sidebarsearchbar"}},
        {"parameterbankswindow", "parameterbankswindowtoolbar", {"addbank", "removebank", ":", "undo", "redo"}},
        {"mappings",
         "mappingstoolbar",
         {"sidebartitle", ":", "removemap", "removeallmaps", ":", "undo", "redo", ":", "savemappings", "loadmappings",
          "--", "closesidebar"}},
        {"mappings_notitle",
         "mappingsnotitletoolbar",
         {"removemap", "removeallmaps", ":", "undo", "redo", ":", "savemappings", "loadmappings"}},
        {"snapshots",
         "snapshotstoolbar",
         {"sidebartitle", ":", "snapshotwindowrestore", "snapshotwindowsnapshot", "snapshotwindowaddsnapshot",
          "snapshotwindowdeletesnapshot", ":", "autosavesnapshot", ":", "undo", "redo"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group);
        t_jtoolbargroup *group = jtoolbargroup_lookup(gensym(c.group));
        ASSERT_NE(group, nullptr) << "the windows name it as their patcher's \"toolbarid\"";
        EXPECT_EQ(jtoolbargroup_get(group, gensym("toptoolbar")), gensym(c.toolbar));
        EXPECT_EQ(definition_entries(gensym(c.toolbar)), c.entries);
        for (const std::string &entry : c.entries) {
            // Spacers and controls are registered under no command name, so the lookup gives null
            // and they are skipped; only commands need an icon here.
            t_jcommand *command = jcommand_lookup(gensym(entry.c_str()));
            if (!command)
                continue;
            SCOPED_TRACE(entry);
            const auto look = desktop::menus::command_look(command);
            ASSERT_TRUE(look.icon && look.icon->name[0]) << "a command the window shows has an icon, not two letters";
            const auto drawable = juce::Drawable::createFromImageFile(juce::File(kInterfaces + look.icon->name));
            ASSERT_NE(drawable, nullptr);
            EXPECT_TRUE(juce::Rectangle<float>(0, 0, 24, 24).contains(drawable->getDrawableBounds()));
        }
    }
    // The controls that the loop above passes over: each must be registered, and with the class
    // and the enabler that the description names.
    struct Control {
        const char *id, *classname, *enabler;
    } controls[] = {{"sidebarsearchbar", "toolbarsearchbar", "sidebarsearchbarenabler"},
                    {"autosavesnapshot", "toolbarautosavesnapshot", "autosavesnapshotenabler"},
                    {"sidebartitle", "toolbartitle", "titleenabler"}};
    for (const Control &c : controls) {
        SCOPED_TRACE(c.id);
        t_jcontrol *control = jcontrol_lookup(gensym(c.id));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(jcontrol_getclassname(control), gensym(c.classname));
        EXPECT_EQ(control->enabler, gensym(c.enabler)) << "the window's always-true enabler keeps it enabled";
    }
}

}  // namespace
}  // namespace vorl::test
