// locatefile_test.cpp: finding files on the search path: the order of the places, suffix variants in
// wanted-type order, names with folder parts, the current patcher's folder searched as the default path
// for the time of the lookup, the collective-only modes, resolving names against folders, and the older
// lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/files/files_setting.h"
#include "locate_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/eventcontext.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// A stand-in for a top patcher: a "jpatcher" object with the folder it was loaded from in "vol".
struct Patcher {
    // The object header must stay the first member, so that a pointer to the whole struct also
    // serves as the object pointer that object_free works on.
    object ob;
    // Reached by the lookup through the attribute "vol", which is bound to this member's offset.
    long vol;
};

// Adds a patcher that lookups can run inside. At most one is held at a time, and the fixture owns
// it.
class Locate : public LocateTest {
protected:
    void TearDown() override
    {
        // The contexts end before the patcher is freed, since an open one still refers to it. The
        // loop is needed because a test may leave more than one open, as the start-up test does.
        while (eventcontext_get())
            eventcontext_end();
        if (patcher_)
            object_free(patcher_);
        LocateTest::TearDown();
    }
    // Opens an event context that concerns a patcher loaded from the folder.
    void inside_patcher_from(short folder)
    {
        // The static keeps the class for the whole run, so it is made and given its attribute
        // once, however many tests ask for a patcher.
        static vorlclass *const c = [] {
            vorlclass *made = class_new("jpatcher", nullptr, nullptr, sizeof(Patcher), nullptr, 0);
            class_addattr(made, static_cast<object *>(attr_offset_new("vol", gensym("long"), 0, nullptr, nullptr,
                                                                      offsetof(Patcher, vol))));
            return made;
        }();
        // This overwrites the pointer, so a patcher from an earlier call must have been freed by
        // then.
        patcher_ = static_cast<Patcher *>(object_alloc(c));
        patcher_->vol = folder;
        eventcontext_begin(2, 0, 0, patcher_);
    }

    // Null while there is no patcher, which is what TearDown relies on.
    Patcher *patcher_ = nullptr;
};

TEST_F(Locate, PlacesAreSearchedInTheirOrder)
{
    // The same name lies in all three folders, so the folder in the answer tells which place was
    // searched first.
    for (const char *folder : {"default", "cached", "listed"})
        make_file(std::string(folder) + "/x.txt");
    make_file("cached/only-cached.txt");
    search({"cached"});
    path_buildcache();
    search({"listed"});  // added after the cache was made: the cache caches it too
    path_setdefault(folder_id("default"), 0);
    EXPECT_EQ(locate("x.txt").path, folder_id("default"));
    // "listed" comes after "cached" in the search list, so it can only win here because the
    // default path goes before the list.
    path_setdefault(folder_id("listed"), 0);
    EXPECT_EQ(locate("x.txt").path, folder_id("listed"));
    // The default folder has no such file, so the lookup goes on to the search list, with ".txt"
    // added for the wanted type.
    EXPECT_EQ(locate("only-cached", {"TEXT"}).path, folder_id("cached"));
}

