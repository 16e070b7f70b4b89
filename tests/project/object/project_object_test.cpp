// project_object_test.cpp: the project object: unsuitable folders and missing names refused, freed when
// the last patcher it opened closes (and not before), the path slots over its search path, the
// duplicate of its folder, its open actions (run once for a project opened from disk, asked for or
// skipped for one that was not), and its attributes and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/utils/strutil.h"
#include "platform/folders.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/file/project_file.h"
#include "project/file/project_openactions.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/object/project_class.h"
#include "project/searchpath/project_searchpath.h"
#include "project/support/project_fixture.h"
#include "support/kernel/core_double.h"
#include "support/kernel/main_queue.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/globalsymbol.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/project.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

using ProjectObject = ProjectTest;

// Makes the folder if it is not there, then answers its path id, or 0 when the name cannot be
// resolved. It takes a full native path, so it can also reach folders outside the test's own, such
// as the root.
short id_of(const std::string &native)
{
    short path = 0;
    char file[VORL_PATH_CHARS] = "";
    fs::create_directories(native);
    return path_frompathname(native.c_str(), &path, file) == 0 ? path : 0;
}

TEST_F(ProjectObject, UnsuitableFoldersAndMissingNamesAreRefused)
{
    // Taken from the platform, so the case and the parent folder derived from it fit whatever
    // machine the test runs on.
    const std::string documents = vorl::platform::user_folders()[1];
    const struct {
        const char *what;
        std::string folder;
    } refused[] = {
        {"the home folder", vorl::platform::home_folder()},
        {"a folder named Desktop", native("Desktop")},
        {"the root", "/"},
        {"a user folder", documents},
        {"the folder above a user folder", fs::path(documents).parent_path().string()},
    };
    for (const auto &c : refused) {
        // Cleared for each case, so that the two lines counted below belong to this refusal alone.
        core_double().clear();
        EXPECT_EQ(project_new(gensym("Song"), id_of(c.folder), 0), nullptr) << c.what;
        const std::vector<std::string> lines = posted();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        // Finding the text at position 0 is a test for how the line starts. What follows the
        // bracket is not compared.
        EXPECT_EQ(lines[0].rfind("The project 'Song' appears to have been moved to an inappropriate location (", 0), 0u)
            << lines[0];
        EXPECT_EQ(lines[1], "Please put the Song.vorlproj file back in its original enclosing folder and try again.");
    }
    // An empty name and a null one are refused with the same message. The folder is a suitable
    // one: the call after the loop succeeds in it, so the name alone is the reason.
    for (symbol *name : {gensym(""), static_cast<symbol *>(nullptr)}) {
        core_double().clear();
        EXPECT_EQ(project_new(name, id_of(native("fine")), 0), nullptr);
        EXPECT_TRUE(posted_line("a project without a name is like a day without sunshine. fatal."));
    }
    EXPECT_NE(make("Song", "fine"), nullptr);
}

TEST_F(ProjectObject, IsFreedWhenTheLastPatcherItOpenedCloses)
{
    write("song/one.vorlpat", patcher_text());
    write("song/two.vorlpat", patcher_text());
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    std::vector<object *> opened;
    for (const char *name : {"one.vorlpat", "two.vorlpat"}) {
        // Each file goes through the usual steps: an item is made, added to the project, then
        // opened. Opening fills in openpatcher, and the patcher's project attribute points back at
        // the project.
        project_item *item = project_item_new_located(x, gensym(name), nullptr, 1, 1, 0, 0);
        ASSERT_EQ(project_item_add(x, item), 0);
        ASSERT_EQ(project_item_open(x, item, 0), 1);
        ASSERT_NE(item->openpatcher, nullptr);
        EXPECT_EQ(object_attr_getobj(item->openpatcher, gensym("project")), &x->ob);
        opened.push_back(item->openpatcher);
    }
    EXPECT_EQ(x->openitems, 2);
    // Kept now because the project will be gone by the end, when only its registered name can
    // still be used to ask for it.
    symbol *registered = x->regname;
    object_free(opened[0]);
    // The close is dealt with from the main queue, so the count drops from 2 to 1 only once the
    // queue has been drained.
    drain_main_queue();
    EXPECT_EQ(x->openitems, 1);
    EXPECT_EQ(object_findregistered(_common_symbols->s_nobox, registered), &x->ob);
    // The next close makes the project free itself, so the fixture has to let go of it beforehand
    // or it would be freed a second time.
    forget(x);
    object_free(opened[1]);
    EXPECT_EQ(object_findregistered(_common_symbols->s_nobox, registered),
              &x->ob);  // freed later, not inside the close
    drain_main_queue();
    // The lookup goes by name and does not touch x, which no longer points to a live object.
    EXPECT_EQ(object_findregistered(_common_symbols->s_nobox, registered), nullptr);
}

