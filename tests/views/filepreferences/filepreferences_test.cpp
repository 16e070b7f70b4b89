// The search-path editor of a project on the program's own display, opened by the project's "Project
// Search Paths" command: a row per slot with the slot's name, path and flags, the project's own slot
// read-only, edits of names and subfolders reaching the project, and the project told when the window
// closes (its path cache made again after a change).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/object/project_class.h"
#include "support/graphics/display_environment.h"
#include "support/kernel/main_queue.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/views/shown_toolkit.h"
#include "views/filepreferences/filepreferences.h"
#include "views/support/canvas_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Runs a real project, read from a scratch folder, with the toolkit on a display, and reads the
// editor's table as text.
class SearchPathEditor : public BuiltinPatcherRun {
protected:
    // The toolkit and the classes have to be up before a project is made, and the project file has
    // to be on disk before project_new is given its folder.
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        shown_patchers_up();
        patcher_views_up();
        jdataview_initclass();
        filepreferences_initclass();
        project_init();
        project_categories();
        scratch.make_folder("extra");
        // One search path is stored, with "recursive" at 0, so that the test can later see the
        // flag change to 1.
        scratch.write("song/Song.vorlproj", R"({"name": "Song", "searchpath": {"0": {"bootpath": ")" +
                                                (scratch.path() / "extra").string() +
                                                R"(", "label": "extra", "recursive": 0}}})");
        // The project is made from a folder id, not a path string, so the path is converted first.
        // When an assertion fails here the test body is skipped but TearDown still runs, which is
        // why it checks the project for null.
        short folder = 0;
        char name[VORL_PATH_CHARS];
        ASSERT_EQ(path_frompathname((scratch.path() / "song").string().c_str(), &folder, name), 0);
        project = project_new(gensym("Song"), folder, 3);
        ASSERT_NE(project, nullptr);
    }
    void TearDown() override
    {
        if (project)
            object_free(project);
        // Runs what freeing the project may have left on the main queue while the environment
        // still stands.
        drain_main_queue();
        BuiltinPatcherRun::TearDown();
    }
    // Goes from the editor to its viewer and from there to the table in the "dv" attribute. It is
    // null while there is no viewer, so the test checks it before reading cells.
    t_jdataview *table() const
    {
        object *viewer = views::filepreferences::viewer_of(project->searchpatheditor);
        return viewer ? reinterpret_cast<t_jdataview *>(object_attr_getobj(viewer, gensym("dv"))) : nullptr;
    }
    // A row is identified by its slot number passed as a pointer value, counted from 1. The text
    // is copied out of a local buffer.
    std::string text(const char *column, long slot) const
    {
        char buffer[512];
        jdataview_getcelltext(table(), gensym(column), reinterpret_cast<void *>(slot), buffer, sizeof buffer);
        return buffer;
    }

    ScratchFolder scratch{"searchpaths"};
    t_project *project = nullptr;
};

TEST_F(SearchPathEditor, TheProjectsSlotsAreShownAndEditedThroughTheProject)
{
    atom result;
    object_method_typed(&project->ob, gensym("projectsearchpaths"), 0, nullptr, &result);
    ASSERT_NE(project->searchpatheditor, nullptr);
    object *window = views::filepreferences::window_of(project->searchpatheditor);
    ASSERT_NE(window, nullptr);
    // The window's view does not have to exist when the command returns, so events are run until
    // it does.
    EXPECT_TRUE(settle_until([window] { return jpatcher_get_firstview(window) != nullptr; }));
    EXPECT_EQ(object_attr_getsym(window, gensym("title")), gensym("Project Search Paths"));
    ASSERT_NE(table(), nullptr);
    // The method's result comes back as a pointer-sized value and is turned into a number. The two
    // slots are the project's own folder and "extra".
    const long slots = static_cast<long>(reinterpret_cast<intptr_t>(object_method(&project->ob, gensym("pathslot_getprefsize"))));
    ASSERT_EQ(slots, 2);
    EXPECT_EQ(jdataview_getnumrows(table()), 2);
    EXPECT_EQ(text("slot", 2), "2");
    EXPECT_EQ(text("name", 1), "project default");
    EXPECT_EQ(text("name", 2), "extra");
    const std::string folder = (scratch.path() / "extra").string();
    // Compares just the end of the text, so the test does not depend on what the path form puts
    // before the folder.
    EXPECT_EQ(text("path", 2).substr(text("path", 2).size() - folder.size()), folder) << "in the project's path form";
    EXPECT_NE(jdataview_getnamedcolumn(table(), gensym("includeincollective")), nullptr) << "a project's editor";

    // The same column gives a different cell kind for each slot: slot 1 has no editor, slot 2 a
    // text field.
    long options = 0;
    symbol *optionsym = nullptr;
    EXPECT_EQ(jdataview_getcellcomponent(table(), gensym("name"), reinterpret_cast<void *>(1), &options, &optionsym),
              cellkind_none)
        << "the project's own slot is read-only";
    EXPECT_EQ(jdataview_getcellcomponent(table(), gensym("name"), reinterpret_cast<void *>(2), &options, &optionsym),
              cellkind_text);

    // Edits go through the table as a user's would, and the name is read back from the table.
    atom value;
    atom_setsym(&value, gensym("renamed"));
    jdataview_setcellvalue(table(), gensym("name"), reinterpret_cast<void *>(2), 1, &value);
    EXPECT_EQ(text("name", 2), "renamed");
    atom_setlong(&value, 1);
    jdataview_setcellvalue(table(), gensym("recursive"), reinterpret_cast<void *>(2), 1, &value);
    long flags = 0;
    // Asks the project itself rather than the table. Bit 1 stands for subfolders, which the
    // project file had set to 0.
    object_method(&project->ob, gensym("pathslot_getflags"), reinterpret_cast<void *>(2), &flags);
    EXPECT_EQ(flags & 1, 1);
    EXPECT_EQ(project->searchpathchanged, 1);

    // Closing the window is what makes the project act on the edits: searchpathchanged goes from 1
    // back to 0.
    object_free(window);
    EXPECT_EQ(views::filepreferences::window_of(project->searchpatheditor), nullptr);
    EXPECT_EQ(project->searchpathchanged, 0) << "the project heard the window close";
}

}  // namespace
}  // namespace vorl::test
