// The indexing of the search path: the update's progress and its log, a row per file as the sqlite3
// shell reads it, unchanged folders passed over, touched folders indexed again with their vanished files
// orphaned, hidden names, the configuration's filters and exclusions, an external's object and alias
// rows, removed folders, files added and removed one by one, and the background worker that a change on
// disk or on the search path reaches.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_index.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_worker.h"
#include "files/interface/interface_vorldb.h"
#include "files/path/path_lists.h"
#include "files/path/pathcache.h"
#include "kernel/base/method_cast.h"
#include "kernel/nametab/nametab.h"
#include "support/files/watcher_clock.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;
using namespace vorl::database;

// A client of the database's listener: the progress of every "update" it hears (-1 for none).
struct Listener {
    object ob;
    std::mutex *mutex;
    std::vector<long> *heard;
};

void listener_notify(Listener *x, symbol *, symbol *msg, void *, void *data)
{
    if (msg != gensym("update"))
        return;
    std::lock_guard lock(*x->mutex);
    x->heard->push_back(data ? *static_cast<long *>(data) : -1);
}

class Indexing : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        static vorlclass *c = [] {
            vorlclass *made = class_new("dbtest_indexlistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
            class_addmethod(made, vorl::as_method(listener_notify), "notify", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        set_vorldb_interface(&vorldb_interface());
        vorldb_listener_init();
        listener_ = static_cast<Listener *>(object_alloc(c));
        listener_->mutex = &mutex_;
        listener_->heard = &heard_;
        object_attach_byptr_register(&listener_->ob, vorldb_getlistener(), _common_symbols->s_nobox);
    }
    void TearDown() override
    {
        vorldb_free();
        fakeobject_shutdown();
        object_detach_byptr(&listener_->ob, vorldb_getlistener());
        object_free(&listener_->ob);
        vorldb_listener_shutdown();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }

    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }
    std::vector<long> heard()
    {
        std::lock_guard lock(mutex_);
        return heard_;
    }
    std::string form(const std::string &relative) const { return vorldb_database_form(folder_id(relative)); }
    // Sets the file's modification time that many seconds later than now.
    void touch_later(const std::string &relative, int seconds) const
    {
        const fs::path file = root_ / relative;
        fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
    }
    // Lets the main thread's queue and the watchers' checks of the folders run until the shell answers
    // as wanted: false after the deadline.
    bool wait_for(const std::string &sql, const std::string &wanted, std::chrono::milliseconds deadline,
                  const std::vector<std::string> &watched = {})
    {
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < until) {
            for (const std::string &folder : watched)
                if (t_filewatcher *watcher = pathcache_fast_folderwatcher(path_getcache(), folder_id(folder)))
                    filewatcher_fire(watcher);
            sched_dequeue();
            if (ask(sql) == wanted)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    Listener *listener_ = nullptr;
    std::mutex mutex_;
    std::vector<long> heard_;
};

TEST_F(Indexing, FourFoldersAreToldInFifthsThenTheEndAndEachFileHasARow)
{
    for (const char *folder : {"one", "two", "three", "four"})
        for (const char *file : {"a.vorlpat", "b.txt"})
            make_file(std::string("tree/") + folder + "/" + file, "{}\n");
    make_file("tree/four/c.vorlpat", "{}\n");
    search_path({"tree/one", "tree/two", "tree/three", "tree/four"});
    // The progress of a first build reaches the listeners while the prebuilt fallback answers.
    ASSERT_TRUE(vorldb_build_file(native("app/resources/support/q38.vorldb").c_str()));
    heard_.clear();
    LogCapture log;
    run_update();
    sched_dequeue();
    EXPECT_EQ(heard(), (std::vector<long>{20, 40, 60, 80, -1}));
    EXPECT_EQ(vorldb_getprogress(), -1);
    EXPECT_TRUE(log.contains("Vorl: starting vorldb update (schema version 9.0.4a)"));
    EXPECT_TRUE(log.contains("Vorl: vorldb update complete"));
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _filename IS NOT NULL"), "9");
    EXPECT_EQ(ask("SELECT count(*) FROM _paths"), "4");
    EXPECT_EQ(ask("SELECT _name || ':' || _kind || ':' || _status FROM _things WHERE _filename = 'c.vorlpat'"),
              "c:patcher:");
    EXPECT_EQ(ask("SELECT _path FROM _things WHERE _filename = 'c.vorlpat'"), form("tree/four"));
    EXPECT_EQ(ask("SELECT count(*) FROM _environment WHERE _key = 'builddate'"), "1");
}

// An unchanged folder is not opened again; a touched file changes the signature, so its folder is
// indexed again and a vanished file's row is orphaned; the next update deletes the rows of folders gone.
TEST_F(Indexing, OnlyChangedFoldersAreReadAgainAndVanishedFilesTurnOrphan)
{
    make_file("tree/still/a.vorlpat", "{}\n");
    make_file("tree/moving/b.vorlpat", "{}\n");
    make_file("tree/moving/gone.vorlpat", "{}\n");
    search_path({"tree/still", "tree/moving"});
    run_update();
    const long opened = vorldb_folders_opened();
    run_again();
    EXPECT_EQ(vorldb_folders_opened(), opened) << "no folder changed";

    fs::remove(root_ / "tree/moving/gone.vorlpat");
    touch_later("tree/moving/b.vorlpat", 10);
    run_again();
    EXPECT_EQ(vorldb_folders_opened(), opened + 1);
    EXPECT_EQ(ask("SELECT group_concat(_filename || ':' || _status, ' ') FROM (SELECT * FROM _things WHERE _path = '" +
                  form("tree/moving") + "' ORDER BY _filename)"),
              "b.vorlpat: gone.vorlpat:orphan");
    EXPECT_EQ(ask("SELECT _status FROM _things WHERE _filename = 'a.vorlpat'"), "");
}

TEST_F(Indexing, NamesBeginningWithADotOrTheReservedPrefixAreNeverIndexed)
{
    for (const char *file : {"shown.vorlpat", ".hidden.vorlpat", "_q38_private.vorlpat"})
        make_file(std::string("tree/top/") + file, "{}\n");
    make_file("tree/.dotfolder/inside.vorlpat", "{}\n");
    make_file("tree/_q38_folder/inside.vorlpat", "{}\n");
    search_path({"tree/top", "tree/.dotfolder", "tree/_q38_folder"});
    run_update();
    EXPECT_EQ(ask("SELECT group_concat(_filename, ' ') FROM _things WHERE _filename IS NOT NULL"), "shown.vorlpat");
}

// The filters of the configuration: "ignore" of every kind on a folder's exact path, "include" of one
// kind, "ignore" of kind "folder" on a prefix (every folder below it); and an excluded name is hidden,
// at its first indexing and after its folder is indexed again.
TEST_F(Indexing, TheConfigurationsFiltersAndExclusionsDecideWhatIsIndexed)
{
    for (const char *folder : {"ignored", "included", "below/deep", "plain"}) {
        make_file(std::string("tree/") + folder + "/p.vorlpat", "{}\n");
        make_file(std::string("tree/") + folder + "/t.txt", "text\n");
    }
    make_file("tree/plain/secret.vorlpat", "{}\n");
    write_configuration("app/resources/interfaces", R"({
        "filters": [ { "filter": "ignore", "path": ")" + native("tree/ignored") + R"(", "kind": "*" },
                     { "filter": "include", "path": ")" + native("tree/included") + R"(", "kind": "patcher" },
                     { "filter": "ignore", "path": ")" + native("tree/below") + R"(", "kind": "folder" } ],
        "exclusions": ["secret"] })");
    search_path({"app/resources/interfaces", "tree/ignored", "tree/included", "tree/below/deep", "tree/plain"});
    run_update();
    const auto files_in = [&](const std::string &folder) {
        return ask("SELECT ifnull(group_concat(_filename, ' '), '') FROM (SELECT * FROM _things WHERE _path = '" +
                   form(folder) + "' ORDER BY _filename)");
    };
    EXPECT_EQ(files_in("tree/ignored"), "");
    EXPECT_EQ(files_in("tree/included"), "p.vorlpat");
    EXPECT_EQ(files_in("tree/below/deep"), "");
    EXPECT_EQ(files_in("tree/plain"), "p.vorlpat secret.vorlpat t.txt");
    EXPECT_EQ(ask("SELECT _status FROM _things WHERE _filename = 'secret.vorlpat'"), "hidden");
    touch_later("tree/plain/secret.vorlpat", 10);
    run_again();
    EXPECT_EQ(ask("SELECT _status FROM _things WHERE _filename = 'secret.vorlpat'"), "hidden");
}