TEST_F(Locate, SuffixesAreTriedTypeFirstThenSuffixThenFolder)
{
    // The folders are set against the types: the folder searched first holds the text variant of
    // foo, the last one the JSON variant. With JSON wanted first the answer is foo.vorlpat from
    // "last", although "first" has a foo.txt, so the order of types outweighs the order of
    // folders.
    make_file("first/foo.txt", "text");
    make_file("last/foo.vorlpat", "{}");
    make_file("last/bar.pat", "text");
    make_file("first/named.help", "text");
    search({"first", "last"});
    struct Case {
        const char *name;
        std::vector<const char *> types;
        Found expected;
    };
    // A miss answers 1 and leaves the name as it was asked, without any suffix that was tried;
    // folder and type keep the zeros they started with.
    const Case cases[] = {
        {"foo", {"JSON", "TEXT"}, {0, "foo.vorlpat", folder_id("last"), fourcc("JSON")}},
        {"foo", {"TEXT", "JSON"}, {0, "foo.txt", folder_id("first"), fourcc("TEXT")}},
        // A name that carries a wanted suffix is not extended.
        {"foo.txt", {"JSON", "TEXT"}, {0, "foo.txt", folder_id("first"), fourcc("TEXT")}},
        {"foo.vorlpat", {"TEXT"}, {1, "foo.vorlpat", 0, 0}},
        // ".txt" comes before ".pat" among the suffixes of 'TEXT'.
        {"bar", {"TEXT"}, {0, "bar.pat", folder_id("last"), fourcc("TEXT")}},
        // A suffix marked not to be substituted is never added.
        {"named", {"TEXT"}, {1, "named", 0, 0}},
        {"foo", {}, {1, "foo", 0, 0}},
    };
    // Every case must give the same result from the disk and from the cache. The uncached pass has
    // to come first, because the cache stays once it is built.
    for (const bool cached : {false, true}) {
        if (cached)
            path_buildcache();
        for (const Case &c : cases)
            EXPECT_EQ(locate(c.name, c.types), c.expected) << c.name << (cached ? " cached" : "");
    }
}

TEST_F(Locate, NamesWithFolderPartsResolveDirectlyOrFailAtOnce)
{
    make_file("lib/sub/foo.vorlpat", "{}");
    // This second copy is a decoy: if "sub/foo.vorlpat" were cut down to its last part, the lookup
    // would find it in lib and the miss expected below would not come.
    make_file("lib/foo.vorlpat", "{}");
    search({"lib"});
    const std::string full = native("lib/sub/foo.vorlpat");
    // The full path finds its file although lib/sub is not on the search list, and the name is cut
    // down to its last part, with the rest given as the folder.
    EXPECT_EQ(locate(full, {"JSON"}), (Found{0, "foo.vorlpat", folder_id("lib/sub"), fourcc("JSON")}));
    // The wanted types still hold for a full path: a JSON file is a miss when text is asked for,
    // and the name stays whole.
    EXPECT_EQ(locate(full, {"TEXT"}), (Found{1, full, 0, 0}));
    EXPECT_EQ(locate("sub/foo.vorlpat", {"JSON"}), (Found{1, "sub/foo.vorlpat", 0, 0}));
    EXPECT_EQ(locate(native("lib/sub"), {}), (Found{1, native("lib/sub"), 0, 0}));
    EXPECT_EQ(locate(native("nowhere/foo.vorlpat"), {}), (Found{1, native("nowhere/foo.vorlpat"), 0, 0}));
}

TEST_F(Locate, APatcherOutsideTheSearchPathFindsItsSiblingsAndTheDefaultPathIsRestored)
{
    make_file("elsewhere/main.vorlpat", "{}");
    make_file("elsewhere/helper.vorlpat", "{}");
    make_folder("app");
    make_folder("lib");
    search({"lib"});
    path_buildcache();
    // The rounds run without and then with a default path, since the lookup has to restore either
    // an empty list or a filled one.
    for (const bool with_default : {false, true}) {
        if (with_default)
            path_setdefault(folder_id("app"), 0);
        const std::vector<short> before = folders(g_path_pathlist_default);
        inside_patcher_from(folder_id("elsewhere"));
        EXPECT_EQ(locate("helper", {"JSON"}), (Found{0, "helper.vorlpat", folder_id("elsewhere"), fourcc("JSON")}));
        EXPECT_EQ(folders(g_path_pathlist_default), before);
        eventcontext_end();
        // Outside the context the same name is not found, so neither the default path nor the
        // cache has kept the patcher's folder.
        EXPECT_EQ(locate("helper", {"JSON"}).answer, 1);
        // The exchange clears the member as the patcher is freed. Without it TearDown would free
        // the last patcher a second time.
        object_free(std::exchange(patcher_, nullptr));
    }
    // The loader makes the patcher's folder the default path while it loads the patcher.
    path_setdefault(folder_id("elsewhere"), 0);
    EXPECT_EQ(locate("helper", {"JSON"}).path, folder_id("elsewhere"));
}

