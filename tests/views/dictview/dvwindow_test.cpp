// dvwindow_test.cpp: the dictionary viewer's test window: a double click opens one locked window with a
// viewer on the sample dictionary (every kind of row) and afterwards only brings it to the front; the
// window going away is noticed; "read" takes a JSON file chosen in the dialog for the next window.
#include <juce_gui_basics/juce_gui_basics.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/files/files_double.h"
#include "support/objects/builtin_patcher_run.h"
#include "views/dictview/dictview.h"
#include "views/dictview/dictview_component.h"
#include "views/dictview/dvwindow.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using Rows = std::vector<std::string>;

class DvWindow : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        dictionaryview_initclass();
        x = static_cast<t_dvwindow *>(object_new(_common_symbols->s_box, gensym("dvwindow")));
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override
    {
        files_double().set_dialog_choice(std::nullopt);
        object_free(x);
        BuiltinPatcherRun::TearDown();
    }
    // The rows the window's viewer shows, all open, in a component made for the test.
    Rows shown_rows()
    {
        auto *viewer = reinterpret_cast<t_dictview *>(x->viewer);
        auto *c = vorl::views::dictview_component(viewer, &x->ob);
        c->setSize(300, 600);
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
        Rows out;
        for (int i = 0; i < c->tree().getNumRowsInTree(); ++i)
            out.push_back(vorl::views::dictview_row_text(c->tree().getItemOnRow(i)).toStdString());
        return out;
    }
    t_dvwindow *x = nullptr;
};

TEST_F(DvWindow, ADoubleClickOpensALockedWindowOnTheSampleDictionary)
{
    object_method(x, gensym("dblclick"));
    ASSERT_NE(x->patcher, nullptr);
    EXPECT_NE(jpatcher_get_locked(x->patcher), 0) << "locked (without a view yet, stored as -1)";
    EXPECT_EQ(object_attr_getchar(x->patcher, gensym("enablehscroll")), 0);
    EXPECT_EQ(object_attr_getchar(x->patcher, gensym("enablevscroll")), 0);
    EXPECT_EQ(object_attr_getsym(x->patcher, gensym("title")), gensym("Dictionary"));
    // 200 200 600 400 until a window of the process has been resized (another test may have done so).
    double expected[4];
    vorl::views::dvwindow_rect(expected);
    t_rect rect{};
    object_attr_get_rect(x->patcher, gensym("defrect"), &rect);
    EXPECT_EQ((std::vector<double>{rect.x, rect.y, rect.width, rect.height}),
              (std::vector<double>(expected, expected + 4)));
    ASSERT_NE(x->viewer, nullptr);
    EXPECT_EQ(object_classname(x->viewer), gensym("dict.view"));
    EXPECT_EQ(shown_rows(), (Rows{"name: sample", "count: 3", "ratio: 0.75", "nested", "colour: red", "size",
                                  "width: 640", "height: 480", "numbers: 1 2.5 3", "entries (3)", "1", "id: 1",
                                  "label: first", "2: 2", "3: text"}));
}

TEST_F(DvWindow, ASecondDoubleClickKeepsTheWindowAndItsClosingIsNoticed)
{
    object_method(x, gensym("dblclick"));
    object *first = x->patcher;
    ASSERT_NE(first, nullptr);
    object_method(x, gensym("dblclick"));
    EXPECT_EQ(x->patcher, first) << "brought to the front, not made again";
    object_free(first);
    EXPECT_EQ(x->patcher, nullptr);
    EXPECT_EQ(x->viewer, nullptr);
    object_method(x, gensym("dblclick"));
    EXPECT_NE(x->patcher, nullptr) << "a new window after the first went";
}

// With the view class up the window has a view (without a display, no window around it): the viewer
// box fills it, and the rectangle the view is resized to is where the next window opens.
TEST_F(DvWindow, TheViewerFillsTheViewAndTheNextWindowOpensWhereTheLastWasResized)
{
    patcherview_initclass();
    object_method(x, gensym("dblclick"));
    ASSERT_NE(x->patcherview, nullptr);
    // Without a window around the view, its component is resized as the window would resize it, and the
    // change of the view's "rect" reported.
    auto *view = reinterpret_cast<_patcherview *>(x->patcherview);
    ASSERT_NE(view->patchercomponent, nullptr);
    view->patchercomponent->setBounds(30, 40, 320, 240);
    object_attr_touch(x->patcherview, gensym("rect"));
    t_rect box{};
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(x->viewer), &box);
    EXPECT_EQ((std::vector<double>{box.x, box.y, box.width, box.height}), (std::vector<double>{0, 0, 320, 240}));
    t_rect reported{};
    object_attr_get_rect(x->patcherview, gensym("rect"), &reported);
    double next[4];
    vorl::views::dvwindow_rect(next);
    EXPECT_EQ((std::vector<double>(next, next + 4)),
              (std::vector<double>{reported.x, reported.y, reported.width, reported.height}));
    EXPECT_EQ(next[2], 320);
    object_free(x->patcher);
}

TEST_F(DvWindow, ReadTakesTheChosenJsonFileForTheNextWindowAndIgnoresANamedOne)
{
    const auto folder = std::filesystem::temp_directory_path() / ("vorl-dvwindow-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "chosen.json") << R"({ "picked" : { "from" : "file" } })";
    short id = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(folder.string().c_str(), &id, name), 0);

    files_double().set_dialog_choice(DialogChoice{"chosen.json", id, 0x4A534F4E});
    atom named;
    atom_setsym(&named, gensym("chosen.json"));
    object_method_typed(x, gensym("read"), 1, &named, nullptr);
    object_method(x, gensym("dblclick"));
    EXPECT_EQ(shown_rows().front(), "name: sample") << "a read with a name does nothing";
    object_free(x->patcher);

    object_method_typed(x, gensym("read"), 0, nullptr, nullptr);
    object_method(x, gensym("dblclick"));
    EXPECT_EQ(shown_rows(), (Rows{"picked", "from: file"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vorl::test
