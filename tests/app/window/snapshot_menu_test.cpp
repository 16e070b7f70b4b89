// The snapshot menu over a user's parameter patcher, shown in its window on the test's own display under
// a window manager: "cut" holds a "param cutoff" at 2.5 into "print cut", and "r cut" into the parameter.
// No window of the application lays a snapshot menu over a patcher by itself, so the menu box is placed
// in the shown patcher and given the patcher as the object whose snapshots it lists. "New..." takes the
// patcher's snapshot: one file in $XDG_DATA_HOME/Vorl/Snapshots, and the menu lists it; after "cut 7"
// through the console's command path, choosing it brings 2.5 back.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/console/genericrepl.h"
#include "kernel/core/init.h"
#include "patcher/editing/jpatcher_makers.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "support/graphics/window_manager.h"
#include "support/parameters/param_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "support/views/shown_toolkit.h"
#include "views/controls/toolbar_snapshot_menu.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

namespace fs = std::filesystem;
using vorl::test::choose_entry;
using vorl::test::ConsoleLine;
using vorl::test::posted;
using vorl::test::settle_until;
using vorl::views::ToolbarSnapshotMenuComponent;

class SnapshotMenuWindow : public vorl::test::ParamPatcherRun {
protected:
    void SetUp() override
    {
        flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        ParamPatcherRun::SetUp();
        data.emplace("XDG_DATA_HOME", scratch.make_folder("data"));
        vorl::test::shown_patchers_up();
        toolbarsnapshotmenu_initclass();
        snapshotlist_initclass();
        jmenu_init();
        openbox.emplace(scratch.path());
        ASSERT_TRUE(openbox->ready());
        posted_since();  // what bringing the classes up said is not the test's
    }
    void TearDown() override
    {
        settle_for(1);
        ParamPatcherRun::TearDown();
        openbox.reset();
        data.reset();
        vorl_target_flags_exchange(flags);
    }

    static void settle_for(int seconds) { settle_until([] { return false; }, seconds); }

    // The snapshot menu shown on the desktop, once it shows.
    static ToolbarSnapshotMenuComponent *shownMenu()
    {
        for (int i = juce::Desktop::getInstance().getNumComponents(); --i >= 0;) {
            std::vector<juce::Component *> pending{juce::Desktop::getInstance().getComponent(i)};
            while (!pending.empty()) {
                juce::Component *c = pending.back();
                pending.pop_back();
                if (auto *menu = dynamic_cast<ToolbarSnapshotMenuComponent *>(c); menu && menu->isShowing())
                    return menu;
                for (juce::Component *child : c->getChildren())
                    pending.push_back(child);
            }
        }
        return nullptr;
    }
    static std::vector<std::string> entries(ToolbarSnapshotMenuComponent &menu)
    {
        std::vector<std::string> names;
        for (const auto &item : menu.getItems())
            names.push_back(item.name);
        return names;
    }
    std::vector<fs::path> snapshot_files() const
    {
        std::vector<fs::path> files;
        const fs::path folder = scratch.path() / "data" / "Vorl" / "Snapshots";
        if (fs::is_directory(folder))
            for (const auto &entry : fs::directory_iterator(folder))
                files.push_back(entry.path().filename());
        return files;
    }

    vorl::test::ScratchFolder scratch{"snapshotmenu"};
    std::optional<vorl::test::FolderVariable> data;
    std::optional<vorl::test::WindowManager> openbox;
    int flags = 0;
};

TEST_F(SnapshotMenuWindow, NewTakesTheSnapshotIntoItsFileAndChoosingItBringsTheValueBack)
{
    object *p = load("parameters/cut.vorlpat");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(posted_since(), (std::vector<ConsoleLine>{posted("cut", "2.5")}));
    object_method(p, gensym("vis"));
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(p),
                                    "@vorlclass toolbarsnapshotmenu @patching_rect 200 30 160 20");
    ASSERT_NE(box, nullptr);
    object_attr_setobj(box, gensym("snapshotobject"), p);
    ASSERT_TRUE(settle_until([] { return shownMenu() != nullptr; }, 30)) << "the menu shows over the patcher";
    ToolbarSnapshotMenuComponent *menu = shownMenu();
    EXPECT_EQ(entries(*menu), std::vector<std::string>{"New..."});

    ASSERT_TRUE(choose_entry(*menu, "New..."));
    ASSERT_TRUE(settle_until([&] { return entries(*menu).size() == 2; })) << "the new snapshot is listed";
    EXPECT_EQ(entries(*menu), (std::vector<std::string>{"cut", "New..."}));
    EXPECT_EQ(menu->getSelection(), 0) << "and current";
    EXPECT_EQ(snapshot_files(), std::vector<fs::path>{"cut.vorlsnap"});

    genericrepl_exec(nullptr, nullptr, nullptr, "cut 7", nullptr, nullptr, nullptr);
    EXPECT_EQ(posted_since(), (std::vector<ConsoleLine>{posted("cut", "7.")}));
    ASSERT_TRUE(choose_entry(*menu, "cut"));
    EXPECT_TRUE(settle_until([&] { return !console().empty() && console().back() == posted("cut", "2.5"); }))
        << "the snapshot's value is back";
    EXPECT_EQ(posted_since(), (std::vector<ConsoleLine>{posted("cut", "2.5")}));
    EXPECT_EQ(snapshot_files(), std::vector<fs::path>{"cut.vorlsnap"}) << "restoring writes nothing";
}

}  // namespace