// An external that defines three object names gives its own row and two aliases of it.
TEST_F(Indexing, AnExternalDefiningThreeNamesGivesOneObjectAndTwoAliasRows)
{
    make_file("tree/externals/multi.qjo", "binary");
    for (const char *name : {"multi", "multi.second", "multi.third"})
        nametab_add(gensym(name), gensym("multi"), gensym("multi"), nullptr);
    search_path({"tree/externals"});
    run_update();
    EXPECT_EQ(ask("SELECT group_concat(_name || ':' || ifnull(_filename, '') || ':' || ifnull(_aliasof, '') || ':' || "
                  "_type, ' ') FROM (SELECT * FROM _things WHERE _name LIKE 'multi%' ORDER BY _name)"),
              "multi:multi.qjo::iLaX multi.second::multi:iLaX multi.third::multi:iLaX");
    EXPECT_EQ(ask("SELECT count(*) FROM _autocomplete WHERE _id IN (SELECT _id FROM _things WHERE _name LIKE 'multi%')"),
              "3");
}

// Removing a folder orphans its rows and those of every folder below it; once the folders are gone from
// the disk, the next update deletes those rows.
TEST_F(Indexing, ARemovedFolderOrphansItsSubfoldersAndTheNextUpdateDeletesThem)
{
    make_file("tree/kept/k.vorlpat", "{}\n");
    make_file("tree/gone/g.vorlpat", "{}\n");
    make_file("tree/gone/sub/s.vorlpat", "{}\n");
    search_path({"tree/kept", "tree/gone", "tree/gone/sub"});
    run_update();
    vorldb_removefolder(folder_id("tree/gone"));
    EXPECT_EQ(ask("SELECT group_concat(_filename || ':' || _status, ' ') FROM (SELECT * FROM _things WHERE "
                  "_filename IS NOT NULL ORDER BY _filename)"),
              "g.vorlpat:orphan k.vorlpat: s.vorlpat:orphan");
    EXPECT_EQ(ask("SELECT count(*) FROM _paths"), "1");
    vorldb_free();
    fs::remove_all(root_ / "tree/gone");
    search_path({"tree/kept"});
    run_update();
    EXPECT_EQ(ask("SELECT group_concat(_filename, ' ') FROM _things WHERE _filename IS NOT NULL"), "k.vorlpat");
}