TEST_F(Locate, DuringStartUpThePatchersFolderIsNotMadeTheDefaultPath)
{
    make_file("elsewhere/helper.vorlpat", "{}");
    // This context, opened with 1, must already be open when the patcher's own is added. The
    // helper file does lie in the patcher's folder, so the miss comes from that folder not being
    // searched.
    eventcontext_begin(1, 0, 0, nullptr);
    inside_patcher_from(folder_id("elsewhere"));
    EXPECT_EQ(locate("helper", {"JSON"}).answer, 1);
    EXPECT_EQ(g_path_pathlist_default, nullptr);
}

TEST_F(Locate, CollectiveOnlyLookupsSearchTheSupportFoldersAndPostAMiss)
{
    make_file("support/there.txt");
    make_file("lib/listed.txt");
    search({"lib"});
    path_build(&g_path_pathlist_support, folder_id("support"), 0);
    // With the setting on, the search list is passed over: listed.txt lies in lib, which is on the
    // list, and is still a miss.
    vorl::test::setFilesSetting(&vorl::files::Settings::collectiveexclusive, 1);
    EXPECT_EQ(locate("there", {"TEXT"}).path, folder_id("support"));
    EXPECT_EQ(locate("listed.txt"), (Found{1, "listed.txt", 0, 0}));
    EXPECT_TRUE(was_posted("listed.txt: no such file in collective"));
    vorl::test::setFilesSetting(&vorl::files::Settings::collectiveexclusive, 0);
    // The earlier message has to be cleared, or the check below would find it again and pass
    // whatever the flag did.
    core_double().clear();
    char name[VORL_PATH_CHARS] = "listed.txt";
    short path = 0;
    uint32_t type = 0;
    // The flag does for one call what the setting does for all of them, and the same name is found
    // again once the flag is left out.
    EXPECT_EQ(locatefile_extended_flags(name, &path, &type, nullptr, 0, LOCATEFILE_COLLECTIVES_AND_SUPPORT_ONLY), 1);
    EXPECT_TRUE(was_posted("listed.txt: no such file in collective"));
    EXPECT_EQ(locatefile_extended_flags(name, &path, &type, nullptr, 0, 0), 0);
    // The global is set to null before the list is freed, so it never points to freed memory.
    path_freelist(std::exchange(g_path_pathlist_support, nullptr));
}

TEST_F(Locate, ResolvingNamesAgainstFolders)
{
    make_file("lib/file.txt");
    make_folder("lib/sub");
    // A folder by kind but a package by suffix, so it resolves as a file would: the name stays and
    // the folder given is its parent. The plain folder "sub" instead leaves an empty name and is
    // itself the folder given.
    make_folder("lib/thing.qjo");
    struct Case {
        std::string name;
        short path;
        short answer;
        std::string out;
        short outpath;
    };
    const short lib = folder_id("lib");
    const Case cases[] = {
        {"file.txt", lib, 0, "file.txt", lib},
        {native("lib/file.txt"), 0, 0, "file.txt", lib},
        {native("lib/sub"), 0, 0, "", folder_id("lib/sub")},
        {"sub", lib, 0, "", folder_id("lib/sub")},
        {"thing.qjo", lib, 0, "thing.qjo", lib},
        {"missing.txt", lib, -1, "missing.txt", 0},
    };
    for (const Case &c : cases) {
        // The buffer is both input and output. It starts zeroed and one byte is held back, because
        // string::copy writes no terminator.
        char name[VORL_PATH_CHARS] = {};
        c.name.copy(name, sizeof name - 1);
        short outpath = 0;
        EXPECT_EQ(path_resolvefile(name, c.path, &outpath), c.answer) << c.name;
        EXPECT_EQ(name, c.out) << c.name;
        EXPECT_EQ(outpath, c.outpath) << c.name;
    }
}

