// startup_folders_test.cpp: the start-up folders: files run in name order with subfolders in place, a
// subfolder named exactly "disabled" left out, each file timed in the log whether it loads or not; the
// application's own folder found by name; the packages' folders run without subfolders and untimed,
// each while its package is the sticky package, which is cleared afterwards; an external among them
// loaded through the external loader. The patchers the files load are stand-ins, which keep the file the
// loader tells them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/path/appfolders.h"
#include "files/startup/startup_folders.h"
#include "kernel/core/init.h"
#include "kernel/oldstyle/qnew.h"
#include "logging/vorllog.h"
#include "kernel/base/method_cast.h"
#include "support/files/files_double.h"
#include "support/logging/log_capture.h"
#include "support/platform/scratch_folder.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/loader.h"
#include "vorl/object.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

constexpr const char *empty_patcher = R"({"patcher":{"boxes":[]}})";

// What the start-up run did, in order: "patcher <name>" for a patcher loaded, "sticky <package>" for the
// sticky package set.
std::vector<std::string> g_events;
std::vector<object *> g_patchers;

// The loader makes a document as an object of the class "jpatcher" from the patcher's dictionary and
// then tells it its file through its "filename" method: the stand-in keeps the file's name.
struct stand_in_patcher {
    object ob;
    symbol *file;
};

void *stand_in_new(symbol *, long, atom *);
void stand_in_filename(stand_in_patcher *x, const char *name, short, short) { x->file = gensym(name); }

vorlclass *stand_in_class()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("jpatcher", vorl::as_method(stand_in_new), nullptr, sizeof(stand_in_patcher),
                                    nullptr, AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(stand_in_filename), "filename", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

void *stand_in_new(symbol *, long, atom *)
{
    auto *x = static_cast<stand_in_patcher *>(object_alloc(stand_in_class()));
    x->file = nullptr;
    return x;
}

void record_patcher(object *patcher)
{
    symbol *file = reinterpret_cast<stand_in_patcher *>(patcher)->file;
    g_events.push_back(std::string("patcher ") + (file ? file->name : "?"));
    g_patchers.push_back(patcher);
}
void record_sticky(long count, atom *argv)
{
    ASSERT_EQ(count, 1);
    g_events.push_back(std::string("sticky ") + atom_getsym(argv)->name);
}

// The packages as the application's table gives them: the folders set, each with its package's name.
class PackagesDouble : public FilesDouble {
public:
    std::vector<package_subpath> package_subpathlist(symbol *name) override
    {
        asked.push_back(name->name);
        return folders;
    }
    std::vector<package_subpath> folders;
    std::vector<std::string> asked;
};

class StartupFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        obex_init();
        qnew_init();
        stand_in_class();
        fileformat_shutdown();
        fileformat_init();
        core_double().set_loadbang_queue({record_patcher});
        gensym(startup_stickypackage_hook)->thing = reinterpret_cast<void *>(record_sticky);
        g_events.clear();
        core_double().clear();
    }
    void TearDown() override
    {
        core_double().install();
        gensym(startup_stickypackage_hook)->thing = nullptr;
        core_double().set_loadbang_queue({});
        for (object *patcher : std::exchange(g_patchers, {}))
            object_free(patcher);
        g_events.clear();
        fileformat_shutdown();
    }
    // The folder of the test's folder (made when missing).
    short folder(const std::string &relative) const
    {
        short path = 0;
        char file[VORL_PATH_CHARS];
        EXPECT_EQ(path_frompathname(scratch_.make_folder(relative).c_str(), &path, file), 0) << relative;
        return path;
    }
    // The start-up run's timing lines, "->" and "<-" with the name, the milliseconds left out.
    static std::vector<std::string> timing_lines(const LogCapture &log)
    {
        std::vector<std::string> lines;
        for (const std::string &text : log.texts()) {
            if (text.rfind("-> startup_load_one(", 0) == 0)
                lines.push_back(text);
            else if (text.rfind("<- startup_load_one(", 0) == 0)
                lines.push_back(text.substr(0, text.find("): ") + 3));
        }
        return lines;
    }

    ScratchFolder scratch_{"startup"};
};

TEST_F(StartupFolders, FilesRunInNameOrderWithSubfoldersInPlace)
{
    scratch_.write("init/a.txt", "some words");
    scratch_.write("init/b/inner.vorlpat", empty_patcher);
    scratch_.write("init/b/Disabled/deep.vorlpat", empty_patcher);
    scratch_.write("init/c.vorlpat", empty_patcher);
    scratch_.write("init/disabled/skipped.vorlpat", empty_patcher);
    scratch_.write("init/e.data", "a file of no type loaded at start-up");
    LogCapture log;
    startup_doload(folder("init"));
    EXPECT_EQ(g_events, (std::vector<std::string>{"patcher deep.vorlpat", "patcher inner.vorlpat",
                                                  "patcher c.vorlpat"}));
    std::vector<std::string> expected;
    for (const char *name : {"a.txt", "deep.vorlpat", "inner.vorlpat", "c.vorlpat", "e.data"}) {
        expected.push_back(std::string("-> startup_load_one(") + name + ")");
        expected.push_back(std::string("<- startup_load_one(") + name + "): ");
    }
    EXPECT_EQ(timing_lines(log), expected);
    for (const LogEntry &entry : log.entries()) {
        if (entry.text.find("startup_load_one") != std::string::npos) {
            EXPECT_EQ(entry.level, VORLLOG_TRACE) << entry.text;
        }
    }
}

