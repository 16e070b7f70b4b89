// project_file_test.cpp: the project file on disk: loading from a folder of the project's name (and
// refusing others), an open project answered without reading its file again, a missing file giving the
// defaults, the dictionary written in its key order and read back whole, the rules for "readonly" and
// "kvxdtype", items placed from "singleton" (the full path first, the relative path when the full one is
// gone), category keys in any letter case, unknown ones warned about, and item names that could not be
// file names refused.
#include "project/file/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/searchpath/project_searchpath.h"
#include "project/support/project_fixture.h"
#include "support/kernel/core_double.h"
#include "support/kernel/dictionary_keys.h"
#include "support/kernel/main_queue.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

class ProjectFile : public ProjectTest {
protected:
    // The folder of an item of the name (0 without one, -1 when there is no such item).
    short item_folder(t_project *x, const char *name)
    {
        project_item *item = project_item_find(x, gensym(name));
        return item ? item->folder : -1;
    }
    symbol *category_of(t_project *x, const char *name)
    {
        project_item *item = project_item_find(x, gensym(name));
        const project_category *c = item ? project_item_category(x, item) : nullptr;
        return c ? c->name : nullptr;
    }
};

TEST_F(ProjectFile, LoadsOnlyFromAFolderBearingTheProjectsName)
{
    const struct {
        const char *folder;
        bool loads;
    } cases[] = {{"song", true}, {"Song 2", true}, {"Other", false}};
    for (const auto &c : cases) {
        write(std::string(c.folder) + "/Song.vorlproj", R"({"name": "Song", "version": 1})");
        core_double().clear();
        t_project *x = load(c.folder, "Song.vorlproj");
        EXPECT_EQ(x != nullptr, c.loads) << c.folder;
        EXPECT_EQ(
            posted_line(
                "project 'Song.vorlproj' is probably not in its project folder (which should have the same name)"),
            !c.loads)
            << c.folder;
        EXPECT_EQ(posted_line("to avoid unwanted side effects, project 'Song.vorlproj' will not be loaded."), !c.loads)
            << c.folder;
        if (x)
            EXPECT_STREQ(x->name->name, "Song");
    }
}

TEST_F(ProjectFile, AnOpenProjectIsAnsweredWithoutReadingItsFileAgain)
{
    write("song/Song.vorlproj", R"({"name": "Song", "browsertext": "first"})");
    t_project *first = load("song", "Song.vorlproj");
    ASSERT_NE(first, nullptr);
    write("song/Song.vorlproj", R"({"name": "Song", "browsertext": "second"})");
    EXPECT_EQ(load("song", "Song.vorlproj"), first);
    EXPECT_STREQ(first->browsertext->name, "first");
    EXPECT_EQ(project_openlist_count(), 1);
}

TEST_F(ProjectFile, AMissingFileGivesTheDefaults)
{
    make_folder("song");
    t_project *x = load("song", "Song.vorlproj");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->autoorganize, 1);
    EXPECT_EQ(x->showdependencies, 1);
    EXPECT_EQ(x->hideprojectwindow, 0);
    EXPECT_EQ(x->readonly, 0);
    EXPECT_EQ(x->viewrect.width, 300);
    EXPECT_EQ(x->viewrect.height, 500);
    EXPECT_STREQ(x->devpath->name, ".");
    EXPECT_EQ(project_item_count(x), 0);
    ASSERT_EQ(x->searchpath->size(), 1u);  // the project folder's own entry
    EXPECT_TRUE(x->searchpath->front()->own);
}