TEST_F(ProjectObject, APatcherThatOutlivesItsProjectNoLongerNamesIt)
{
    write("song/one.vorlpat", patcher_text());
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    project_item *item = project_item_new_located(x, gensym("one.vorlpat"), nullptr, 1, 1, 0, 0);
    ASSERT_EQ(project_item_add(x, item), 0);
    ASSERT_EQ(project_item_open(x, item, 0), 1);
    // Freeing the project sends the patcher a close, which may or may not free it. The watcher
    // tells which happened without reading the patcher's memory.
    objectdeletionwatcher *watch = objectdeletionwatcher_new(item->openpatcher);
    // Copied before the project is freed, because the item that holds the pointer does not outlast
    // it.
    object *patcher = item->openpatcher;
    forget(x);
    object_free(x);  // sends the patcher "wclose"
    if (!objectdeletionwatcher_wasobjectdeleted(watch)) {
        EXPECT_EQ(object_attr_getobj(patcher, gensym("project")), nullptr);
        object_free(patcher);
    }
    // The watcher belongs to the test and is freed on either path, after its answer has been used.
    object_free(watch);
}

// Slots count from 1, and slot 1 is the project's default entry. The steps below share one list,
// so each expected count builds on the edits before it: 5, then 4, then 3.
TEST_F(ProjectObject, PathSlotsEditTheSearchPath)
{
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    std::vector<std::string> paths;
    for (const char *name : {"a", "b", "c", "d", "moved"}) {
        char full[VORL_PATH_CHARS];
        ASSERT_EQ(path_topathname(folder_id(name), "", full), 0);
        paths.push_back(full);
    }
    // Index i goes to slot i + 2, just after the default entry, so entry1 sits in slot 3. It is
    // the one given 0x100 instead of 1, and its flags read back as 0x101.
    for (long i = 0; i < 4; ++i)
        object_method(x, gensym("pathslot_addslot"), reinterpret_cast<void *>(i + 2), gensym(paths[i].c_str()),
                      reinterpret_cast<void *>(i == 1 ? 0x100L : 1L), gensym(("entry" + std::to_string(i)).c_str()));
    auto count = [&] { return reinterpret_cast<intptr_t>(object_method(x, gensym("pathslot_getprefsize"))); };
    ASSERT_EQ(count(), 5);
    // Starts at -1, so a slot whose flags were not written cannot pass for one with no flags.
    auto flags = [&](long slot) {
        long out = -1;
        object_method(x, gensym("pathslot_getflags"), reinterpret_cast<void *>(slot), &out);
        return out;
    };
    auto name = [&](long slot) {
        symbol *out = nullptr;
        object_method(x, gensym("pathslot_getname"), reinterpret_cast<void *>(slot), &out);
        return std::string(out ? out->name : "");
    };
    EXPECT_EQ(flags(3), 0x101);  // included in collectives, not recursive: bits 0 and 8
    EXPECT_EQ(name(1), "project default");
    EXPECT_EQ(name(3), "entry1");
    // Only the folder changes: the label, the flags and the number of slots are checked afterwards
    // and stay as they were. The change is noted in searchpathchanged.
    EXPECT_EQ(reinterpret_cast<intptr_t>(
                  object_method(x, gensym("pathslot_setpath"), reinterpret_cast<void *>(3), gensym(paths[4].c_str()))),
              0);
    symbol *path = nullptr;
    object_method(x, gensym("pathslot_getpath"), reinterpret_cast<void *>(3), &path);
    EXPECT_EQ(std::string(path->name), paths[4]);
    EXPECT_EQ(name(3), "entry1");
    EXPECT_EQ(flags(3), 0x101);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(x->searchpathchanged, 1);
    // The default entry is read-only, so removing slot 1 does nothing and the count stays 5. Slot
    // 5 is the last added entry and does go, leaving 4.
    object_method(x, gensym("pathslot_removeslot"), reinterpret_cast<void *>(1));
    EXPECT_EQ(count(), 5);
    object_method(x, gensym("pathslot_removeslot"), reinterpret_cast<void *>(5));
    EXPECT_EQ(count(), 4);
    for (long slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(
            reinterpret_cast<intptr_t>(object_method(x, gensym("pathslot_isreadonly"), reinterpret_cast<void *>(slot))),
            slot == 1 ? 1 : 0);
    // A folder that cannot be found answers -1 and costs the slot itself, so 4 slots become 3. It
    // does not keep its old folder.
    EXPECT_EQ(reinterpret_cast<intptr_t>(
                  object_method(x, gensym("pathslot_setpath"), reinterpret_cast<void *>(2), gensym("/no/such/folder"))),
              -1);
    EXPECT_EQ(count(), 3);  // the slot is gone
    // There is no slot 9 by now. The name is still answered, made from the index counted from
    // zero: 9 - 1 = 8.
    EXPECT_EQ(name(9), "project_searchpath_8");
}

TEST_F(ProjectObject, ADuplicateCarriesTheNewNameAndLeavesTheSourceAlone)
{
    // Two search path entries are written so that the copy can show a difference between them: "0"
    // is dropped and "1" is carried over.
    write(
        "song/Song.vorlproj",
        R"({"name": "Song", "searchpath": {"0": {"bootpath": "/a", "label": "a"}, "1": {"bootpath": "/b", "label": "b"}}})");
    write("song/patch.vorlpat", patcher_text());
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    // The arguments are the new name as plain characters and the id of the parent folder. The copy
    // gets a folder of its own in there, named after it.
    auto *copy =
        static_cast<t_project *>(object_method(x, gensym("clone"), const_cast<char *>("Tune"),
                                               reinterpret_cast<void *>(static_cast<intptr_t>(folder_id("copies")))));
    ASSERT_NE(copy, nullptr);
    // This project came from the message and not from the fixture's make, so it is put on the list
    // by hand to be cleaned up with the rest.
    made.push_back(copy);
    EXPECT_STREQ(copy->name->name, "Tune");
    // Other files come along under their own names, while the project file exists only under the
    // new one.
    EXPECT_TRUE(fs::exists(native("copies/Tune/patch.vorlpat")));
    EXPECT_FALSE(fs::exists(native("copies/Tune/Song.vorlproj")));
    _dictionary *d = nullptr;
    ASSERT_EQ(dictionary_read("Tune.vorlproj", folder_id("copies/Tune"), &d), 0);
    symbol *name = nullptr;
    EXPECT_EQ(dictionary_getsym(d, gensym("name"), &name), 0);
    EXPECT_STREQ(name->name, "Tune");
    object *searchpath = nullptr;
    ASSERT_EQ(dictionary_getdictionary(d, gensym("searchpath"), &searchpath), 0);
    EXPECT_FALSE(dictionary_hasentry(reinterpret_cast<_dictionary *>(searchpath), gensym("0")));
    EXPECT_TRUE(dictionary_hasentry(reinterpret_cast<_dictionary *>(searchpath), gensym("1")));
    // The search path dictionary lies inside this one and goes with it, so it is not freed
    // separately.
    object_free(d);
    EXPECT_NE(read("song/Song.vorlproj").find("\"0\""), std::string::npos);  // the source is untouched
}

// A receiver the open actions reach by name.
struct Spy {
    object ob;
    long hits;
};

// Binds the new object to the symbol "projecttestspy", which is how the text "; projecttestspy
// hit;" finds its receiver. The caller must clear the binding before freeing the object, or the
// symbol would point to freed memory.
Spy *make_spy()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("projecttestspy", nullptr, nullptr, sizeof(Spy), nullptr, 0);
        class_addmethod(made, as_method(+[](Spy *x) { ++x->hits; }), "hit", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *spy = static_cast<Spy *>(object_alloc(c));
    gensym("projecttestspy")->thing = &spy->ob;
    return spy;
}

TEST_F(ProjectObject, OpenActionsRunOnceForAProjectOpenedFromDisk)
{
    Spy *spy = make_spy();
    write("song/Song.vorlproj", R"({"name": "Song"})");
    write("song/openactions.txt", "; projecttestspy hit;\n");
    t_project *x = load("song", "Song.vorlproj");
    ASSERT_NE(x, nullptr);
    // A second load of a project that is already open hands back the same object and does not run
    // its actions again, so the count stays at 1.
    EXPECT_EQ(load("song", "Song.vorlproj"), x);
    EXPECT_EQ(spy->hits, 1);
    gensym("projecttestspy")->thing = nullptr;
    object_free(spy);
}

TEST_F(ProjectObject, OpenActionsOfAProjectNotOpenedFromDiskAskFirst)
{
    Spy *spy = make_spy();
    write("other/Other.vorlproj", R"({"name": "Other"})");
    const std::string actions = "; projecttestspy hit;\n";
    write("other/openactions.txt", actions);
    {
        // Held only for the length of this load, so the setting ends with the block and does not
        // reach the next one.
        const OpenActionsTrust untrusted;
        ASSERT_NE(load("other", "Other.vorlproj"), nullptr);
    }
    EXPECT_EQ(spy->hits, 0);  // no display to ask on: skipped
    // An answer kept for this folder and these very actions is taken without asking.
    char *hash = nullptr;
    // The hash is taken over the same characters that are written to openactions.txt below. A
    // difference of one byte would make the kept answer not match.
    ASSERT_EQ(md5_hash(actions.data(), actions.size(), &hash), 0);
    char folder[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(folder_id("kept"), "", folder), 0);
    // The settings folder may not exist yet, and its path id is needed to read and write the file
    // in it.
    fs::create_directories(vorl::platform::settings_folder());
    _dictionary *kept = nullptr;
    short settings = 0;
    char unused[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(vorl::platform::settings_folder().c_str(), &settings, unused), 0);
    // Answers already in the file are kept and added to. Only when it cannot be read does the test
    // start from an empty dictionary.
    if (dictionary_read("projecttrust.json", settings, &kept) != 0 || !kept)
        kept = dictionary_new();
    _dictionary *entry = dictionary_new();
    dictionary_appendstring(entry, gensym("hash"), hash);
    dictionary_appendlong(entry, gensym("run"), 1);
    // An answer left for the same folder is dropped first, so the new one is the only entry under
    // this key.
    dictionary_deleteentry(kept, gensym(folder));
    dictionary_appenddictionary(kept, gensym(folder), &entry->ob);
    ASSERT_EQ(dictionary_write(kept, "projecttrust.json", settings), 0);
    object_free(kept);
    sysmem_freeptr(hash);
    write("kept/Kept.vorlproj", R"({"name": "Kept"})");
    write("kept/openactions.txt", actions);
    t_project *trusted = nullptr;
    {
        const OpenActionsTrust untrusted;
        trusted = load("kept", "Kept.vorlproj");
        ASSERT_NE(trusted, nullptr);
    }
    // The total is 1 because the first project's actions were skipped and this project's ran once.
    EXPECT_EQ(spy->hits, 1);
    // Other actions in the same folder are asked about again: skipped here.
    forget(trusted);
    // While the project is open a load would return it as it is. Freeing it makes the next load
    // open it anew and look at the changed actions.
    object_free(trusted);
    // The text now holds two hits, so its hash differs from the kept one. Had it run, the count
    // would be 3.
    write("kept/openactions.txt", actions + "; projecttestspy hit;\n");
    {
        const OpenActionsTrust untrusted;
        ASSERT_NE(load("kept", "Kept.vorlproj"), nullptr);
    }
    EXPECT_EQ(spy->hits, 1);
    gensym("projecttestspy")->thing = nullptr;
    object_free(spy);
}

TEST_F(ProjectObject, EmptyDefaultFoldersGoAtShutDown)
{
    // The editor makes the user's application folder, where the default folders lie.
    const int saved = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    // Kind 0 is the projects folder and 1 the devices folder. The two rounds share the steps, and
    // only the second puts a file in.
    for (const long devices : {0L, 1L}) {
        const short folder = project_get_defaultpath_kind(devices);
        ASSERT_NE(folder, 0);
        char native[VORL_PATH_CHARS];
        ASSERT_EQ(path_toabsolutesystempath(folder, "", native), 0);
        // One empty folder inside another shows that emptiness is judged all the way down: a
        // folder that holds only empty folders still counts as empty.
        fs::create_directories(fs::path(native) / "empty" / "inside");
        const bool keep = devices == 1;
        // A single file one level down is enough to keep the whole default folder, though the
        // folder "inside" next to it is empty.
        if (keep)
            std::ofstream(fs::path(native) / "empty" / "device.txt") << "x";
        project_removeemptydefaults();
        EXPECT_EQ(fs::exists(native), keep) << native;
        // Clears away the devices folder, which was kept, along with the file the test put in it.
        fs::remove_all(native);
    }
    // The target flags are shared by the whole process, so the old ones are put back for the tests
    // that follow.
    vorl_target_flags_exchange(saved);
}

TEST_F(ProjectObject, AttributesAndMessages)
{
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    const struct {
        long index;
        uint32_t code;
    } types[] = {
        {0, 0}, {1, fourcc("aaaa")}, {2, fourcc("mmmm")}, {3, fourcc("iiii")}, {4, fourcc("nagg")}, {5, fourcc("natt")},
        {9, 0}};
    // The attribute is set and read as an index, but the field stores a four-character code. Index
    // 3 stores "iiii" and reads back as 3, while 9 has no code, so 0 is stored and 0 is read.
    for (const auto &t : types) {
        object_attr_setlong(x, gensym("kvxdtype"), t.index);
        EXPECT_EQ(x->kvxdtype, t.code) << t.index;
        EXPECT_EQ(object_attr_getlong(x, gensym("kvxdtype")), t.code ? t.index : 0);
    }
    // The first two numbers come back unchanged and the last two are filled in, so the call sets a
    // size of 400 by 280 and leaves the position to the caller.
    long rect[4] = {7, 8, 0, 0};
    object_method(x, gensym("inspector_rect"), &rect[0], &rect[1], &rect[2], &rect[3]);
    EXPECT_EQ(std::vector<long>(rect, rect + 4), (std::vector<long>{7, 8, 400, 280}));
    EXPECT_EQ(reinterpret_cast<intptr_t>(object_method(x, gensym("filewantsglobal"), gensym("nothing.txt"))), 0);
    // Implicit items go when dependencies are shown again, once.
    project_item *used = project_item_new(gensym("used.txt"), gensym("textfile"), 0, 0, 0, 0);
    project_item *user = project_item_new(gensym("user.vorlpat"), gensym("patcher"), 1, 0, 0, 0);
    // Naming user.vorlpat as the parent ties used.txt to it. The vector is made with new and left
    // to the item, and the test does not delete it.
    used->parents = new std::vector<project_item *>{user};
    project_item_append(x, project_category_named(gensym("patchers")), user);
    project_item_append(x, project_category_named(gensym("data")), used);
    // Setting the value it already has changes nothing, so used.txt is still there. The step from
    // 1 to 0 is what removes it, while user.vorlpat stays because it was added in its own right.
    object_attr_setlong(x, gensym("showdependencies"), 1);  // already on: nothing
    EXPECT_NE(project_item_find(x, gensym("used.txt")), nullptr);
    object_attr_setlong(x, gensym("showdependencies"), 0);
    EXPECT_EQ(project_item_find(x, gensym("used.txt")), nullptr);
    EXPECT_NE(project_item_find(x, gensym("user.vorlpat")), nullptr);
    // File usage: a file the patcher marks as not to be copied stays where it is.
    write("elsewhere/b.txt", "b");
    // The order matters: 1 leaves the file where it is, so the folder is still without it when 0
    // is tried. The other way round, the copy made for 0 would already be there for 1.
    const long flags[] = {1, 0};
    for (long flag : flags) {
        atom av[3];
        // The message takes the flag, the file name and the id of the folder the file lies in, in
        // that order.
        atom_setlong(av, flag);
        atom_setsym(av + 1, gensym("b.txt"));
        atom_setlong(av + 2, folder_id("elsewhere"));
        typedmess(x, gensym("addfiletype"), 3, av);
        EXPECT_EQ(fs::exists(native("song/data/b.txt")), flag == 0) << flag;
    }
    long exists = 0;
    // The result says that the command is known, and the out argument whether it can be used now.
    // Both are 1 here.
    EXPECT_EQ(
        reinterpret_cast<intptr_t>(object_method(x, gensym("updatecommand"), gensym("showprojectfolder"), &exists)), 1);
    EXPECT_EQ(exists, 1);
    // Cleared so that the success line found below was posted by this build and not by an earlier
    // step.
    core_double().clear();
    atom result;
    object_method_typed(x, gensym("savecoll"), 0, nullptr, &result);
    EXPECT_TRUE(posted_line("Successfully built project Song to collective."));
}

}  // namespace
}  // namespace vorl::test