TEST_F(StartupFolders, AMissingOrUnreadableFolderRunsNothing)
{
    const short gone = folder("gone");
    std::filesystem::remove_all(scratch_.path() / "gone");
    LogCapture log;
    startup_doload(gone);
    startup_doload(0);
    startup_load("no-folder-of-this-name");
    startup_load(nullptr);
    EXPECT_TRUE(g_events.empty());
    EXPECT_TRUE(timing_lines(log).empty());
}

TEST_F(StartupFolders, TheApplicationsOwnFolderIsFoundByName)
{
    scratch_.write("app/init/first.vorlpat", empty_patcher);
    const short saved = std::exchange(g_vorl_path, folder("app"));
    startup_load("init");
    g_vorl_path = saved;
    EXPECT_EQ(g_events, std::vector<std::string>{"patcher first.vorlpat"});
}

TEST_F(StartupFolders, ALinkBackUpTheTreeRunsNoFolderTwice)
{
    scratch_.write("looped/one.vorlpat", empty_patcher);
    std::filesystem::create_directory_symlink(scratch_.path() / "looped", scratch_.path() / "looped" / "again");
    startup_doload(folder("looped"));
    EXPECT_EQ(g_events, std::vector<std::string>{"patcher one.vorlpat"});
}

TEST_F(StartupFolders, PackagesFoldersRunWithoutSubfoldersWhileTheirPackageIsSticky)
{
    scratch_.write("Alpha/init/a.vorlpat", empty_patcher);
    scratch_.write("Alpha/init/sub/not-run.vorlpat", empty_patcher);
    scratch_.write("Beta/init/b.vorlpat", empty_patcher);
    scratch_.write("Gamma/init/g.vorlpat", empty_patcher);
    PackagesDouble packages;
    packages.folders = {{gensym("Alpha"), folder("Alpha/init")},
                        {gensym(""), folder("Beta/init")},
                        {nullptr, folder("Gamma/init")},
                        {gensym("Missing"), 0}};
    packages.set_loadbang_queue({record_patcher});
    vorlcore_set_interface(&packages);
    LogCapture log;
    startup_load_from_packages("init");
    EXPECT_EQ(packages.asked, std::vector<std::string>{"init"});
    EXPECT_EQ(g_events, (std::vector<std::string>{"sticky Alpha", "patcher a.vorlpat", "patcher b.vorlpat",
                                                  "patcher g.vorlpat", "sticky "}))
        << "a package without a name keeps the sticky package as it was";
    EXPECT_TRUE(timing_lines(log).empty()) << "the packages' files are not timed";

    g_events.clear();
    packages.folders.clear();
    startup_load_from_packages("extensions");
    EXPECT_EQ(g_events, std::vector<std::string>{"sticky "}) << "cleared even when no package has the folder";
}

// The external's class exists when its package's sticky setting is cleared, and not before it was made
// sticky: it was loaded in between.
std::vector<bool> g_class_loaded_at_sticky;
void record_sticky_and_class(long count, atom *argv)
{
    record_sticky(count, argv);
    g_class_loaded_at_sticky.push_back(class_findbyname(_common_symbols->s_box, gensym("loader.counter")) != nullptr);
}

TEST_F(StartupFolders, AnExternalIsLoadedWhileItsPackageIsSticky)
{
    scratch_.make_folder("Ext/extensions");
    std::filesystem::copy_file(VORL_TEST_EXTERNALS_DIR "/loader.counter.qjl_x86_64",
                               scratch_.path() / "Ext" / "extensions" / "loader.counter.qjl_x86_64");
    ASSERT_EQ(class_findbyname(_common_symbols->s_box, gensym("loader.counter")), nullptr);
    PackagesDouble packages;
    packages.folders = {{gensym("Ext"), folder("Ext/extensions")}};
    vorlcore_set_interface(&packages);
    gensym(startup_stickypackage_hook)->thing = reinterpret_cast<void *>(record_sticky_and_class);
    startup_load_from_packages("extensions");
    EXPECT_EQ(g_events, (std::vector<std::string>{"sticky Ext", "sticky "}));
    EXPECT_EQ(g_class_loaded_at_sticky, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace vorl::test