// Files entered one by one: a row with its id, off a folder of the search path too; a path that is not
// there or no database answers -1; removing deletes the row and its full-text row.
TEST_F(Indexing, FilesAreAddedAndRemovedOneByOne)
{
    make_file("loose/added.vorlpat", "{}\n");
    search_path({});
    EXPECT_EQ(vorldb_addfile(native("loose/added.vorlpat").c_str(), nullptr), -1) << "no database yet";
    run_update();
    long id = 0;
    EXPECT_EQ(vorldb_addfile(native("loose/added.vorlpat").c_str(), &id), 0);
    EXPECT_GT(id, 0);
    EXPECT_EQ(ask("SELECT _name || ':' || _path FROM _things WHERE _id = " + std::to_string(id)),
              "added:" + form("loose"));
    EXPECT_EQ(ask("SELECT count(*) FROM _search WHERE docid = " + std::to_string(id)), "1");
    for (const char *bad : {"", "loose/missing.vorlpat"})
        EXPECT_EQ(vorldb_addfile(bad[0] ? native(bad).c_str() : bad, nullptr), -1) << bad;
    EXPECT_EQ(vorldb_removefile(native("loose/added.vorlpat").c_str()), 0);
    EXPECT_EQ(vorldb_removefile(native("loose/added.vorlpat").c_str()), -1) << "no row left";
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _filename = 'added.vorlpat'"), "0");
    EXPECT_EQ(ask("SELECT count(*) FROM _search WHERE docid = " + std::to_string(id)), "0");
}

// After the update, a folder new on the search path and a file made or deleted in a watched folder
// reach the worker: each run is told once.
TEST_F(Indexing, ChangesOnDiskAndOnTheSearchPathReachTheWorker)
{
    make_file("tree/watched/first.vorlpat", "{}\n");
    make_file("tree/later/late.vorlpat", "{}\n");
    search_path({"tree/watched"});
    run_update();
    sched_dequeue();
    const size_t told = heard().size();

    path_build(&g_path_pathlist_search, folder_id("tree/later"), 0);
    ASSERT_TRUE(wait_for("SELECT count(*) FROM _things WHERE _filename = 'late.vorlpat'", "1", std::chrono::seconds(2)));
    ASSERT_TRUE(wait_for("SELECT 1", "1", std::chrono::milliseconds(100)));
    EXPECT_EQ(heard().size(), told + 1) << "one update for the run";

    make_file("tree/watched/second.vorlpat", "{}\n");
    EXPECT_TRUE(wait_for("SELECT count(*) FROM _things WHERE _filename = 'second.vorlpat'", "1", std::chrono::seconds(2),
                         {"tree/watched"}));
    fs::remove(root_ / "tree/watched/first.vorlpat");
    EXPECT_TRUE(wait_for("SELECT _status FROM _things WHERE _filename = 'first.vorlpat'", "orphan",
                         std::chrono::seconds(2), {"tree/watched"}));
}

