// project_lookup_test.cpp: files found through a project on real folders: a file both in the project
// and on the global search path found in the project for its patchers and on the global path when a
// global file is asked for, a name with a folder part looked for as given first, names missed during
// one patcher open answered without a new search (per name and type), the folder of the patcher being
// loaded searched only outside the default projects folder and project folders, the project of an
// event found through a clock's owner, and the core's own lookups handed to the project of the event.
#include "project/items/project_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/path/path_lists.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/searchpath/project_searchpath.h"
#include "project/support/project_fixture.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

class ProjectLookup : public ProjectTest {
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        saved_default = path_getdefault();
    }
    void TearDown() override
    {
        path_setdefault(saved_default, 0);
        set_global({});
        project_defaults_reset();
        ProjectTest::TearDown();
    }
    // The global search path becomes these folders (none: empty).
    void set_global(std::initializer_list<const char *> folders)
    {
        path_freecache();
        path_freelist(g_path_pathlist_search);
        g_path_pathlist_search = nullptr;
        for (const char *folder : folders)
            path_build(&g_path_pathlist_search, folder_id(folder), 1);
        path_buildcache();
        path_getcache();
    }
    // Looks the name up through the project: the folder found (0: not found) and the local mark.
    short lookup(t_project *x, const char *name, long local_in, long *local_out = nullptr)
    {
        char text[VORL_PATH_CHARS];
        project_copyname(text, name);
        short folder = 0;
        uint32_t type = 0;
        long local = local_in;
        const long result =
            project_locatefile_flags(x, text, &folder, &type, nullptr, 0, local_in < 0 ? nullptr : &local, 0);
        if (local_out)
            *local_out = local;
        return result == 0 ? folder : 0;
    }
    short saved_default = 0;
};

TEST_F(ProjectLookup, TheProjectsOwnFileComesFirstUnlessAGlobalOneIsAskedFor)
{
    write("song/both.txt", "project");
    write("song/file.txt", "project");
    write("song/only.txt", "project");
    write("global/both.txt", "global");
    write("place/sub/file.txt", "global");
    write("global/away.txt", "global");
    set_global({"global"});
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    const short song = folder_id("song");
    const short global = folder_id("global");
    const short sub = folder_id("place/sub");
    const std::string given = native("place/sub/file.txt");
    const struct {
        const char *name;
        long local_in;  // -1: no local flag
        short folder;
        long local_out;
    } cases[] = {
        {"both.txt", -1, song, -1},   {"both.txt", 1, song, 1},          {"both.txt", 0, global, 0},
        {given.c_str(), -1, sub, -1}, {"nosuch/file.txt", -1, song, -1}, {"only.txt", 0, song, 1},
        {"away.txt", 1, global, 0},   {"gone.txt", -1, 0, -1},
    };
    for (const auto &c : cases) {
        long local = -1;
        EXPECT_EQ(lookup(x, c.name, c.local_in, &local), c.folder) << c.name << " " << c.local_in;
        if (c.local_out >= 0)
            EXPECT_EQ(local, c.local_out) << c.name;
    }
    // What the core hands over for the project of the event: the project's patchers get its own file.
    char name[VORL_PATH_CHARS] = "both.txt";
    short folder = 0;
    uint32_t type = 0;
    EXPECT_EQ(project_object_locatefile(&x->ob, name, &folder, &type, nullptr, 0, 0), 0);
    EXPECT_EQ(folder, song);
}

TEST_F(ProjectLookup, AMissDuringOneOpenIsSearchedOncePerNameAndType)
{
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    path_setdefault(folder_id("loose"), 0);
    const uint32_t text[] = {vorl::fourcc("TEXT")};
    const uint32_t text_json[] = {vorl::fourcc("TEXT"), vorl::fourcc("JSON")};
    auto ask = [&](const char *asked, const uint32_t *types, long count) {
        char name[VORL_PATH_CHARS];
        project_copyname(name, asked);
        short folder = 0;
        uint32_t type = 0;
        return project_object_locatefile(&x->ob, name, &folder, &type, types, count, 0);
    };
    ASSERT_TRUE(project_lookuptables_begin(x));
    EXPECT_FALSE(project_lookuptables_begin(x));  // an open inside an open keeps the outer tables
    EXPECT_EQ(ask("foo", text, 1), -1);
    // The file appears: a repeated ask with the same types is answered from the table without a search.
    write("loose/foo.txt", "x");
    EXPECT_EQ(ask("foo", text, 1), -1);
    EXPECT_EQ(ask("foo", text_json, 2), 0);  // a new type searches again
    EXPECT_EQ(ask("bar.txt", text, 1), -1);
    write("loose/bar.txt", "x");
    EXPECT_EQ(ask("bar.txt", nullptr, 0), -1);  // no types after any miss: at once
    project_lookuptables_end(x, true);
    EXPECT_EQ(x->missed, nullptr);
    EXPECT_EQ(ask("bar.txt", nullptr, 0), 0);  // the next open finds it
}

