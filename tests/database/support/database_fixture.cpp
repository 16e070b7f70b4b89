// database_fixture.cpp: the database tests' folder, application and start.
#include "database/support/database_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <utility>

#include "support/platform/child_run.h"
#include "database/db/db_ops.h"
#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "files/path/pathcache.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "support/kernel/core_double.h"
#include "support/platform/process_test_path.h"
#include "vorl/core.h"
#include "vorl/database.h"
#include "vorl/jsonreader.h"
#include "vorl/jsonwriter.h"
#include "vorl/obex.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

// Gives each database test its own folder tree, environment and path globals, and puts the saved
// globals back afterwards. Setup starts the kernel and file formats but not the database. A test
// reaches that through run_update, which prepares the search path once, starts the database with
// its update held, then releases the update and polls until it is done. A test that wants its own
// search path sets it before starting, and run_again closes the database and repeats the start on
// the same files.
void empty_path_lists()
{
    for (pathlink **list :
         {&g_path_pathlist_search, &g_path_pathlist_startup, &g_path_pathlist_help, &g_path_pathlist_default}) {
        // The pointer is cleared after the list is freed, so that the next path_build starts a new
        // list and a second call here does no harm.
        path_freelist(*list);
        *list = nullptr;
    }
}

}  // namespace

void DatabaseTest::SetUp()
{
    // A second copy of the program that a test starts works in the first one's folder.
    if (const char *given = std::getenv("VORL_DB_TEST_ROOT")) {
        root_ = given;
    } else {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name make the folder unique, as in
        // "database/Snippets/DuplicatingPrefixesCopyOfOnce".
        const std::filesystem::path own = std::filesystem::path("database") / test->test_suite_name() / test->name();
        if (reachable_by_others_) {
            reachable_ = std::make_unique<ReachableFolder>();
            ASSERT_FALSE(reachable_->path().empty());
            root_ = reachable_->path() / own;
        } else {
            root_ = process_test_path(own);
        }
        // Leftovers of an earlier run go first. The canonical path is taken last because it can
        // only be resolved once the folder exists.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        root_ = std::filesystem::canonical(root_);
    }
    setenv("VORL_BOOT_VOLUME", "Test HD", 1);
    path_getboot();
    // These send the user's data, settings and documents into the test's folder; database_file
    // relies on "data" being the data home.
    setenv("XDG_DATA_HOME", native("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", native("config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", native("documents").c_str(), 1);
    saved_flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    obex_init();
    qnew_init();
    // Shut down first, so that the formats start afresh whatever ran before in this process.
    fileformat_shutdown();
    fileformat_init();
    jsonreader_initclass();
    jsonwriter_initclass();
    empty_path_lists();
    make_file("app/vorl", "#!/bin/sh\n");
    make_folder("app/resources/interfaces");
    make_folder("app/resources/support");
    saved_path_ = g_vorl_path;
    saved_file_ = g_vorl_appfilename;
    // The application folder has to be on disk by now, since folder_id looks it up. The old values
    // were saved just above for TearDown.
    g_vorl_path = folder_id("app");
    strncpy_zero(g_vorl_appfilename, "vorl", VORL_APPNAME_SIZE);
    path_getplugpaths();
    // Drops whatever path_getplugpaths put on the lists; prepare or search_path fills the search
    // path later.
    empty_path_lists();
    db_init();
    core_double().clear();
}

void DatabaseTest::TearDown()
{
    // The database closes first, while the packages, path cache and lists are still there.
    vorldb_free();
    packages_free();
    path_freecache();
    empty_path_lists();
    // Restored before path_getplugpaths runs again, so that it works from the earlier application
    // folder and not the test's.
    g_vorl_path = saved_path_;
    strncpy_zero(g_vorl_appfilename, saved_file_.c_str(), VORL_APPNAME_SIZE);
    path_getplugpaths();
    empty_path_lists();
    fileformat_shutdown();
    vorl_target_flags_exchange(saved_flags_);
}

std::string DatabaseTest::native(const std::string &relative) const
{
    // Joining an empty path would leave a separator at the end of the root, so that case is
    // answered apart.
    return relative.empty() ? root_.string() : (root_ / relative).string();
}

std::string DatabaseTest::make_folder(const std::string &relative) const
{
    std::filesystem::create_directories(root_ / relative);
    return native(relative);
}

std::string DatabaseTest::make_file(const std::string &relative, const std::string &text) const
{
    std::filesystem::create_directories((root_ / relative).parent_path());
    // Binary mode keeps line ends as given, and an existing file is replaced. The temporary stream
    // closes with the statement, so the text is on disk before the return.
    std::ofstream(root_ / relative, std::ios::binary) << text;
    return native(relative);
}

// A path that cannot be resolved fails the test but does not stop it.
short DatabaseTest::folder_id(const std::string &relative) const
{
    short path = 0;
    char file[VORL_PATH_CHARS];
    EXPECT_EQ(path_frompathname(native(relative).c_str(), &path, file), 0) << relative;
    return path;
}

// The configuration is pasted in as it is, so it must be a complete JSON value.
void DatabaseTest::write_configuration(const std::string &folder, const std::string &configuration) const
{
    make_file(folder + "/vorl.db.json", "{ \"vorldb\": " + configuration + " }\n");
}

void DatabaseTest::prepare()
{
    // Later calls return here, so the folders are not added to the search path twice.
    if (std::exchange(prepared_, true))
        return;
    packages_path_build();
    for (const package_subpath &folder : packages_createsubpathlist_ext("interfaces", 1))
        path_build(&g_path_pathlist_search, folder.path, 0);
    path_buildcache();
}

void DatabaseTest::start()
{
    prepare();
    // The update is held before startup, so that it cannot run ahead of the test.
    vorldb_update_setready(0);
    vorldb_startup();
    vorldb_new();
}

bool DatabaseTest::finish_update()
{
    vorldb_update_setready(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Both must hold: the state says ready and no update is still running. The steady clock keeps
    // the limit right if the system time changes.
    while (vorldb_getstate() != 1 || vorl::database::vorldb_update_running()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string DatabaseTest::database_file() const
{
    char name[512];
    short folder = 0;
    vorl::database::vorldb_getfilepath(name, &folder, nullptr);
    return native("data/Vorl/Vorl 9/Database/") + name;
}

std::string DatabaseTest::userdb_file() const
{
    return (std::filesystem::path(database_file()).parent_path() / "userdata.vorldb").string();
}

void DatabaseTest::search_path(const std::vector<std::string> &folders)
{
    // Called first so that prepare counts as done; otherwise the later start would add the
    // "interfaces" folders behind the ones chosen here.
    prepare();
    path_freecache();
    path_freelist(g_path_pathlist_search);
    g_path_pathlist_search = nullptr;
    for (const std::string &folder : folders)
        path_build(&g_path_pathlist_search, folder_id(folder), 0);
    rebuild_cache();
}

void DatabaseTest::rebuild_cache()
{
    path_freecache();
    path_buildcache();
    path_getcache();
}

void DatabaseTest::run_update()
{
    start();
    ASSERT_TRUE(finish_update());
}

// prepare is not repeated, so the search path stays and only its cache is read anew from disk.
void DatabaseTest::run_again()
{
    vorldb_free();
    rebuild_cache();
    run_update();
}

bool DatabaseTest::posted(const std::string &text) { return was_posted(text); }

std::string shell_answer(const std::string &file, const std::string &sql)
{
    std::string answer = sqlite3_shell(file, sql);
    // Only the end is trimmed: "a\nb\n" becomes "a\nb", and an answer without rows becomes an
    // empty string.
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    return answer;
}

}  // namespace vorl::test