// Placeholder objects: one registered before the update gets its row from the update, one registered
// once the database is ready at once; one of a package that is not installed is an orphan after every
// update, the others stay present.
TEST_F(Indexing, PlaceholderObjectsAreListedWithTheirPackageAndTags)
{
    search_path({});
    fakeobject_register("ghostly", "", "spooky,old");
    fakeobject_register("missing", "Ghosts", "");
    run_update();
    fakeobject_register("later", "", "");
    fakeobject_register("", "Nothing", "");
    const std::string rows = "SELECT group_concat(_name || ':' || _package || ':' || _tags || ':' || _status, ' ') FROM "
                             "(SELECT * FROM _things WHERE _kind = 'fakeobject' ORDER BY _name)";
    EXPECT_EQ(ask(rows), "ghostly::spooky,old: later::: missing:Ghosts::");
    EXPECT_EQ(ask("SELECT count(*) FROM _search WHERE _kind = 'fakeobject'"), "3");
    run_again();
    EXPECT_EQ(ask(rows), "ghostly::spooky,old: later::: missing:Ghosts::") << "a placeholder's package is not missing";
}

// A folder queued with its subfolders: a link back up the tree is entered once, and a chain of 100 folders
// is walked to the depth of 64 only, the log saying where each walk stopped.
TEST_F(Indexing, ALinkLoopAndAHundredDeepChainEndTheWalkWhereTheLogSays)
{
    make_file("tree/loop/a/x.vorlpat", "{}\n");
    make_file("tree/loop/a/b/y.vorlpat", "{}\n");
    fs::create_directory_symlink(root_ / "tree/loop/a", root_ / "tree/loop/a/b/back");
    std::string deep = "tree/chain";
    for (int depth = 1; depth <= 100; ++depth) {
        deep += "/d";
        if (depth == 64 || depth == 65)
            make_file(deep + "/deep" + std::to_string(depth) + ".vorlpat", "{}\n");
    }
    make_folder(deep);
    search_path({});
    run_update();
    LogCapture log;
    for (const char *top : {"tree/loop", "tree/chain"}) {
        folder_request request;
        request.path = folder_id(top);
        request.flags = FOLDER_REQUEST_SUBFOLDERS;
        vorldb_addfolder_ext(request);
    }
    ASSERT_TRUE(wait_for("SELECT count(*) FROM _things WHERE _filename = 'deep64.vorlpat'", "1", std::chrono::seconds(5)));
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _filename IN ('x.vorlpat', 'y.vorlpat')"), "2");
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _filename = 'deep65.vorlpat'"), "0");
    std::string level65 = "tree/chain";
    for (int depth = 1; depth <= 65; ++depth)
        level65 += "/d";
    const auto said = [&](const std::string &relative) {
        char name[VORL_PATH_CHARS] = "";
        path_topathname(folder_id(relative), "", name);
        return log.contains(std::string("vorldb: not entering ") + name + " again or deeper than 64 folders");
    };
    EXPECT_TRUE(said("tree/loop/a/b/back"));
    EXPECT_TRUE(said(level65));
}

// The update tells its progress inside a large folder too: every 1,000 files, by the share of the folder's
// entries done.
TEST_F(Indexing, ALargeFolderMovesTheProgressOnEveryThousandFiles)
{
    for (int i = 0; i < 2500; ++i)
        make_file("tree/large/f" + std::to_string(i) + ".txt", "");
    search_path({"tree/large"});
    ASSERT_TRUE(vorldb_build_file(native("app/resources/support/q38.vorldb").c_str()));
    heard_.clear();
    run_update();
    sched_dequeue();
    EXPECT_EQ(heard(), (std::vector<long>{20, 40, 50, -1}));
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _filename LIKE 'f%.txt'"), "2500");
}