TEST_F(ProjectFile, WrittenInKeyOrderAndReadBackWhole)
{
    write("song/patchers/main.vorlpat", patcher_text());
    write("song/patchers/other.vorlpat", patcher_text());
    write("song/media/a.wav", "RIFF");
    make_folder("library");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    project_item *main = project_item_new_located(x, gensym("main.vorlpat"), nullptr, 1, 1, 1, 0);
    project_item *other = project_item_new_located(x, gensym("other.vorlpat"), nullptr, 1, 1, 0, 0);
    project_item *sound = project_item_new_located(x, gensym("a.wav"), nullptr, 1, 1, 0, folder_id("song/media"));
    for (project_item *item : {main, other, sound})
        ASSERT_EQ(project_item_add(x, item), 0);
    char library[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(folder_id("library"), "", library), 0);
    project_searchpath_entry *entry = project_searchpath_entry_new(gensym(library), gensym("lib"), 1, 1, 1);
    project_searchpath_doadd(x, entry, -1);
    x->hideprojectwindow = 1;
    x->showdependencies = 0;
    x->autolocalize = 1;
    x->detailsvisible = 1;
    x->viewrect = {10, 20, 310, 420};
    x->browsertext = gensym("a song");
    object_attr_setlong(x, gensym("kvxdtype"), 3);
    object_attr_setlong(x, gensym("devpathtype"), 2);
    object_attr_setsym(x, gensym("devpath"), gensym("/devices/song"));
    object_attr_setlong(x, gensym("sortmode"), 2);
    object_attr_setlong(x, gensym("viewmode"), 1);
    x->includepackages = 1;
    x->created = {2024, 3, 4, 5, 6, 7, 890};

    _dictionary *d = project_serialize(x);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ordered_keys(d),
              (std::vector<std::string>{"name",           "version",        "creationdate",      "modificationdate",
                                        "viewrect",       "autoorganize",   "hideprojectwindow", "showdependencies",
                                        "autolocalize",   "browsertext",    "contents",          "layout",
                                        "searchpath",     "detailsvisible", "kvxdtype",          "readonly",
                                        "devpathtype",    "devpath",        "sortmode",          "viewmode",
                                        "includepackages"}));
    object *contents = nullptr;
    ASSERT_EQ(dictionary_getdictionary(d, gensym("contents"), &contents), 0);
    EXPECT_EQ(ordered_keys(reinterpret_cast<_dictionary *>(contents)), (std::vector<std::string>{"patchers", "media"}));
    ASSERT_EQ(dictionary_write(d, "Song.vorlproj", folder_id("song")), 0);
    object_free(d);
    EXPECT_NE(read("song/Song.vorlproj").find("\"./media\""), std::string::npos) << read("song/Song.vorlproj");

    t_project *back = make("Song", "song");  // reads the file just written
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->hideprojectwindow, 1);
    EXPECT_EQ(back->showdependencies, 0);
    EXPECT_EQ(back->autolocalize, 1);
    EXPECT_EQ(back->detailsvisible, 1);
    EXPECT_EQ(back->viewrect.x, 10);
    EXPECT_EQ(back->viewrect.height, 420);
    EXPECT_STREQ(back->browsertext->name, "a song");
    EXPECT_EQ(object_attr_getlong(back, gensym("kvxdtype")), 3);
    // A project that is no device has no development path, whatever its file says.
    EXPECT_EQ(back->devpathtype, 0);
    EXPECT_STREQ(back->devpath->name, ".");
    EXPECT_EQ(back->sortmode, 2);
    EXPECT_EQ(back->viewmode, 1);
    EXPECT_EQ(back->includepackages, 1);
    EXPECT_EQ(back->readonly, 0);
    const _datetime &c = back->created;
    EXPECT_EQ(std::vector<uint32_t>({c.year, c.month, c.day, c.hour, c.minute, c.second}),
              std::vector<uint32_t>({2024, 3, 4, 5, 6, 7}));
    const struct {
        const char *name;
        long flags;  // top-level 1, explicit 2, local 4
        const char *category;
    } items[] = {
        {"main.vorlpat", 1 | 2 | 4, "patchers"},
        {"other.vorlpat", 2 | 4, "patchers"},
        {"a.wav", 2 | 4, "media"},
    };
    for (const auto &item : items) {
        project_item *found = project_item_find(back, gensym(item.name));
        ASSERT_NE(found, nullptr) << item.name;
        EXPECT_EQ(project_item_flags(found), item.flags) << item.name;
        EXPECT_EQ(category_of(back, item.name), gensym(item.category)) << item.name;
    }
    EXPECT_EQ(item_folder(back, "a.wav"), folder_id("song/media"));
    ASSERT_EQ(back->searchpath->size(), 2u);
    EXPECT_TRUE((*back->searchpath)[0]->own);  // slot 1, the project folder's own entry
    const project_searchpath_entry *read_entry = (*back->searchpath)[1];
    EXPECT_EQ(read_entry->folder, folder_id("library"));
    EXPECT_STREQ(read_entry->label->name, "lib");
    EXPECT_EQ(read_entry->recursive + read_entry->enabled + read_entry->includeincollective, 3);
}

