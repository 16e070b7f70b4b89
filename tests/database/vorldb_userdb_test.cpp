// The user database as the sqlite3 shell reads it: its schema brought to version "1.1" (an old list of
// singletons made unique), tags set on files and put back in place of the harvested ones after the file
// is indexed again, singletons purged when their folder is on the search path, externals validated while
// their date stays, quotes in names, and a second copy of the program, which writes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_userdb.h"
#include "files/interface/interface_vorldb.h"
#include "support/platform/child_process.h"
#include "support/platform/child_run.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/external.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;
using namespace vorl::database;

class UserDatabase : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorldb_interface());
    }
    void TearDown() override
    {
        vorldb_free();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }
    std::string user(const std::string &sql) const { return shell_answer(userdb_file(), sql); }
    std::string things(const std::string &sql) const { return shell_answer(database_file(), sql); }
    std::string form(const std::string &relative) const { return vorldb_database_form(folder_id(relative)); }
    // An object standing for the global object "vorl", with the database's messages.
    static object *global()
    {
        static vorlclass *c = [] {
            vorlclass *made = class_new("userdbtest_global", nullptr, nullptr, sizeof(object), nullptr, 0);
            vorlobj_register_vorldb(made);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        return static_cast<object *>(object_alloc(c));
    }
    // Sets the tags on the files (relative paths): the answer and the text handed back.
    std::pair<long, std::string> set_tags(const std::vector<std::string> &files, const char *tags)
    {
        _atomarray *list = atomarray_new(0, nullptr);
        atomarray_flags(list, ATOMARRAY_FLAG_FREECHILDREN);  // the file dictionaries go with the list
        for (const std::string &file : files) {
            const fs::path relative(file);
            _dictionary *d = dictionary_new();
            dictionary_appendstring(d, gensym("filename"), relative.filename().c_str());
            dictionary_appendstring(d, gensym("path"), form(relative.parent_path().string()).c_str());
            atom a;
            atom_setobj(&a, d);
            atomarray_appendatom(list, &a);
        }
        char *out = nullptr;
        const long answer = vorldb_user_tags_set(list, tags, &out);
        std::string text = out ? out : "";
        sysmem_freeptr(out);
        object_free(list);
        return {answer, text};
    }
    void later(const std::string &relative, int seconds) const
    {
        fs::last_write_time(root_ / relative, fs::file_time_type::clock::now() + std::chrono::seconds(seconds));
    }
};

