// project_consolidate_test.cpp: round trips of a project folder on real folders: consolidating copies an
// item kept outside into its category folder, deconsolidating points it back to its original and moves
// the copy into "_DeletedItems", never through a link in the place of its own folders; new projects at a
// path, replacing only an empty folder or a project's own and otherwise taking a free name, and from the
// New Project command; the export as a device, refused without exactly one top-level patcher and
// writing the device file with its project embedded; and new files made in the folder of their category
// and added, or reported when they cannot be made, and none from a template that does not load; and a
// device's own unsaved patcher saved in place before consolidating.
#include "project/organize/project_consolidate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/file_dialogs.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "patcher/controller/jpatcher_dirty.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/items/project_lookup.h"
#include "project/object/project_devpath.h"
#include "project/object/project_newatpath.h"
#include "project/organize/project_export.h"
#include "project/organize/project_newfile.h"
#include "project/searchpath/project_searchpath.h"
#include "project/support/project_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/fileformat.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

class ProjectRoundTrip : public ProjectTest {
protected:
    bool there(const std::string &relative) const { return fs::exists(native(relative)); }
    short where(t_project *x, const char *name)
    {
        project_item *item = project_item_find(x, gensym(name));
        if (!item)
            return 0;
        char found[VORL_PATH_CHARS];
        short folder = 0;
        long local = item->local;
        return project_locate_dataspec(x, item, found, &folder, &local) == 0 ? folder : 0;
    }
};

TEST_F(ProjectRoundTrip, ConsolidateCopiesInAndDeconsolidatePointsBack)
{
    write("outside/ext.wav", "original");
    write("song/media/inner.wav", "inner");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    x->autoorganize = 0;
    // The original is found through a search path entry of the project outside its folder.
    project_searchpath_doadd(x, project_searchpath_entry_new(gensym(native("outside").c_str()), nullptr, 0, 1, 0), -1);
    project_pathcache_rebuild(x);
    ASSERT_EQ(project_add_file(x, "ext.wav", folder_id("outside"), nullptr, nullptr), 1);
    ASSERT_EQ(project_add_file(x, "inner.wav", folder_id("song/media"), nullptr, nullptr), 1);
    EXPECT_EQ(where(x, "ext.wav"), folder_id("outside"));

    EXPECT_EQ(project_consolidate(x, 1), 0);
    EXPECT_EQ(read("song/media/ext.wav"), "original");
    EXPECT_TRUE(there("outside/ext.wav"));
    EXPECT_TRUE(there("song/media/inner.wav"));
    EXPECT_EQ(where(x, "ext.wav"), folder_id("song/media"));
    EXPECT_FALSE(there("song/_ConsolidateTemp"));

    EXPECT_EQ(project_consolidate(x, 0), 0);
    EXPECT_EQ(where(x, "ext.wav"), folder_id("outside"));
    EXPECT_FALSE(there("song/media/ext.wav"));
    EXPECT_TRUE(there("song/_DeletedItems/media/ext.wav") || there("song/_DeletedItems/ext.wav"));
    EXPECT_TRUE(there("song/media/inner.wav"));  // kept only in the project: put back
    EXPECT_FALSE(there("song/_ConsolidateTemp"));
}