// An external whose name the reference pages know a multichannel wrapper for: one "duv." row per name it
// defines (none for names that are already multichannel ones), naming the wrapper's own help file when
// there is one, else the external's; its other names get no alias rows then.
TEST_F(Indexing, AnExternalWithAMultichannelWrapperGetsADuvRowPerName)
{
    make_file("tree/externals/wave~.qjo", "binary");
    make_file("tree/help/duv.wave2~.vorlhelp", "{}\n");
    for (const char *name : {"wave~", "wave2~", "duv.already~"})
        nametab_add(gensym(name), gensym("wave~"), gensym("wave~"), nullptr);
    core_double().set_mcwrapped({gensym("wave~")});
    search_path({"tree/help", "tree/externals"});
    run_update();
    EXPECT_EQ(ask("SELECT group_concat(_name || '|' || _filename || '|' || _typedesc || '|' || _type || '|' || _meta, "
                  "' / ') FROM (SELECT * FROM _things WHERE _name LIKE 'duv.%' ORDER BY _name)"),
              "duv.wave2~|duv.wave2~|Multichannel Object|iLaX|{ \"helpname\" : \"duv.wave2~\", \"refpagename\" : "
              "\"duv.wave~\" } / duv.wave~|duv.wave~|Multichannel Object|iLaX|{ \"helpname\" : \"wave~\", "
              "\"refpagename\" : \"duv.wave~\" }");
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _aliasof = 'wave~'"), "0");
    EXPECT_EQ(ask("SELECT count(*) FROM _search WHERE _name LIKE 'duv.%'"), "2");
}

// The export target's objects: asked for after the configuration once it is ready, their rows replaced
// whole when it describes them again through the bound function; the documentation folder of its
// package is indexed with that package, whose placeholder objects are present again.
TEST_F(Indexing, TheExportTargetsObjectsAreRowsAndItsDocumentationIsIndexed)
{
    make_file("app/resources/packages/Nolt/package-info.json", R"({ "name": "Nolt" })");
    make_file("app/resources/packages/Nolt/docs/inner/page.vorlpat", "{}\n");
    _dictionary *description = dictionary_new();
    _dictionary *entry = dictionary_new();
    dictionary_appendstring(entry, gensym("digest"), "makes \"noise\"");
    dictionary_appendstring(entry, gensym("helpname"), "nolt_noise");
    _dictionary *tags = dictionary_new();
    dictionary_appendlong(tags, gensym("audio"), 1);
    dictionary_appendlong(tags, gensym("generator"), 1);
    dictionary_appenddictionary(entry, gensym("tags"), &tags->ob);
    dictionary_appenddictionary(description, gensym("nolt.noise"), &entry->ob);
    dictionary_appendlong(description, gensym("notadictionary"), 3);
    static long (*const ready)(long) = [](long) -> long { return 1; };
    gensym("##noltbuildserver_ready##")->thing = reinterpret_cast<void *>(ready);
    gensym("##nolt_refdict##")->thing = description;
    fakeobject_register("nolt.ghost", "Nolt", "");
    search_path({});
    run_update();
    sched_dequeue();
    const std::string rows = "SELECT ifnull(group_concat(_name || '|' || _filename || '|' || _typedesc || '|' || _desc || '|' "
                             "|| _tags || '|' || _package || '|' || _meta, ' / '), '') FROM _things WHERE _kind = "
                             "'noltobject'";
    EXPECT_EQ(ask(rows), "nolt.noise|nolt.noise|Nolt Object|makes \"noise\"|audio,generator|Nolt|{ \"helpname\" : "
                         "\"nolt_noise\" }");
    EXPECT_TRUE(wait_for("SELECT _package FROM _things WHERE _filename = 'page.vorlpat'", "Nolt", std::chrono::seconds(2)));
    EXPECT_EQ(ask("SELECT _status FROM _things WHERE _name = 'nolt.ghost'"), "");

    auto *add = reinterpret_cast<void (*)(_dictionary *)>(gensym("##vorldb_addnoltobjects##")->thing);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(gensym("vorldb_addnoltobjects")->thing, nullptr) << "plain names are bound to objects only";
    _dictionary *empty = dictionary_new();
    add(empty);
    EXPECT_EQ(ask(rows), "");
    gensym("##noltbuildserver_ready##")->thing = nullptr;
    gensym("##nolt_refdict##")->thing = nullptr;
    object_free(empty);
    object_free(description);
}

}  // namespace
}  // namespace vorl::test
