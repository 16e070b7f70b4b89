// A file dragged from another application arrives through the display's drag-and-drop protocol: a drag
// source with its own connection enters the patcher window, moves to a point of its canvas, hands over
// the file when asked and drops it; the patcher makes the box the file's first action names there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "patcher/drops/jpatcher_drag.h"
#include "support/graphics/display_environment.h"
#include "support/graphics/toolkit_events.h"
#include "support/graphics/xdnd_source.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/views/patcher_window.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/support/canvas_fixture.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

const char kEmpty[] = R"({"patcher": {"rect": [120.0, 100.0, 320.0, 240.0], "boxes": [], "lines": []}})";

class XdndDrop : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        patcher_views_up();
        // The application adds the drag messages to the patcher class through its registration hooks.
        vorlclass *c = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher);
        if (!class_getmethod_object(c, gensym("acceptsdrag")))
            jpatcher_register_drag(c);
        folder.emplace("views");
        file = folder->write("dropped.vorlpat", R"({"patcher":{"boxes":[],"lines":[]}})");
        patcher = lowload_jpatcher_frombuffer(kEmpty, static_cast<long>(sizeof kEmpty - 1));
        ASSERT_NE(patcher, nullptr);
        object_method(patcher, gensym("vis"));
        view = first_view(patcher);
        ASSERT_NE(view, nullptr);
        object_attr_setlong(view, gensym("locked"), 0);
        window = window_of(view);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(until([&] { return window->getPeer() && view->patchercomponent->isShowing(); }));
    }
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        folder.reset();
        BuiltinPatcherRun::TearDown();
    }
    // Whether the condition held within ten seconds, the toolkit woken and its messages handled
    // meanwhile.
    bool until(const std::function<bool()> &condition) const
    {
        for (int i = 0; i < 500; ++i) {
            if (condition())
                return true;
            if (window && window->getPeer())
                wake_toolkit_events(*window->getPeer());
            juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        }
        return false;
    }

    std::optional<ScratchFolder> folder;
    std::string file;
    object *patcher = nullptr;
    _patcherview *view = nullptr;
    views::VorlTopLevelWindow *window = nullptr;
};

TEST_F(XdndDrop, ADroppedPatcherFileLandsAsItsFirstActionSaysAtTheDropPoint)
{
    XdndSource source({file});
    ASSERT_TRUE(source.ready());
    const auto target =
        static_cast<unsigned long>(reinterpret_cast<juce::pointer_sized_uint>(window->getWindowHandle()));
    const juce::Point<int> at = view->patchercomponent->localPointToGlobal(juce::Point<int>(60, 40));

    ASSERT_TRUE(source.enter(target)) << "the window takes drops";
    ASSERT_TRUE(source.position(target, at.x, at.y));
    ASSERT_TRUE(until([&] {
        source.pump();
        return source.status_seen();
    })) << "the window answers the position";
    EXPECT_TRUE(source.accepted());
    ASSERT_TRUE(source.drop(target));
    ASSERT_TRUE(until([&] {
        source.pump();
        return source.finished();
    })) << "the window ends the drop";
    EXPECT_GE(source.data_requests(), 1) << "the file was asked for";

    ASSERT_TRUE(until([&] { return jpatcher_get_firstobject(patcher) != nullptr; })) << "a box is made";
    auto *box = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher));
    EXPECT_EQ(jbox_get_nextobject(box), nullptr) << "one box";
    EXPECT_EQ(object_classname(jbox_get_object(box)), _common_symbols->s_jpatcher) << "the file as an abstraction";
    t_rect rect{};
    jbox_get_patching_rect(box, &rect);
    EXPECT_EQ(rect.x, 60);
    EXPECT_EQ(rect.y, 40);
}

}  // namespace
}  // namespace vorl::test