TEST_F(ProjectFile, ReadOnlyUnlessAStoredZeroSaysOtherwise)
{
    const struct {
        const char *key;
        char readonly;
    } cases[] = {{"", 1}, {R"(, "readonly": 0)", 0}, {R"(, "readonly": 1)", 1}, {R"(, "readonly": "no")", 1}};
    for (const auto &c : cases) {
        const std::string folder = std::string("song") + std::to_string(&c - cases);
        write(folder + "/Song.vorlproj", std::string(R"({"name": "Song")") + c.key + "}");
        t_project *x = make("Song", folder);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->readonly, c.readonly) << c.key;
    }
}

TEST_F(ProjectFile, TheDeviceTypeOfTheFileIsTakenOnlyWhenNoneIsSet)
{
    t_project *x = make("Song", "");
    _dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("kvxdtype"), 1835887981);  // 'mmmm'
    project_deserialize(x, d);
    EXPECT_EQ(object_attr_getlong(x, gensym("kvxdtype")), 2);
    dictionary_deleteentry(d, gensym("kvxdtype"));
    dictionary_appendlong(d, gensym("kvxdtype"), 1633771873);  // 'aaaa'
    project_deserialize(x, d);
    EXPECT_EQ(object_attr_getlong(x, gensym("kvxdtype")), 2);
    object_free(d);
}

TEST_F(ProjectFile, ItemsArePlacedFromWhereTheFileSaysTheirFilesLie)
{
    write("song/patchers/placed.vorlpat", patcher_text());
    write("song/loose.txt", "x");
    write("song/moved/found.txt", "x");
    char gone[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(folder_id("song"), "", gone), 0);
    const std::string placed = native("song/patchers");
    const std::string text = std::string(R"({"name": "Song", "contents": {
        "Patchers": {"placed.vorlpat": {"kind": "patcher", "singleton": {"bootpath": ")") +
                             placed + R"("}}},
        "data": {"loose.txt": {"kind": "textfile"},
                 "found.txt": {"kind": "textfile", "singleton": {"bootpath": "/nowhere/left", "projectrelativepath": "./moved"}},
                 "relonly.txt": {"kind": "textfile", "singleton": {"projectrelativepath": "./moved"}}},
        "Stuff": {"other.txt": {"kind": "textfile"}},
        "media": {"../escape.txt": {"kind": "textfile"}}}})";
    write("song/Song.vorlproj", text);
    write("song/other.txt", "x");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(item_folder(x, "placed.vorlpat"), folder_id("song/patchers"));
    EXPECT_EQ(category_of(x, "placed.vorlpat"), gensym("patchers"));  // "Patchers" is found
    EXPECT_EQ(item_folder(x, "loose.txt"), 0);                        // no singleton, no folder after one with a folder
    EXPECT_EQ(item_folder(x, "found.txt"), folder_id("song/moved"));
    EXPECT_EQ(item_folder(x, "relonly.txt"), 0);
    EXPECT_TRUE(posted_line("invalid category Stuff in project Song"));
    EXPECT_EQ(category_of(x, "other.txt"), gensym("data"));  // placed by its kind all the same
    EXPECT_EQ(item_folder(x, "../escape.txt"), -1);
    EXPECT_TRUE(posted_line("project: error adding dataspec for ../escape.txt (invalid data type)"));
}

