// xpcoll_search_test.cpp: open collectives reached from the path layer by volume id (opening, testing
// and typing their files), their precedence over the search path, the lookup for a patcher being built
// from a collective, with its suffix
// variants and low-priority entries, its search path, and the loading of the entries a collective marks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "collective_support.h"
#include "files/path/path_locate.h"
#include "support/logging/log_capture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"

namespace vorl::test {
namespace {

using CollectiveSearch = CollectiveTest;

// A patcher as the lookup sees it: its "vol" and "filename".
struct VolPatcher {
    object ob;
    long vol;
    symbol *filename;
};

vorlclass *vol_patcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("volpatcher", nullptr, nullptr, sizeof(VolPatcher), nullptr, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("vol", _common_symbols->s_long, 0, nullptr,
                                                                  nullptr, offsetof(VolPatcher, vol))));
        class_addattr(made, static_cast<object *>(attr_offset_new("filename", _common_symbols->s_symbol, 0,
                                                                  nullptr, nullptr, offsetof(VolPatcher, filename))));
        return made;
    }();
    return c;
}

// Opens the collective as the volume of a patcher being built from it for the scope.
class BuildingFrom {
public:
    explicit BuildingFrom(long vol)
    {
        patcher_ = static_cast<VolPatcher *>(object_alloc(vol_patcher_class()));
        patcher_->vol = vol;
        patcher_->filename = gensym("built.json");
        eventcontext_begin(10, 0, 0, patcher_);
    }
    ~BuildingFrom()
    {
        eventcontext_end();
        object_free(patcher_);
    }

private:
    VolPatcher *patcher_;
};