// The schema of an older or unknown file is brought to "1.1" with the missing tables; only version "1.0"
// has its singletons made unique, keeping the smallest id of each path.
TEST_F(UserDatabase, OlderFilesAreBroughtToTheCurrentVersion)
{
    struct Case {
        const char *version;  // null: none stored
        const char *singletons;
    } cases[] = {{"1.0", "2:/a 3:/b"}, {"0.9", "2:/a 3:/b 5:/a 9:/a"}, {nullptr, "2:/a 3:/b 5:/a 9:/a"}};
    for (const Case &c : cases) {
        vorldb_free();
        fs::create_directories(fs::path(userdb_file()).parent_path());
        fs::remove(userdb_file());
        std::string made = "CREATE TABLE _environment (_id INTEGER PRIMARY KEY NOT NULL, _key TEXT UNIQUE ON CONFLICT "
                           "REPLACE, _value TEXT); CREATE TABLE _singletons (_id INTEGER PRIMARY KEY NOT NULL, _path "
                           "TEXT); INSERT INTO _singletons VALUES (5, '/a'), (2, '/a'), (9, '/a'), (3, '/b');";
        if (c.version)
            made += std::string("INSERT INTO _environment (_key, _value) VALUES ('version', '") + c.version + "');";
        user(made);
        start();
        const char *version = c.version ? c.version : "none";
        EXPECT_EQ(user("SELECT _value FROM _environment WHERE _key = 'version'"), "1.1") << version;
        EXPECT_EQ(user("SELECT group_concat(_id || ':' || _path, ' ') FROM (SELECT * FROM _singletons ORDER BY _id)"),
                  c.singletons)
            << version;
        EXPECT_EQ(user("SELECT count(*) FROM sqlite_master WHERE name IN ('_filemeta', '_validatedexterns')"), "2")
            << version;
    }
    EXPECT_EQ(fs::status(userdb_file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Tags set on two files are written into both databases, the text of the last file handed back; when a
// file is indexed again its user tags take the place of those its contents give.
TEST_F(UserDatabase, UserTagsAreWrittenAndReplaceTheHarvestedOnes)
{
    make_file("tree/a.vorlpat", R"({"patcher":{"tags":"harvested","boxes":[]}})");
    make_file("tree/b.vorlpat", R"({"patcher":{"boxes":[]}})");
    search_path({"tree"});
    run_update();
    EXPECT_EQ(things("SELECT _tags FROM _things WHERE _filename = 'a.vorlpat'"), "harvested");
    EXPECT_EQ(set_tags({"tree/a.vorlpat", "tree/b.vorlpat"}, "mine, \"two words\""),
              (std::pair<long, std::string>{0, "mine,two words"}));
    EXPECT_EQ(set_tags({"tree/missing.vorlpat"}, "x").first, -1) << "a file without a row";
    EXPECT_EQ(things("SELECT group_concat(_filename || '=' || _tags, ' ') FROM (SELECT * FROM _things WHERE _filename "
                     "LIKE '_.vorlpat' ORDER BY _filename)"),
              "a.vorlpat=mine,two words b.vorlpat=mine,two words");
    EXPECT_EQ(user("SELECT group_concat(_name || ':' || _filename || ':' || _kind || ':' || _tags, ' ') FROM (SELECT * "
                   "FROM _filemeta ORDER BY _filename)"),
              "a:a.vorlpat:patcher:mine,two words b:b.vorlpat:patcher:mine,two words");
    set_tags({"tree/a.vorlpat"}, "again");
    EXPECT_EQ(user("SELECT count(*) FROM _filemeta WHERE _filename = 'a.vorlpat'"), "1") << "one row per file";

    later("tree/a.vorlpat", 10);
    run_again();
    EXPECT_EQ(things("SELECT _tags FROM _things WHERE _filename = 'a.vorlpat'"), "again");
    vorldb_free();
    fs::remove(database_file());
    run_update();
    EXPECT_EQ(things("SELECT _tags FROM _things WHERE _filename = 'a.vorlpat'"), "again") << "after a rebuild";
}

// A singleton whose folder is on the search path goes at the next start; one whose folder is not, or that
// names no folder, stays. Names with quotes are stored and found.
TEST_F(UserDatabase, SingletonsReachedWithoutTheirEntryArePurgedAtTheNextStart)
{
    make_file("tree/on/x.vorlpat", "{}");
    make_file("loose/y.vorlpat", "{}");
    make_file("loose/it's \"quoted\".vorlpat", "{}");
    search_path({"tree/on"});
    run_update();
    const std::string on = native("tree/on/x.vorlpat"), off = native("loose/y.vorlpat");
    const std::string quoted = native("loose/it's \"quoted\".vorlpat"), nowhere = native("gone/z.vorlpat");
    for (const std::string &path : {on, off, quoted, nowhere})
        interface_vorldb_user_singleton_add(path.c_str());
    EXPECT_EQ(interface_vorldb_user_singleton_exists(quoted.c_str()), 1);
    EXPECT_EQ(interface_vorldb_user_singleton_exists(native("loose/other.vorlpat").c_str()), 0);
    EXPECT_EQ(user("SELECT count(*) FROM _singletons"), "4");
    run_again();
    for (const std::string &path : {off, quoted, nowhere})
        EXPECT_EQ(interface_vorldb_user_singleton_exists(path.c_str()), 1) << path;
    EXPECT_EQ(interface_vorldb_user_singleton_exists(on.c_str()), 0);
    _atomarray *all = interface_vorldb_user_singleton_getall();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(atomarray_getsize(all), 3);
    object_free(all);
    interface_vorldb_user_singleton_remove(quoted.c_str());
    EXPECT_EQ(interface_vorldb_user_singleton_exists(quoted.c_str()), 0);
    object *vorl = global();
    object_method(vorl, gensym("userdb.reset"));
    EXPECT_EQ(interface_vorldb_user_singleton_getall(), nullptr);
    object_free(vorl);
}

// The loader checks an external only until it passed with its present date: a changed bundle is checked
// again, one whose date is set back is not; "userdb.resetvalidated" forgets them all.
TEST_F(UserDatabase, AValidatedExternalIsCheckedAgainOnlyWhenItsDateChanges)
{
    make_file("tree/ext/thing.qjo", "binary");
    search_path({"tree/ext"});
    run_update();
    const short folder = folder_id("tree/ext");
    EXPECT_EQ(external_bundleload_checkvalid(folder, "thing.qjo"), 1);
    external_bundleload_markaschecked(folder, "thing.qjo");
    EXPECT_EQ(external_bundleload_checkvalid(folder, "thing.qjo"), 0);
    EXPECT_EQ(user("SELECT count(*) FROM _validatedexterns"), "1");
    const auto recorded = fs::last_write_time(root_ / "tree/ext/thing.qjo");
    fs::last_write_time(root_ / "tree/ext/thing.qjo", recorded + std::chrono::seconds(30));
    EXPECT_EQ(external_bundleload_checkvalid(folder, "thing.qjo"), 1) << "modified";
    fs::last_write_time(root_ / "tree/ext/thing.qjo", recorded);
    EXPECT_EQ(external_bundleload_checkvalid(folder, "thing.qjo"), 0) << "its date set back";
    object *vorl = global();
    object_method(vorl, gensym("userdb.resetvalidated"));
    object_free(vorl);
    EXPECT_EQ(external_bundleload_checkvalid(folder, "thing.qjo"), 1);
}

// A second copy of the program opens the user database read-only: it reads the singletons, and neither
// "userdb.reset" nor setting tags (which answers success) changes anything.
TEST_F(UserDatabase, ASecondCopyReadsTheUserDatabaseAndWritesNothing)
{
    make_file("tree/a.vorlpat", "{}");
    if (std::getenv("VORL_DB_SECOND_COPY")) {
        search_path({"tree"});
        start();
        EXPECT_FALSE(s_userdb_canwrite.load());
        EXPECT_EQ(interface_vorldb_user_singleton_exists(native("loose/kept.vorlpat").c_str()), 1);
        object *vorl = global();
        object_method(vorl, gensym("userdb.reset"));
        object_free(vorl);
        EXPECT_EQ(interface_vorldb_user_singleton_exists(native("loose/kept.vorlpat").c_str()), 1);
        EXPECT_EQ(set_tags({"tree/a.vorlpat"}, "second").first, 0);
        return;
    }
    make_file("loose/kept.vorlpat", "{}");
    search_path({"tree"});
    run_update();
    interface_vorldb_user_singleton_add(native("loose/kept.vorlpat").c_str());
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::vector<std::string> environment{"VORL_DB_SECOND_COPY=1", "VORL_DB_TEST_ROOT=" + root_.string()};
    const ProgramRun second = run_program({"/proc/self/exe", "--gtest_filter=UserDatabase." + test},
                                          {.environment = environment, .errors_too = true});
    EXPECT_TRUE(second.succeeded()) << second.output;
    EXPECT_EQ(user("SELECT count(*) FROM _singletons"), "1");
    EXPECT_EQ(user("SELECT count(*) FROM _filemeta"), "0");
    EXPECT_EQ(things("SELECT _tags FROM _things WHERE _filename = 'a.vorlpat'"), "");
}

}  // namespace
}  // namespace vorl::test
