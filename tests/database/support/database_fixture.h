// database_fixture.h: what the database tests share: a folder of the test's own holding an application
// ("app/vorl") with its support folder ("app/resources") and the user's folders, the editor target, the
// kernel's objects and the file formats up, and the file database started as the application starts it,
// its update held until the test lets it finish.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/platform/reachable_folder.h"
#include "vorl/base.h"

namespace vorl::test {

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string native(const std::string &relative = "") const;
    std::string make_folder(const std::string &relative) const;
    std::string make_file(const std::string &relative, const std::string &text) const;
    short folder_id(const std::string &relative) const;

    // Writes "vorl.db.json" with {"vorldb": configuration} into the folder (an "interfaces" folder).
    void write_configuration(const std::string &folder, const std::string &configuration) const;
    // What the file database's start finds in place, once per test: the package scan, and the
    // "interfaces" folders of the application and the packages on the search path and in its cache.
    void prepare();
    // The file database's start as the application's: its set-up, then its opening, whose update waits
    // until finish_update.
    void start();
    // Lets the update go on and waits until the database is ready: false after 30 seconds.
    bool finish_update();
    // The native path of the file database (the database folder's file for this application), and of the
    // user database beside it.
    std::string database_file() const;
    std::string userdb_file() const;
    // The folders (relative to the test's folder) become the whole search path, in this order.
    void search_path(const std::vector<std::string> &folders);
    // The search path's cache made anew, as the next start finds the folders on disk.
    void rebuild_cache();
    // Starts the database and lets its update finish; then again as the next start of the application.
    void run_update();
    void run_again();
    // The texts of the console lines posted since the test began.
    static bool posted(const std::string &text);

    std::filesystem::path root_;
    // Set by a fixture whose test works with an ordinary user's rights: its folder is then made where
    // that user reaches it, outside the build tree.
    bool reachable_by_others_ = false;

private:
    bool prepared_ = false;
    int saved_flags_ = 0;
    short saved_path_ = 0;
    std::string saved_file_;
    std::unique_ptr<ReachableFolder> reachable_;
};

// The sqlite3 shell's answer to one statement on the database, its line ends removed at the end.
std::string shell_answer(const std::string &file, const std::string &sql);

}  // namespace vorl::test
