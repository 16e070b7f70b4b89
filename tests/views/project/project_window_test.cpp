// The project window on the program's own display over a real project in a folder of the test's own:
// the view box over the whole view, the details pane below it at the height the project keeps for it,
// the pane's text for a selected header and item, and the window closed by the project.
#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/object/project_class.h"
#include "support/graphics/display_environment.h"
#include "support/kernel/main_queue.h"
#include "support/platform/scratch_folder.h"
#include "support/views/shown_toolkit.h"
#include "views/project/project_view_fixture.h"
#include "views/frame/patcherframecomponent.h"
#include "views/frame/save_by_name.h"
#include "views/project/projectsave.h"
#include "views/project/projectwindow.h"
#include "views/widgets/clearable_text_editor.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Unlike the view tests, these use a project with a folder on disk, so the window can be opened by
// the project and the details pane can show real paths.
class ProjectWindow : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        shown_patchers_up();
        patcher_views_up();
        project_init();
        project_categories();
        projectsave_initclass();
        // The files are written before the folder is looked up and the project made, because the
        // lookup needs a folder that exists.
        scratch.write("song/Song.vorlproj", R"({"name": "Song"})");
        scratch.write("song/patchers/main.vorlpat", R"({"patcher": {"rect": [0, 0, 100, 100], "boxes": []}})");
        short folder = 0;
        char name[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname((scratch.path() / "song").string().c_str(), &folder, name), 0);
        project = project_new(gensym("Song"), folder, 3);
        ASSERT_NE(project, nullptr);
        // Explicit, local and top-level: the details text later says "project folder" and "Is
        // opened on project load" of this item.
        project_item *item = project_item_new(gensym("main.vorlpat"), gensym("patcher"), 1, 1, 1, 0);
        ASSERT_EQ(project_item_add(project, item), 0);
        // Set before the window is first shown, since this is where its size comes from: the
        // height of 500 is what the pane arithmetic below starts from.
        project->viewrect = {120, 90, 300, 500};
    }
    void TearDown() override
    {
        if (project)
            object_free(project);
        // Queued work is run after the project is freed but before the base fixture takes down
        // what that work may still need.
        drain_main_queue();
        BuiltinPatcherRun::TearDown();
    }
    object *show()
    {
        object *patcher = views::project::projectwindow_show(&project->ob);
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value;
        // callers that depend on the result check it themselves.
        EXPECT_NE(patcher, nullptr);
        // The view can appear later than the patcher, so the message loop is run until there is
        // one.
        EXPECT_TRUE(settle_until([patcher] { return jpatcher_get_firstview(patcher) != nullptr; }));
        return patcher;
    }
    // Returned as a vector so that one comparison covers x, y, width and height and a failure
    // prints all four.
    static std::vector<double> rect_of(object *box)
    {
        t_rect r{};
        jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box), &r);
        return {r.x, r.y, r.width, r.height};
    }
    static long hidden(object *box) { return object_attr_getlong(box, gensym("hidden")); }
    // A null text symbol is read as an empty string, so "no text" and "empty text" look the same
    // to the tests.
    std::string details() const
    {
        symbol *text = object_attr_getsym(project->detailsbox, _common_symbols->s_text);
        return text ? text->name : "";
    }

    ScratchFolder scratch{"projectwindow"};
    t_project *project = nullptr;
};

TEST_F(ProjectWindow, TheDetailsPaneTakesTheLast120PixelsOfTheView)
{
    object *patcher = show();
    ASSERT_TRUE(project->window && project->viewbox && project->separatorbox && project->detailsbox);
    EXPECT_EQ(project->window, patcher);
    double r[4] = {};
    // The size is read back from the window's view, and the expected rectangles are built from it.
    // The returned count must be 4, otherwise part of the array would still be zero.
    ASSERT_EQ(object_attr_getdouble_array(project->windowview, _common_symbols->s_rect, 4, r), 4);
    const double w = r[2], h = r[3];
    EXPECT_EQ(rect_of(project->viewbox), (std::vector<double>{0, 1, w, h}));
    // The pane starts out hidden, with the view box over the full height.
    EXPECT_EQ(hidden(project->detailsbox), 1);
    EXPECT_EQ(hidden(project->separatorbox), 1);

    atom result;
    // The message works as a switch: this call shows the pane and the same call further down hides
    // it again.
    object_method_typed(&project->ob, gensym("showitemdetails"), 0, nullptr, &result);
    ASSERT_EQ(h, 500) << "the window at the place the project keeps";
    // 500 less the 120 of the pane leaves 380 for the view box. The separator then sits at 382 and
    // the pane at 383 with a height of 119.
    EXPECT_EQ(rect_of(project->viewbox), (std::vector<double>{0, 1, w, 380}));
    // The separator's line box keeps its least height.
    EXPECT_EQ(std::vector<double>(rect_of(project->separatorbox)).at(1), 382);
    // Separator and pane are one pixel wider than the view.
    EXPECT_EQ(std::vector<double>(rect_of(project->separatorbox)).at(2), w + 1);
    EXPECT_EQ(rect_of(project->detailsbox), (std::vector<double>{0, 383, w + 1, 119}));
    EXPECT_EQ(hidden(project->detailsbox), 0);
    object_method_typed(&project->ob, gensym("showitemdetails"), 0, nullptr, &result);
    EXPECT_EQ(hidden(project->detailsbox), 1);
}