TEST_F(Locate, OlderLookupsWalkTheDefaultAndSearchLists)
{
    make_file("lib/old.pat", "text");
    make_file("lib/notes.txt", "text");
    make_file("lib/any", "text");
    search({"lib"});
    const short lib = folder_id("lib");
    char name[VORL_PATH_CHARS] = "old.pat";
    short path = 0;
    // Starts at -1 so that the 0 for a patcher saved as text is seen to be written by the call.
    short compiled = -1;
    EXPECT_EQ(locatefile(name, &path, &compiled), 0);
    EXPECT_EQ(path, lib);
    EXPECT_EQ(compiled, 0);
    std::strcpy(name, "notes.txt");
    EXPECT_EQ(locatefiletype(name, &path, fourcc("TEXT"), 0), 0);
    EXPECT_EQ(locatefiletype(name, &path, fourcc("JSON"), 0), 1);
    // The list form reports which wanted type matched: JSON is tried for notes.txt without
    // success, and TEXT is given back.
    const uint32_t types[] = {fourcc("JSON"), fourcc("TEXT")};
    uint32_t type = 0;
    EXPECT_EQ(locatefilelist(name, &path, &type, types, 2), 0);
    EXPECT_EQ(type, fourcc("TEXT"));
    std::strcpy(name, "notes");
    // These lookups add no suffix: "notes" is a miss although notes.txt is there, where
    // locatefile_extended would have found it.
    EXPECT_EQ(locatefilelist(name, &path, &type, types, 2), 1);
    char found[VORL_PATH_CHARS];
    EXPECT_EQ(locateanyfile("any", found, &path), 0);
    EXPECT_STREQ(found, "any");
    // A full path is accepted too and is split into bare name and folder, even though the name
    // goes to a buffer of its own.
    EXPECT_EQ(locateanyfile(native("lib/notes.txt").c_str(), found, &path), 0);
    EXPECT_STREQ(found, "notes.txt");
    EXPECT_EQ(path, lib);
    EXPECT_EQ(locateanyfile("missing", found, &path), 1);
}

TEST_F(Locate, TheLookupIsReachedThroughItsBoundSymbol)
{
    path_bindlocatesymbols();
    EXPECT_EQ(gensym("##locatefile_extended_flags##")->thing, reinterpret_cast<void *>(locatefile_extended_flags));
    // Both outputs start with values that cannot be right, so the zero and the null must come from
    // the call. The made-up pointer is only compared, never followed.
    long count = -1;
    short *paths = reinterpret_cast<short *>(1);
    EXPECT_EQ(path_getsearchpath_forcontext(&count, &paths), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
}

TEST_F(Locate, AFileLocatedAgainTellsWhetherItMoved)
{
    make_file("old/stays.txt");
    // The capital letter matters: the file is asked for below as "moves.txt", so it is found in
    // its old folder but under another spelling.
    make_file("old/Moves.txt");
    make_file("new/gone.txt");
    search({"old", "new"});
    path_buildcache();
    const short old_folder = folder_id("old");
    // The answer is the folder to use from now on, or 0 when there is nothing to update. So 0
    // covers both a file found unchanged and one not found at all, and a changed spelling alone
    // gives back the old folder.
    EXPECT_EQ(updatepath_pathhaschanged("stays.txt", old_folder), 0) << "found unchanged";
    EXPECT_EQ(updatepath_pathhaschanged("gone.txt", old_folder), folder_id("new")) << "found in another folder";
    EXPECT_EQ(updatepath_pathhaschanged("moves.txt", old_folder), old_folder) << "found under another name";
    EXPECT_EQ(updatepath_pathhaschanged("nowhere.txt", old_folder), 0) << "not found, no folder left";
    EXPECT_EQ(updatepath_pathhaschanged(nullptr, old_folder), 0);
}

}  // namespace
}  // namespace vorl::test