TEST_F(ProjectFile, SearchPathEntriesAreFoundFromTheirRelativePathFirst)
{
    make_folder("song/lib");
    make_folder("elsewhere");
    char elsewhere[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(folder_id("elsewhere"), "", elsewhere), 0);
    write("song/Song.vorlproj", std::string(R"({"name": "Song", "searchpath": {
        "0": {"bootpath": "/folder/moved/away/lib", "projectrelativepath": "./lib", "label": "inside"},
        "1": {"bootpath": ")") + elsewhere +
                                    R"(", "label": "outside"},
        "2": {"path": ")" + elsewhere +
                                    R"(", "label": "older"}}})");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    // A second entry of a folder already listed takes the first one's place.
    ASSERT_EQ(x->searchpath->size(), 3u);
    EXPECT_EQ((*x->searchpath)[1]->folder, folder_id("song/lib"));
    EXPECT_EQ((*x->searchpath)[2]->folder, folder_id("elsewhere"));
    EXPECT_STREQ((*x->searchpath)[2]->label->name, "older");
}

TEST_F(ProjectFile, AReloadReadsTheFileAgain)
{
    write("song/Song.vorlproj", R"({"name": "Song", "browsertext": "before"})");
    t_project *x = load("song", "Song.vorlproj");
    ASSERT_NE(x, nullptr);
    write("song/Song.vorlproj", R"({"name": "Song", "browsertext": "after"})");
    forget(x);
    project_do_reload(x);
    ASSERT_EQ(project_openlist_count(), 1);
    t_project *again = project_openlist_get(0);
    made.push_back(again);
    EXPECT_STREQ(again->browsertext->name, "after");
}

TEST_F(ProjectFile, AStoredNameThatDiffersIsWarnedAboutAndKeepsTheCurrentName)
{
    write("song/Song.vorlproj", R"({"name": "Tune", "version": 2})");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    EXPECT_STREQ(x->name->name, "Song");
    EXPECT_TRUE(posted_line("project 'Tune' has been renamed to 'Song'"));
    EXPECT_TRUE(posted_line("project Tune created with a newer version of Vorl"));
}

TEST_F(ProjectFile, OpeningTheFileOpensItsTopLevelPatchersAfterwards)
{
    write("song/main.vorlpat", patcher_text());
    write("song/later.vorlpat", patcher_text());
    write("song/Song.vorlproj", R"({"name": "Song", "contents": {"patchers": {
        "main.vorlpat": {"kind": "patcher", "toplevel": 1}, "later.vorlpat": {"kind": "patcher"}}}})");
    t_project *x = load("song", "Song.vorlproj");
    ASSERT_NE(x, nullptr);
    project_item *main = project_item_find(x, gensym("main.vorlpat"));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->openpatcher, nullptr);  // not inside the load: each top-level patcher opens in a call of its own
    drain_main_queue();
    ASSERT_NE(main->openpatcher, nullptr);
    EXPECT_EQ(object_attr_getobj(main->openpatcher, gensym("project")), &x->ob);
    EXPECT_EQ(project_item_find(x, gensym("later.vorlpat"))->openpatcher, nullptr);
    // Closing it, the last patcher the project opened, frees the project.
    symbol *registered = x->regname;
    forget(x);
    object_free(main->openpatcher);
    drain_main_queue();
    EXPECT_EQ(object_findregistered(_common_symbols->s_nobox, registered), nullptr);
    EXPECT_EQ(project_openlist_count(), 0);
}