TEST_F(ProjectLookup, TheFolderOfThePatcherBeingLoadedIsSearchedOnlyOutsideProjects)
{
    char chosen[VORL_PATH_CHARS];
    project_copyname(chosen, native("defaults").c_str());
    make_folder("defaults");
    project_setdefaultpotentialpath(chosen, 0);
    write("defaults/Projects/other/inside.txt", "x");
    write("loose/inside.txt", "x");
    write("holder/inside.txt", "x");
    write("holder/Holder.vorlproj", "{}");
    write("parent/child/inside.txt", "x");
    write("parent/Parent.vorlproj", "{}");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    const struct {
        const char *folder;
        bool searched;
    } cases[] = {{"defaults/Projects/other", false}, {"loose", true}, {"holder", false}, {"parent/child", false}};
    for (const bool tables : {false, true})
        for (const auto &c : cases) {
            const bool made = tables && project_lookuptables_begin(x);
            path_setdefault(folder_id(c.folder), 0);
            EXPECT_EQ(lookup(x, "inside.txt", -1), c.searched ? folder_id(c.folder) : 0) << c.folder;
            if (made) {
                ASSERT_EQ(x->searched->verdicts.count(folder_id(c.folder)), 1u);
                EXPECT_EQ(x->searched->verdicts[folder_id(c.folder)], c.searched ? 1 : 0);
            }
            project_lookuptables_end(x, made);
        }
}

// A stand-in for a delay line's link object: its clock's owner is a patcher.
struct pipelink_standin {
    object ob;
    object *owner;
};
object *pipelink_getowner(pipelink_standin *x) { return x->owner; }

TEST_F(ProjectLookup, TheProjectOfAnEventIsFoundThroughAClocksOwner)
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("pipelink", nullptr, nullptr, sizeof(pipelink_standin), nullptr, 0);
        class_addmethod(made, vorl::as_method(pipelink_getowner), "getowner", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    write("song/patchers/owner.vorlpat", patcher_text());
    object *patcher = load_patcher("song/patchers/owner.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object_attr_setobj(patcher, gensym("project"), &x->ob);
    auto *link = static_cast<pipelink_standin *>(object_alloc(c));
    link->owner = patcher;
    const struct {
        int64_t kind;
        object *context;
        bool found;
    } cases[] = {
        {4, &link->ob, true}, {3, &link->ob, false}, {0, patcher, true}, {0, &x->ob, true}, {0, nullptr, false}};
    for (const auto &k : cases) {
        eventcontext_begin(k.kind, 0, 0, k.context);
        object *top = nullptr;
        EXPECT_EQ(project_event_getproject(nullptr, &top), k.found ? &x->ob : nullptr) << k.kind;
        eventcontext_end();
    }
    object_attr_setobj(patcher, gensym("project"), nullptr);
    object_free(link);
    object_free(patcher);
}

// The core's own lookups ask for the project of the event and hand the name to it: a patcher of the
// project gets the project's file, every other event the global one; a lookup of the collectives alone
// is never handed over (and finds neither), and a miss leaves the name as it was.
TEST_F(ProjectLookup, TheCoresLookupsGoThroughTheProjectOfTheEvent)
{
    core_double().set_project_of_event([](object *context) { return project_event_getproject(context); });
    write("song/both.txt", "project");
    write("global/both.txt", "global");
    write("song/patchers/owner.vorlpat", patcher_text());
    set_global({"global"});
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    object *patcher = load_patcher("song/patchers/owner.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object_attr_setobj(patcher, gensym("project"), &x->ob);
    object *stranger = load_patcher("song/patchers/owner.vorlpat");
    ASSERT_NE(stranger, nullptr);
    const short song = folder_id("song");
    const short global = folder_id("global");
    enum Road { extended, flags0, flags2 };
    const struct {
        object *context;
        Road road;
        const char *name;
        short folder;  // 0: not found
    } cases[] = {
        {patcher, extended, "both.txt", song},    {patcher, flags0, "both.txt", song},
        {&x->ob, extended, "both.txt", song},     {patcher, flags2, "both.txt", 0},
        {stranger, extended, "both.txt", global}, {nullptr, flags0, "both.txt", global},
        {patcher, extended, "gone.txt", 0},       {patcher, flags0, "gone.txt", 0},
    };
    for (const auto &c : cases) {
        char name[VORL_PATH_CHARS];
        project_copyname(name, c.name);
        short folder = 0;
        uint32_t type = 0;
        if (c.context)
            eventcontext_begin(0, 0, 0, c.context);
        const short result =
            c.road == extended ? locatefile_extended(name, &folder, &type, nullptr, 0)
                               : locatefile_extended_flags(name, &folder, &type, nullptr, 0, c.road == flags2 ? 2 : 0);
        if (c.context)
            eventcontext_end();
        EXPECT_EQ(result == 0 ? folder : 0, c.folder) << c.name << " road " << c.road;
        EXPECT_STREQ(name, c.name);
    }
    EXPECT_TRUE(posted_line("both.txt: no such file in collective"));
    object_attr_setobj(patcher, gensym("project"), nullptr);
    object_free(stranger);
    object_free(patcher);
    core_double().set_project_of_event(nullptr);
}

TEST_F(ProjectLookup, APackageOfTheProjectIsFoundInItsPackagesFolder)
{
    make_folder("song/packages/Tools/interfaces");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(project_getpackagepath("Tools"), 0);  // no project for this event
    eventcontext_begin(0, 0, 0, x);
    EXPECT_EQ(project_getpackagepath("Tools"), folder_id("song/packages/Tools"));
    EXPECT_EQ(project_getpackagepath("Missing"), 0);
    eventcontext_end();
}

}  // namespace
}  // namespace vorl::test