// Consolidation moves files only through folders of the project's own: a link in the place of its
// temporary folder or of "_DeletedItems" stops it before anything moves.
TEST_F(ProjectRoundTrip, ConsolidationNeverMovesThroughALinkedFolderOfItsOwn)
{
    write("outside/ext.wav", "original");
    write("song/media/inner.wav", "inner");
    make_folder("elsewhere");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    x->autoorganize = 0;
    project_searchpath_doadd(x, project_searchpath_entry_new(gensym(native("outside").c_str()), nullptr, 0, 1, 0), -1);
    project_pathcache_rebuild(x);
    ASSERT_EQ(project_add_file(x, "ext.wav", folder_id("outside"), nullptr, nullptr), 1);
    ASSERT_EQ(project_add_file(x, "inner.wav", folder_id("song/media"), nullptr, nullptr), 1);
    for (const char *marker : {"_ConsolidateTemp", "_DeletedItems"}) {
        const std::string link = native(std::string("song/") + marker);
        fs::create_directory_symlink(native("elsewhere"), link);
        for (long consolidate : {1, 0})
            EXPECT_EQ(project_consolidate(x, consolidate), 0) << marker;
        EXPECT_TRUE(
            posted_line(std::string(marker) + " in the project folder is a link: the project is not consolidated"));
        EXPECT_TRUE(fs::is_empty(native("elsewhere"))) << marker;
        EXPECT_EQ(read("song/media/inner.wav"), "inner") << marker;
        EXPECT_FALSE(there("song/media/ext.wav")) << marker;
        fs::remove(link);
    }
    // Without the links the round trip goes as ever.
    EXPECT_EQ(project_consolidate(x, 1), 0);
    EXPECT_EQ(read("song/media/ext.wav"), "original");
    EXPECT_EQ(project_consolidate(x, 0), 0);
    EXPECT_EQ(where(x, "ext.wav"), folder_id("outside"));
    EXPECT_TRUE(fs::is_empty(native("elsewhere")));
}

TEST_F(ProjectRoundTrip, ANewProjectReplacesOnlyAnEmptyFolderOrAProjectsOwn)
{
    make_folder("place/Empty");
    write("place/Old/Old.vorlproj", "{}");
    write("place/Other/letter.txt", "keep me");
    const struct {
        const char *name;
        long replace;
        const char *made;
        bool warned;
    } cases[] = {{"Fresh", 1, "Fresh", false},
                 {"Empty", 1, "Empty", false},
                 {"Old", 1, "Old", false},
                 {"Other", 1, "Other-1", true},
                 {"Fresh", 0, "Fresh-1", true}};
    for (const auto &c : cases) {
        char name[VORL_PATH_CHARS];
        project_copyname(name, c.name);
        t_project *x = project_newatpath(name, folder_id("place"), 1, c.replace);
        ASSERT_NE(x, nullptr) << c.name;
        made.push_back(x);
        project_openlist_remove(x);
        EXPECT_STREQ(name, c.made);
        EXPECT_EQ(project_getprojectpath(x), folder_id(std::string("place/") + c.made));
        EXPECT_EQ(posted_line(std::string("The project ") + c.name + " already exists. Using the name " + c.made +
                              " instead"),
                  c.warned)
            << c.name;
    }
    EXPECT_EQ(read("place/Other/letter.txt"), "keep me");
    EXPECT_FALSE(there("place/Old/Old.vorlproj"));
}

// The save dialogs of the project's commands, answered as the test says (no answer: cancelled).
class ProjectSavePanel final : public vorl::desktop::FilePanels {
public:
    ProjectSavePanel()
    {
        vorl::desktop::dialogs_reset();
        vorl::desktop::set_file_panels(this);
        std::swap(suppressed_, g_vorl_testing_dialogsuppress);
    }
    ~ProjectSavePanel() override
    {
        std::swap(suppressed_, g_vorl_testing_dialogsuppress);
        vorl::desktop::set_file_panels(nullptr);
        vorl::desktop::dialogs_reset();
    }
    long save(char *name, short *path, filetypelist_entry *, const filetypelist *list, short folder,
              const char *default_name, const char *, const char *, bool) override
    {
        ++shown;
        started = folder;
        proposed = default_name ? default_name : "";
        offered.clear();
        for (int64_t i = 0; i < list->count; ++i)
            offered.push_back(list->entries[i].value.type);
        if (!answer)
            return 1;
        project_copyname(name, answer->first.c_str());
        *path = answer->second;
        return 0;
    }

    std::optional<std::pair<std::string, short>> answer;
    int shown = 0;
    short started = 0;
    std::string proposed;
    std::vector<uint32_t> offered;

private:
    long suppressed_ = 0;
};