TEST_F(CollectiveSearch, ThePathLayerReachesAVolumesFiles)
{
    write_collective("vol.qjf", {{"a.txt", "TEXT", "abc"}, {"Main.json", "JSON", "{}", XPCENTRY_MAIN}});
    xpcoll *coll = xpcoll_open("vol.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    xpcoll_reference(coll);
    EXPECT_EQ(path_exists(10, "A.TXT"), 1);
    EXPECT_EQ(path_exists(10, "b.txt"), 0);
    EXPECT_EQ(path_exists(11, "a.txt"), 0);
    uint32_t type = 0;
    EXPECT_EQ(getfiletype("main.json", 10, &type), 0);
    EXPECT_EQ(type, fourcc_of("JSON"));
    fileinfo info{};
    const uint32_t text = fourcc_of("TEXT");
    EXPECT_EQ(path_extendedfileinfo("a.txt", 10, &info, &text, 1, 0), 0);
    EXPECT_EQ(info.type, text);
    EXPECT_NE(path_extendedfileinfo("main.json", 10, &info, &text, 1, 0), 0);
    sysfile_handle file = nullptr;
    ASSERT_EQ(path_opensysfile("a.txt", 10, &file, READ_PERM), 0);
    char bytes[4] = {};
    uint64_t count = 3;
    EXPECT_EQ(sysfile_read(file, &count, bytes), 0);
    EXPECT_STREQ(bytes, "abc");
    sysfile_close(file);
    EXPECT_NE(path_opensysfile("b.txt", 10, &file, READ_PERM), 0);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(path_fileisresource("a.txt", 10, 0, 0), 0);
    short folder = 0;
    char name[VORL_PATH_CHARS] = "";
    EXPECT_EQ(path_collpathnamefrompath(10, &folder, name), 0);
    EXPECT_EQ(folder, folder_id());
    EXPECT_STREQ(name, "vol.qjf");
    EXPECT_EQ(path_collpathnamefrompath(11, &folder, name), -1) << "no collective is open there";
    xpcoll_dereference(coll);
}

// A file an open collective holds is found there before the search path, unless the collective marks
// its entry a fallback; a lookup that skips collectives finds only files on disk.
TEST_F(CollectiveSearch, CollectivesComeFirstUnlessTheirEntryIsAFallback)
{
    make_file("lib/both.txt");
    path_build(&g_path_pathlist_search, folder_id("lib"), 0);
    write_collective("first.qjf", {{"both.txt", "TEXT", "c"}, {"bare.txt", "TEXT", "b"}});
    write_collective("fallback.qjf", {{"both.txt", "TEXT", "c", XPCENTRY_LOW_PRIORITY},
                                      {"coll.txt", "TEXT", "c", XPCENTRY_LOW_PRIORITY}});
    const auto locate = [](const char *wanted, uint32_t type = 0) {
        char name[VORL_PATH_CHARS] = {};
        std::snprintf(name, sizeof name, "%s", wanted);
        short path = 0;
        uint32_t found = 0;
        const short answer = locatefile_extended(name, &path, &found, type ? &type : nullptr, type ? 1 : 0);
        return std::tuple<short, std::string, short, uint32_t>{answer, name, path, found};
    };

    xpcoll *first = xpcoll_open("first.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::get<2>(locate("both.txt")), xpcoll_getvol(first));
    EXPECT_EQ(locate("bare", fourcc_of("TEXT")),
              std::make_tuple(short{0}, std::string("bare.txt"), xpcoll_getvol(first), fourcc_of("TEXT")));
    object_free(first);

    xpcoll *fallback = xpcoll_open("fallback.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(std::get<2>(locate("both.txt")), folder_id("lib"));
    EXPECT_EQ(std::get<2>(locate("coll.txt")), xpcoll_getvol(fallback));
    char name[VORL_PATH_CHARS] = "coll.txt";
    short path = 0;
    uint32_t type = 0;
    EXPECT_EQ(locatefile_extended_flags(name, &path, &type, nullptr, 0, LOCATEFILE_SKIP_COLLECTIVES), 1);
    object_free(fallback);
    path_freelist(std::exchange(g_path_pathlist_search, nullptr));
}

TEST_F(CollectiveSearch, APatcherBuiltFromACollectiveFindsItsFilesThere)
{
    write_collective("built.qjf", {{"Helper.vorlpat", "JSON", "{}"},
                                   {"Fallback.vorlpat", "JSON", "{}", XPCENTRY_LOW_PRIORITY},
                                   {"plain.txt", "TEXT", "t"}});
    xpcoll *coll = xpcoll_open("built.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    const uint32_t json = fourcc_of("JSON");
    const struct {
        const char *name;
        const uint32_t *types;
        long count;
        short found;             // 0 found, 1 not
        const char *name_after;  // the name buffer afterwards
    } cases[] = {
        {"helper.vorlpat", &json, 1, 0, "helper.vorlpat"},
        {"Helper", &json, 1, 0, "Helper.vorlpat"},              // the suffix variant
        {"fallback.vorlpat", &json, 1, 1, "fallback.vorlpat"},  // low priority: the disk version is preferred
        {"Fallback", &json, 1, 1, "Fallback.vorlpat"},
        {"missing.vorlpat", &json, 1, 1, "missing.vorlpat"},    // carries a wanted suffix: no variants
        {"plain.txt", nullptr, 0, 0, "plain.txt"},
    };
    {
        BuildingFrom building(coll->vol);
        for (const auto &c : cases) {
            char name[VORL_PATH_CHARS];
            std::snprintf(name, sizeof name, "%s", c.name);
            short path = 0;
            uint32_t type = 0;
            EXPECT_EQ(event_locatefile_collectiveload(name, &path, &type, c.types, c.count), c.found) << c.name;
            EXPECT_STREQ(name, c.name_after) << c.name;
            if (c.found == 0) {
                EXPECT_EQ(path, coll->vol) << c.name;
            }
        }
        // Through the path layer's lookup too.
        char name[VORL_PATH_CHARS] = "helper.vorlpat";
        short path = 0;
        uint32_t type = 0;
        EXPECT_EQ(locatefile_extended(name, &path, &type, &json, 1), 0);
        EXPECT_EQ(path, coll->vol);
        // The search path of the context is the collective's temporary folder.
        long count = 0;
        short *paths = nullptr;
        EXPECT_EQ(path_getsearchpath_forcontext(&count, &paths), 1);
        ASSERT_NE(paths, nullptr);
        EXPECT_EQ(paths[0], xpcoll_gettemppath_forinstance(coll));
        sysmem_freeptr(paths);
    }
    char name[VORL_PATH_CHARS] = "helper.vorlpat";
    short path = 0;
    EXPECT_EQ(event_locatefile_collectiveload(name, &path, nullptr, &json, 1), 1);  // no patcher being built
    object_free(coll);
}

TEST_F(CollectiveSearch, APatcherWithoutAVolumeIsABadTrigger)
{
    LogCapture log;
    BuildingFrom building(0);
    char name[VORL_PATH_CHARS] = "x.json";
    EXPECT_EQ(event_locatefile_collectiveload(name, nullptr, nullptr, nullptr, 0), 1);
    EXPECT_TRUE(log.contains("bad trigger of collective load for patcher built.json"));
}

struct Loaded {
    std::vector<std::string> names;
};

TEST_F(CollectiveSearch, OpeningForLoadingLoadsInitTextsFirstThenMarkedPatchers)
{
    write_collective("load.qjf", {{"late.json", "JSON", "{}", XPCENTRY_LOAD},
                                  {"skipped.json", "JSON", "{}"},
                                  {"Init*Setup.txt", "TEXT", "x"},
                                  {"data.bin", "DATA", "", XPCENTRY_LOAD},
                                  {"early.txt", "TEXT", "x", XPCENTRY_LOAD}});
    // The client sees every load in order, with what it made (nothing here: the texts make no
    // patchers in this layer).
    static Loaded loaded;
    loaded.names.clear();
    xpcoll *coll = xpcoll_open("load.qjf", folder_id(), fourcc_of("qj@c"), 0, 0, nullptr);
    ASSERT_NE(coll, nullptr);
    xpcoll_setclientcallback(coll, &loaded, [](void *arg, xpcoll *c, object *) {
        auto *l = static_cast<Loaded *>(arg);
        l->names.push_back(c->loading ? "loading" : "not loading");
    });
    xpcoll_load(coll, 0, nullptr);
    EXPECT_EQ(loaded.names, (std::vector<std::string>{"loading", "loading", "loading"}));
    EXPECT_EQ(coll->loading, 0);
    EXPECT_EQ(coll->refcount, 0);
    object_free(coll);
}

}  // namespace
}  // namespace vorl::test