TEST_F(ProjectWindow, TheDetailsPaneDescribesTheSelection)
{
    show();
    auto *view = reinterpret_cast<t_projectview *>(project->viewbox);
    views::project::ProjectViewComponent *c = views::project::component_of(view);
    ASSERT_NE(c, nullptr);
    auto *tree = static_cast<juce::TreeView *>(c->getTree());
    // One header and one item; the tests below rely on the item being row 1.
    ASSERT_EQ(tree->getNumRowsInTree(), 2);
    // The second argument deselects everything else, so the pane has exactly one selection to
    // describe.
    tree->getItemOnRow(0)->setSelected(true, true);
    EXPECT_EQ(details(), "patchers");
    tree->getItemOnRow(1)->setSelected(true, true);
    // The path includes the "patchers" subfolder although the item was added by its bare name, so
    // it reflects where the file was found inside the project folder.
    EXPECT_EQ(details(), "<b>main.vorlpat</b><br />Kind: <i>patcher</i><br />Path: <i>" +
                             (scratch.path() / "song" / "patchers" / "main.vorlpat").string() +
                             "</i> (project folder)<br />Is opened on project load<br />");
    EXPECT_EQ(object_attr_getsym(project->detailsbox, gensym("listenermessage")), gensym("linkaction"));
    // Clearing the selection must empty the pane, or it would go on describing an item that is no
    // longer selected.
    tree->getItemOnRow(1)->setSelected(false, true);
    EXPECT_EQ(details(), "");
}

TEST_F(ProjectWindow, DuplicatingOpensTheSaveByNameStripWithTheProposedName)
{
    object *patcher = show();
    ASSERT_NE(patcher, nullptr);
    views::PatcherFrameComponent *frame = nullptr;
    // The frame is handed back through the pointer argument, which stays null if there is none.
    object_method(project->windowview, gensym("getframecomponent"), &frame);
    ASSERT_NE(frame, nullptr);
    atom result;
    object_method_typed(&project->ob, gensym("dupeproject"), 0, nullptr, &result);
    views::SaveByNameComponent &strip = frame->getSaveByName();
    ASSERT_NE(strip.getOwner(), nullptr);
    EXPECT_EQ(object_classname(strip.getOwner()), gensym("projectsave"));
    const char *text = nullptr;
    object_method(strip.getOwner(), gensym("gettext"), &text);
    ASSERT_NE(text, nullptr);
    // Only the beginning is compared: this project uses the real default folder, where a "Song
    // Copy" may already exist and lead to "Song Copy 1".
    EXPECT_EQ(std::string(text).rfind("Song Copy", 0), 0u) << text;
    EXPECT_EQ(strip.getField().getEditor()->getText().toStdString(), std::string(text)) << "proposed in the field";
    // Closes the strip before the fixture frees the project it was opened for.
    strip.activate(false);
}

TEST_F(ProjectWindow, UnvisClosesTheWindow)
{
    object *patcher = show();
    ASSERT_NE(patcher, nullptr);
    object_method(&project->ob, gensym("unvis"));
    // The project must drop its pointers along with the window, as a stale one would be taken for
    // an open window.
    EXPECT_EQ(project->window, nullptr);
    EXPECT_EQ(project->viewbox, nullptr);
    // Showing again after closing proves that the project was left in a state from which a new
    // window can be made.
    EXPECT_EQ(views::project::projectwindow_show(&project->ob) != nullptr, true) << "shown again";
    object_method(&project->ob, gensym("unvis"));
}

}  // namespace
}  // namespace vorl::test