// The New Project command asks for a folder, starting in the default projects folder and proposing "New
// Project"; with no name typed the chosen folder itself becomes the project's.
TEST_F(ProjectRoundTrip, TheNewProjectCommandMakesTheProjectWhereTheUserChose)
{
    char defaults[VORL_PATH_CHARS];
    project_copyname(defaults, make_folder("defaults").c_str());
    project_setdefaultpotentialpath(defaults, 0);
    make_folder("defaults/Projects");
    make_folder("place/Chosen");
    const struct {
        std::optional<std::pair<std::string, short>> answer;
        const char *made;  // null: nothing made
    } cases[] = {{std::nullopt, nullptr},
                 {std::pair{std::string("Tune"), folder_id("place")}, "Tune"},
                 {std::pair{std::string(""), folder_id("place/Chosen")}, "Chosen"}};
    for (const auto &c : cases) {
        ProjectSavePanel panel;
        panel.answer = c.answer;
        auto *x = reinterpret_cast<t_project *>(project_newfrommenu());
        EXPECT_EQ(panel.shown, 1);
        EXPECT_EQ(panel.started, folder_id("defaults/Projects"));
        EXPECT_EQ(panel.proposed, "New Project");
        EXPECT_EQ(panel.offered, std::vector<uint32_t>{vorl::fourcc("fold")});
        const vorl::desktop::DialogPath *remembered = vorl::desktop::dialogpath_find(vorl::fourcc("pspj"));
        ASSERT_NE(remembered, nullptr);
        EXPECT_EQ(remembered->invalid, !c.made);
        if (!c.made) {
            EXPECT_EQ(x, nullptr);
            continue;
        }
        ASSERT_NE(x, nullptr) << c.made;
        made.push_back(x);
        project_openlist_remove(x);
        EXPECT_STREQ(x->name->name, c.made);
        EXPECT_EQ(project_getprojectpath(x), folder_id(std::string("place/") + c.made));
    }
    project_defaults_reset();
}