TEST_F(ProjectFile, ADevicePatchersProjectIsMadeFromItsEmbeddedDictionary)
{
    write("device/patch.vorlpat", patcher_text());
    object *patcher = load_patcher("device/patch.vorlpat");
    ASSERT_NE(patcher, nullptr);
    EXPECT_EQ(project_newfrompatcherdictionary(patcher, nullptr), nullptr);
    _dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("kvxdtype"), 1633771873);  // 'aaaa'
    dictionary_appendlong(d, gensym("readonly"), 0);
    EXPECT_EQ(project_newfrompatcherdictionary(patcher, d), nullptr);
    EXPECT_TRUE(posted_line("device project: device patcher has no name!"));
    object_obex_store(patcher, gensym("##devicename##"), reinterpret_cast<object *>(gensym("Synth")));
    object_obex_storeflags(patcher, gensym("##kvxd##"), nullptr, HASHTAB_FLAG_NOT_OWNED);
    auto *x = reinterpret_cast<t_project *>(project_newfrompatcherdictionary(patcher, d));
    object_free(d);
    ASSERT_NE(x, nullptr);
    EXPECT_STREQ(x->name->name, "Synth");
    EXPECT_EQ(x->folder, kProjectNoFolder);
    EXPECT_EQ(project_is_device(x), 1);
    EXPECT_EQ(object_attr_getlong(x, gensym("kvxdtype")), 1);
    EXPECT_EQ(x->readonly, 0);
    project_item *own = project_item_find(x, gensym("Synth"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->folder, kProjectNoFolder);
    EXPECT_EQ(own->openpatcher, patcher);
    _dictionary *written = project_serialize(x);
    EXPECT_FALSE(dictionary_hasentry(written, gensym("name")));  // a device project's name is the device's
    object *contents = nullptr;
    dictionary_getdictionary(written, gensym("contents"), &contents);
    object *patchers = nullptr;
    ASSERT_EQ(dictionary_getdictionary(reinterpret_cast<_dictionary *>(contents), gensym("patchers"), &patchers), 0);
    EXPECT_EQ(dictionary_getentrycount(reinterpret_cast<_dictionary *>(patchers)),
              0);  // never the device's own patcher
    object_free(written);
    object_free(x);
    object_free(patcher);
}

TEST_F(ProjectFile, ADevicesPatcherKeepsItsProjectAndSavesItWithItself)
{
    write("device/synth.vorlpat", R"({"patcher": {"fileversion": 1, "boxes": [], "lines": [],
        "project": {"version": 1, "kvxdtype": 1768515945, "devpath": "./dev", "contents": {}}}})");
    _dictionary *info = dictionary_new();
    dictionary_appendsym(info, gensym("name"), gensym("Synth"));
    eventcontext_begin(8, 1027, 0, info);  // the loader's record while it reads a device file
    object *patcher = load_patcher("device/synth.vorlpat");
    eventcontext_end();
    object_free(info);
    ASSERT_NE(patcher, nullptr);
    auto *x = reinterpret_cast<t_project *>(object_attr_getobj(patcher, gensym("project")));
    ASSERT_NE(x, nullptr);
    EXPECT_STREQ(x->name->name, "Synth");
    EXPECT_EQ(object_attr_getlong(x, gensym("kvxdtype")), 3);
    EXPECT_STREQ(x->devpath->name, "./dev");
    EXPECT_EQ(project_item_find(x, gensym("Synth"))->openpatcher, patcher);
    _dictionary *saved = dictionary_new();
    object_method(patcher, gensym("appendtodictionary"), saved);
    object *inner = nullptr;
    ASSERT_EQ(dictionary_getdictionary(saved, gensym("patcher"), &inner), 0);
    object *embedded = nullptr;
    ASSERT_EQ(dictionary_getdictionary(reinterpret_cast<_dictionary *>(inner), gensym("project"), &embedded), 0);
    long code = 0;
    EXPECT_EQ(dictionary_getlong(reinterpret_cast<_dictionary *>(embedded), gensym("kvxdtype"), &code), 0);
    EXPECT_EQ(code, 1768515945);
    object_free(saved);
    object_free(patcher);  // and its project with it
}

}  // namespace
}  // namespace vorl::test