TEST_F(ProjectRoundTrip, ExportAsADeviceNeedsExactlyOneTopLevelPatcher)
{
    write("song/patchers/one.vorlpat", patcher_text());
    write("song/patchers/two.vorlpat", patcher_text());
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    x->autoorganize = 0;
    ASSERT_EQ(project_add_file(x, "one.vorlpat", folder_id("song/patchers"), nullptr, nullptr), 1);
    ASSERT_EQ(project_add_file(x, "two.vorlpat", folder_id("song/patchers"), nullptr, nullptr), 1);
    project_item_find(x, gensym("two.vorlpat"))->toplevel = 1;
    EXPECT_EQ(project_do_exportkvxd(x), -1);
    EXPECT_TRUE(posted_line("Project needs to have exactly one top-level patcher."));
    project_item_find(x, gensym("two.vorlpat"))->toplevel = 0;
    object *patcher = project_spec_getfilepatcher(x, project_item_find(x, gensym("one.vorlpat")));
    ASSERT_NE(patcher, nullptr);
    // The editor saves documents.
    const int saved = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    EXPECT_EQ(project_exportkvxd_to(x, patcher, "Song.kvxd", folder_id("out"), 0x61616161), 0);
    vorl_target_flags_exchange(saved);
    ASSERT_TRUE(there("out/Song.kvxd"));
    EXPECT_NE(read("out/Song.kvxd").find("\"project\""), std::string::npos);
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

TEST_F(ProjectRoundTrip, ANewFileGoesToItsCategoryFolderAndJoinsTheProject)
{
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    const int saved = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    const struct {
        const char *name;
        uint32_t type;
        const char *where;
    } cases[] = {{"New File.vorlpat", 0x4A534F4E /* JSON */, "song/patchers/New File.vorlpat"},
                 {"notes.txt", 0x54455854 /* TEXT */, "song/data/notes.txt"}};
    for (const auto &c : cases) {
        EXPECT_EQ(project_add_newfile_at(x, c.name, folder_id("song"), c.type, nullptr), 1) << c.name;
        EXPECT_TRUE(there(c.where)) << c.where;
        EXPECT_NE(project_item_find(x, gensym(c.name)), nullptr) << c.name;
    }
    // A patcher that cannot be saved: reported, nothing added.
    vorl_target_flags_exchange(saved);
    EXPECT_EQ(project_add_newfile_at(x, "unsaved.vorlpat", folder_id("song"), 0x4A534F4E, nullptr), -1);
    EXPECT_TRUE(posted_line("could not create file unsaved.vorlpat"));
    EXPECT_EQ(project_item_find(x, gensym("unsaved.vorlpat")), nullptr);
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// "addtemplatepatcher" asks for nothing and adds nothing without a template name or for a template that
// does not load (no patcher is made from a template file).
TEST_F(ProjectRoundTrip, AddingFromATemplateNeedsATemplateThatLoads)
{
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    write("templates/Plain.vorlpat", patcher_text());
    atom name{};
    atom number{};
    atom_setsym(&name, gensym("Plain"));
    atom_setlong(&number, 3);
    const struct {
        long ac;
        atom *av;
    } cases[] = {{0, nullptr}, {1, &number}, {1, &name}};
    for (const auto &c : cases) {
        ProjectSavePanel panel;
        atom result{};
        object_method_typed(&x->ob, gensym("addtemplatepatcher"), c.ac, c.av, &result);
        EXPECT_EQ(panel.shown, 0) << c.ac;
        EXPECT_FALSE(there("song/patchers")) << c.ac;
    }
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// A view of the device's patcher that notes each "rawsave" asked of it.
struct consolidate_viewstandin {
    object ob;
    long rawsaves;
};
void consolidate_viewstandin_rawsave(consolidate_viewstandin *x) { ++x->rawsaves; }

// Consolidating a device project saves the device's own patcher in place when it holds unsaved changes
// (it stays open), and leaves a saved one alone.
TEST_F(ProjectRoundTrip, ConsolidatingADeviceSavesItsOwnDirtyPatcherInPlace)
{
    static vorlclass *view_class = [] {
        vorlclass *c =
            class_new("consolidate_viewstandin", nullptr, nullptr, sizeof(consolidate_viewstandin), nullptr, 0);
        class_addmethod(c, vorl::as_method(consolidate_viewstandin_rawsave), "rawsave", 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    write("dev/device/device.vorlpat", patcher_text());
    object *patcher = load_patcher("dev/device/device.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object_obex_store(patcher, gensym("##devicename##"), reinterpret_cast<object *>(gensym("Synth")));
    object_obex_storeflags(patcher, gensym("##kvxd##"), nullptr, HASHTAB_FLAG_NOT_OWNED);
    auto *x = reinterpret_cast<t_project *>(project_newfromdevicepatcher(gensym("Synth"), patcher));
    ASSERT_NE(x, nullptr);
    x->pluginvol = folder_id("dev/device");
    project_set_devpathtype(x, 1);
    project_set_devpath(x, gensym("../src"), 1);
    ASSERT_EQ(project_getprojectpath(x), folder_id("dev/src"));
    auto *view = static_cast<consolidate_viewstandin *>(object_alloc(view_class));
    view->rawsaves = 0;
    jpatcher_linkview(reinterpret_cast<_jpatcher *>(patcher), &view->ob);
    const struct {
        bool dirty;
        long rawsaves;
    } cases[] = {{true, 1}, {false, 0}};
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    ASSERT_NE(p->controller, nullptr);
    for (const auto &c : cases) {
        view->rawsaves = 0;
        // Unsaved changes: the editing history stands elsewhere than where the patcher was saved.
        jpatcher_marksaved(p);
        if (c.dirty)
            p->savedserialnumber = jpatchercontroller_topserialnumber(p->controller) - 1;
        ASSERT_EQ(jpatcher_get_dirty(patcher) != 0, c.dirty);
        EXPECT_EQ(project_consolidate(x, 1), 0);
        EXPECT_EQ(view->rawsaves, c.rawsaves) << c.dirty;
        EXPECT_EQ(project_item_find(x, gensym("Synth"))->openpatcher, patcher);
    }
    jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(patcher), &view->ob);
    object_free(view);
    object_free(x);
    object_free(patcher);
}

}  // namespace
}  // namespace vorl::test
