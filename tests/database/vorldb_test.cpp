// The file database: where its file and lock database lie, its schema as the sqlite3 shell reads it, the
// fallback that answers during a first build, the rebuild of an outdated file, the configuration files
// with their filters, rows and tags, the package of a folder, "db.reset", a second copy of the program
// on the same file, and the shut-down in the middle of an update.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/packages/packages.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_filters.h"
#include "database/vorldb/vorldb_internal.h"
#include "files/path/appfolders.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "database/support/database_fixture.h"
#include "support/platform/child_process.h"
#include "support/platform/child_run.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fresh_process.h"
#include "support/logging/log_capture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/database.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;
using namespace vorl::database;

// An object of a class standing for the global object, with the file database's messages.
object *global_object()
{
    // The class is made once and then shared by every object this function returns; its messages
    // are added before it is registered.
    static vorlclass *c = [] {
        vorlclass *made = class_new("dbtest_global", nullptr, nullptr, sizeof(object), nullptr, 0);
        vorlobj_register_vorldb(made);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

// The console lines posted by that object.
std::vector<std::string> lines_of(object *x)
{
    // Each posted line carries the object that posted it, so lines from elsewhere in the program
    // don't disturb the comparison.
    std::vector<std::string> texts;
    for (const PostedLine &line : core_double().lines())
        if (line.x == x)
            texts.push_back(line.text);
    return texts;
}

class FileDatabase : public DatabaseTest {
protected:
    std::string interfaces() const { return "app/resources/interfaces"; }
    // The program knows this file as Q38:/support/q38.vorldb, so it must be built at exactly this
    // place to be found.
    std::string fallback_file() const { return native("app/resources/support/q38.vorldb"); }
    // The prebuilt fallback, built from the same configuration.
    void make_fallback()
    {
        // Must run before start() and after the configuration has been written, since the
        // fallback's rows are made from it.
        prepare();
        ASSERT_TRUE(vorldb_build_file(fallback_file().c_str()));
    }
    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }
};

TEST_F(FileDatabase, ItsFileAndLockAreNamedAfterTheApplicationsPlace)
{
    // The volume's name is read by path_getboot, so the variable has to be set before that call.
    setenv("VORL_BOOT_VOLUME", "Root", 1);
    path_getboot();
    g_vorl_path = 0;
    char file[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname("/usr/local/bin", &g_vorl_path, file), 0);
    char name[512];
    char fullpath[VORL_PATH_CHARS];
    short folder = 0;
    EXPECT_EQ(vorldb_getfilepath(name, &folder, fullpath), 0);
    // The place becomes part of the name: the volume in lower case, then the path with its slashes
    // turned into dashes. Root and /usr/local/bin give root--usr-local-bin, so copies in different
    // places get different files.
    EXPECT_STREQ(name, "root--usr-local-bin-vorl.x64.vorldb");
    EXPECT_NE(folder, 0);
    const std::string path = fullpath;
    EXPECT_TRUE(path.ends_with("Vorl 9/Database/root--usr-local-bin-vorl.x64.vorldb")) << path;
    struct stat info {};
    ASSERT_EQ(stat(native("data/Vorl/Vorl 9/Database").c_str(), &info), 0);
    // The mask leaves only the permission bits: the folder is open to its owner and to nobody
    // else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    struct Case {
        const char *database;
        const char *lock;
        bool known;
    } cases[] = {{"__vorldb__", "__vorldb_lock__", true}, {"__userdb__", "__userdb_lock__", true},
                 {"__other__", "", false}};
    for (const Case &c : cases) {
        symbol *lock = nullptr;
        // A pointer that is not null to begin with, so that the null expected for an unknown
        // database is known to come from the call.
        char *lockpath = reinterpret_cast<char *>(1);
        object **slot = nullptr;
        EXPECT_EQ(vorldb_getlockdb_for_db(gensym(c.database), fullpath, &lock, &lockpath, &slot), c.known ? 0 : -1);
        if (!c.known) {
            EXPECT_EQ(lockpath, nullptr);
            continue;
        }
        EXPECT_STREQ(lock->name, c.lock);
        // Both known databases get the same lock file; only the names of their lock databases
        // differ.
        EXPECT_TRUE(std::string(lockpath).ends_with("Database/root--usr-local-bin-vorl.x64_lock.vorldb")) << lockpath;
        EXPECT_NE(slot, nullptr);
        // The path of the lock file is handed over to the caller, who has to free it.
        sysmem_freeptr(lockpath);
    }
    // The environment and the boot volume's name outlive this test, so both are put back for the
    // ones that follow.
    setenv("VORL_BOOT_VOLUME", "Test HD", 1);
    path_getboot();
}

// Off the editor targets there is no file database: no class, no file, no state; externals still open
// databases of their own.
TEST_F(FileDatabase, TheRuntimeHasNoFileDatabaseButAnExternalOpensItsOwn)
{
    // Classes stay registered for the life of a process. Only a new one can show that this target
    // doesn't register them, as other tests may have done so here.
    in_fresh_process([this] {
        vorl_target_flags_exchange(VORL_TARGET_EMBEDDED | VORL_TARGET_RUNTIME);
        write_configuration(interfaces(), R"({ "internals": ["pack"] })");
        start();
        // Declaring the update ready doesn't bring a database into being: the state stays at -1.
        vorldb_update_setready(1);
        EXPECT_EQ(vorldb_getstate(), -1);
        EXPECT_EQ(class_findbyname(_common_symbols->s_nobox, gensym("dbthing")), nullptr);
        EXPECT_EQ(class_findbyname(_common_symbols->s_nobox, gensym("vorldb_tags")), nullptr);
        EXPECT_FALSE(fs::exists(native("data/Vorl/Vorl 9/Database")));
        t_database *own = nullptr;
        const std::string file = native("external.db");
        ASSERT_EQ(db_open(gensym("external"), file.c_str(), &own), 0);
        EXPECT_EQ(db_query(own, nullptr, "CREATE TABLE t (a); INSERT INTO t VALUES ('x')"), 0);
        // Closed before the shell looks, so that the shell reads a finished file.
        db_close(&own);
        EXPECT_EQ(shell_answer(file, "SELECT a FROM t"), "x");
    });
}

TEST_F(FileDatabase, AFirstBuildAnswersFromTheFallbackUntilItCompletes)
{
    // The names with a single and a double quote check that they come through the JSON and the SQL
    // unchanged.
    write_configuration(interfaces(), R"({ "internals": ["pack", "it's", "say \"hi\"", "unpack"] })");
    make_fallback();
    start();
    EXPECT_EQ(vorldb_getstate(), 0);
    EXPECT_EQ(vorldb_getpath(), gensym("Q38:/support/q38.vorldb"));
    object *answering = vorldb_getdb_start();
    // Compared with the fallback's own pointer, because both databases hold the same four names
    // and a count alone could not tell them apart.
    ASSERT_EQ(answering, s_fallbackdb);
    t_db_result *result = nullptr;
    ASSERT_EQ(db_query(answering, &result, "SELECT count(*) FROM _things"), 0);
    EXPECT_EQ(db_result_long(result, 0, 0), 4);
    object_free(result);
    // Ends the use begun with vorldb_getdb_start; the two calls come in pairs.
    vorldb_getdb_stop(0);
    ASSERT_TRUE(finish_update());
    // The path follows the database that answers, so it changes to the own file once the build is
    // complete.
    EXPECT_EQ(vorldb_getpath(), s_sym_dbpath);
    const std::string tables = ask(".tables");
    for (const char *table : {"_environment", "_paths", "_things", "_autocomplete", "_search", "_rankFactors"})
        EXPECT_NE(tables.find(table), std::string::npos) << table << " in " << tables;
    EXPECT_EQ(ask("SELECT _value FROM _environment WHERE _key='version'"), "9.0.4a");
    EXPECT_NE(ask("SELECT count(*) FROM _environment WHERE _key='builddate'"), "0");
    // Ordering by _id shows that the rows were made in the order of the configuration.
    EXPECT_EQ(ask("SELECT group_concat(_name, '|') FROM (SELECT _name FROM _things WHERE _typedesc = 'Internal object' "
                  "AND _status = '' AND _package = 'Vorl' ORDER BY _id)"),
              "pack|it's|say \"hi\"|unpack");
    EXPECT_EQ(ask("SELECT count(*) FROM _autocomplete"), "4");
    EXPECT_EQ(ask("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN ('_things_filename_path', "
                  "'_things_name_kind', '_things_path', '_things_package', '_paths_fullpath')"),
              "5");
    struct stat info {};
    ASSERT_EQ(stat(database_file().c_str(), &info), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(s_fallbackdb != nullptr, true) << "opened once, kept until the shut-down";
}

// An older schema, or a first build that never completed, is kept beside as ".old" and built anew.
TEST_F(FileDatabase, AnOutdatedDatabaseIsBackedUpAndBuiltAnew)
{
    // Both cases lack something a usable database has: the first has a build date but an older
    // version, the second the current version but no build date.
    struct Case {
        const char *name;
        const char *environment;
    } cases[] = {{"older schema", "('version', '9.0.3'), ('builddate', '2020-01-01 00:00:00')"},
                 {"never completed", "('version', '9.0.4a')"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        make_folder("data/Vorl/Vorl 9/Database");
        const std::string file = database_file();
        // The second round starts from a clean place. Removing a file that isn't there does no
        // harm, as in the first round.
        fs::remove(file);
        fs::remove(file + ".old");
        // old_marker belongs to no schema of the program, so it shows which file is the old one:
        // it must be gone from the new database and still be in the backup.
        sqlite3_shell(file, std::string("CREATE TABLE _environment (_id INTEGER PRIMARY KEY NOT NULL, _key TEXT UNIQUE "
                                        "ON CONFLICT REPLACE, _value TEXT); CREATE TABLE old_marker (a); INSERT INTO "
                                        "_environment (_key, _value) VALUES ") +
                                c.environment);
        LogCapture log;
        start();
        ASSERT_TRUE(finish_update());
        EXPECT_TRUE(log.contains("WARNING! Your database needs to be regenerated.  It will be backed up and then we "
                                 "will rebuild a new db for you."));
        EXPECT_EQ(ask("SELECT _value FROM _environment WHERE _key='version'"), "9.0.4a");
        EXPECT_EQ(ask("SELECT count(*) FROM sqlite_master WHERE name = 'old_marker'"), "0");
        EXPECT_EQ(shell_answer(file + ".old", "SELECT count(*) FROM sqlite_master WHERE name = 'old_marker'"), "1");
        // The next round replaces the file, so the database has to be closed first, and start()
        // then opens it afresh.
        vorldb_free();
    }
}

// Its files lie where an ordinary user reaches them: as root, the test works with that user's rights.
class FileDatabaseOfAnotherUser : public FileDatabase {
protected:
    // Set in the constructor because that runs before SetUp.
    FileDatabaseOfAnotherUser() { reachable_by_others_ = true; }
};

// A file that cannot be deleted stays, and the run goes without a database.
TEST_F(FileDatabaseOfAnotherUser, AnOutdatedDatabaseThatCannotBeDeletedLeavesNone)
{
    const std::string folder = make_folder("data/Vorl/Vorl 9/Database");
    make_folder("config/Vorl");
    const std::string file = database_file();
    sqlite3_shell(file, "CREATE TABLE _environment (_id INTEGER PRIMARY KEY NOT NULL, _key TEXT UNIQUE ON CONFLICT "
                        "REPLACE, _value TEXT); INSERT INTO _environment (_key, _value) VALUES ('version', '9.0.3')");
    // Takes off the seven characters of ".vorldb" and puts the lock file's ending in their place,
    // so a name ending in x64.vorldb becomes one ending in x64_lock.vorldb.
    const std::string lock = file.substr(0, file.size() - 7) + "_lock.vorldb";
    // The lock file is made in advance because nothing can be created in the folder once it is
    // read-only.
    sqlite3_shell(lock, "CREATE TABLE _lock (_id INTEGER PRIMARY KEY NOT NULL)");
    // The folder is the owner's to read only; an administrator, whom no mode stops, works as somebody else.
    fs::permissions(file, fs::perms(0666));
    fs::permissions(lock, fs::perms(0666));
    // Deleting a file takes write permission on its folder, not on the file. Both files can
    // therefore be opened and written, and only the removal fails.
    fs::permissions(folder, fs::perms(0555));
    const bool administrator = geteuid() == 0;
    // setfsuid changes the user for file access only, so the process keeps its other rights and
    // can switch back.
    if (administrator)
        setfsuid(65534);
    LogCapture log;
    start();
    if (administrator)
        setfsuid(0);
    // The folder must be writable again for the shell's look at the file and for the removal of
    // the test's folders.
    fs::permissions(folder, fs::perms(0700));
    EXPECT_TRUE(log.contains("could not unlink old database " + fs::path(file).filename().string() + ". critical."));
    EXPECT_EQ(vorldb_getstate(), -1);
    EXPECT_EQ(s_vorldb, nullptr);
    EXPECT_FALSE(vorldb_update_running());
    // The old contents are still there: a deletion that fails must not cost the user the data.
    EXPECT_EQ(shell_answer(file, "SELECT _value FROM _environment WHERE _key='version'"), "9.0.3");
}

class Configuration : public FileDatabase {
protected:
    void SetUp() override
    {
        FileDatabase::SetUp();
        // The tree decides what the filters below unfold to: Foo and Baz have a help folder, Bar
        // has none.
        make_file("app/resources/packages/Foo/package-info.json", R"({ "name": "Foo" })");
        make_folder("app/resources/packages/Foo/help");
        make_folder("app/resources/packages/Foo/patchers/inner");
        make_folder("app/resources/packages/Bar/patchers");
        make_folder("app/resources/packages/Baz/help");
        // A second interfaces folder, inside a package. Its package@this must come to mean Baz,
        // and its tag for "pack" must join those of the application's configuration.
        write_configuration("app/resources/packages/Baz/interfaces",
                            R"({ "internals": ["bazthing"], "filters": [ { "filter": "ignore",
                                 "path": "package@this:docs", "kind": "*" } ],
                                 "tags": [ { "name": "pack", "kind": "object", "tag": "baz" } ] })");
        // Holds the edge cases along with the plain ones: an empty exclusion, a tag repeated in
        // another case, an empty tag, a joxaobjects group with another kind of name and a digest
        // with runs of blanks.
        write_configuration(interfaces(), R"({
            "filters": [ { "filter": "ignore", "path": "package@*:help", "kind": "patcher" },
                         { "filter": "include", "path": "*/examples", "kind": "patcher" },
                         { "filter": "ignore", "path": "package@Bar:patchers", "kind": "folder" },
                         { "filter": "ignore", "path": "Q38:/media", "kind": "*" } ],
            "exclusions": ["secret", ""],
            "internals": ["pack", "unpack"],
            "aliases": { "pk": "pack" },
            "joxaobjects": { "joxaobject_math": ["add", "mul"], "other": ["skipped"] },
            "fakeobjects": { "ghost": { "package": "Ghosts", "digest": "a  spooky   one" } },
            "tags": [ { "name": "pack", "kind": "object", "tag": "Synth" },
                      { "name": "pack", "kind": "object", "tag": "synth" },
                      { "name": "pack", "kind": "object", "tag": "" } ],
            "metadata": { "tags": { "MIDI": [ { "kind": "object", "names": ["unpack", "pack"] } ] } } })");
    }
    std::string form_of(const std::string &relative) const
    {
        char form[VORL_PATH_CHARS];
        vorldb_pathname_conform(native(relative).c_str(), form);
        return form;
    }
    // Gives the filter's action as a symbol, or null when there is none for this path and kind.
    symbol *filter(const std::string &path, const char *kind) const
    {
        return vorldb_filter_lookup(gensym(path.c_str()), gensym(kind));
    }
};

TEST_F(Configuration, FiltersExclusionsRowsAndTagsComeFromEveryInterfacesFolder)
{
    start();
    ASSERT_TRUE(finish_update());
    // package@*:help: one filter per package that has a help folder.
    EXPECT_EQ(filter("Q38:/packages/Foo/help", "patcher"), gensym("ignore"));
    EXPECT_EQ(filter("Q38:/packages/Baz/help", "patcher"), gensym("ignore"));
    // Bar has no help folder, so the wildcard made no filter for it.
    EXPECT_EQ(filter("Q38:/packages/Bar/help", "patcher"), nullptr);
    EXPECT_EQ(filter("*/examples", "patcher"), gensym("include"));
    EXPECT_EQ(filter("Q38:/packages/Bar/patchers", "folder"), gensym("ignore"));
    EXPECT_EQ(filter("Q38:/packages/Baz/docs", "*"), gensym("ignore")) << "package@this is the folder's package";
    EXPECT_EQ(filter("Q38:/media", "*"), gensym("ignore"));
    size_t help_filters = 0;
    // Each path that ends in /help adds one. Foo and Baz make two; a third would mean that a
    // package without the folder got a filter.
    for (symbol *path : vorldb_filter_paths())
        help_filters += std::string(path->name).ends_with("/help");
    EXPECT_EQ(help_filters, 2u);
    EXPECT_TRUE(vorldb_excluded(gensym("secret")));
    // The configuration lists an empty exclusion, which must be passed over and not exclude empty
    // names.
    EXPECT_FALSE(vorldb_excluded(gensym("")));
    // Each row reads as name, status and alias target. Only pk has a target, and the empty status
    // between the colons marks all four as live.
    EXPECT_EQ(ask("SELECT group_concat(_name || ':' || _status || ':' || ifnull(_aliasof, ''), ' ') FROM (SELECT * "
                  "FROM _things WHERE _kind = 'object' ORDER BY _name)"),
              "bazthing:: pack:: pk::pack unpack::");
    // The group joxaobject_math gives its rows the word "math" in their description; the group
    // "other" doesn't follow that form and makes no rows.
    EXPECT_EQ(ask("SELECT group_concat(_name || ':' || _typedesc || ':' || _package, ' ') FROM _things WHERE _kind "
                  "LIKE 'joxaobject%'"),
              "add:Joxa operator (math):Joxa mul:Joxa operator (math):Joxa");
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'skipped'"), "0");
    // The blanks in the digest shrink to one each.
    EXPECT_EQ(ask("SELECT _package || '|' || _meta FROM _things WHERE _kind = 'fakeobject'"),
              "Ghosts|{ \"package\" : \"Ghosts\", \"digest\" : \"a spooky one\" }");
    // These three rows come from the operators and the fake object; the internals are not in this
    // table.
    EXPECT_EQ(ask("SELECT group_concat(_name, ' ') FROM _search"), "add mul ghost");
    // Three sources meet in one row: Synth from the tags list, with its second spelling and the
    // empty tag dropped, then MIDI from the metadata, then baz from the package's folder.
    EXPECT_EQ(ask("SELECT _tags FROM _things WHERE _name = 'pack' AND _kind = 'object'"), "Synth,MIDI,baz");
    EXPECT_EQ(ask("SELECT _tags FROM _things WHERE _name = 'unpack'"), "MIDI");
    const std::string applied = ask("SELECT _value FROM _environment WHERE _key = 'config'");
    EXPECT_EQ(std::count(applied.begin(), applied.end(), ' '), 2) << applied;
}

// A folder whose signature the database has applied gives its tags again but makes no rows; the
// application's own folder is applied every time.
TEST_F(Configuration, AnAppliedFolderGivesItsTagsAgainButNoRows)
{
    start();
    ASSERT_TRUE(finish_update());
    // Counted before rows are removed, as the measure for the count after the second start.
    const long rows = std::stol(ask("SELECT count(*) FROM _things"));
    vorldb_free();
    // The database is closed here, so the shell can change the file as if time had passed between
    // two runs.
    sqlite3_shell(database_file(), "UPDATE _things SET _tags = '' WHERE _name = 'pack'; DELETE FROM _things WHERE "
                                   "_name IN ('bazthing', 'pk')");
    start();
    ASSERT_TRUE(finish_update());
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'bazthing'"), "0");
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'pk'"), "1");
    // Two rows were deleted and only pk was made again, by the application's folder, so one is
    // missing.
    EXPECT_EQ(std::stol(ask("SELECT count(*) FROM _things")), rows - 1);
    // The tags were emptied, and baz is back as well, although its folder made no rows this time.
    EXPECT_EQ(ask("SELECT _tags FROM _things WHERE _name = 'pack' AND _kind = 'object'"), "Synth,MIDI,baz");
}

// Rows of the configuration outlive the starts that do not make them again: the application's alias
// rows are made once, not once per start, and an applied folder's rows are kept, not flushed as stubs.
TEST_F(Configuration, TheConfigurationsRowsAreKeptOnceAcrossStarts)
{
    for (int run = 0; run < 3; ++run) {
        start();
        ASSERT_TRUE(finish_update());
        vorldb_free();
    }
    // "1:" means one row with an empty status: a second copy would change the number, and a row
    // marked as stale could show after the colon.
    EXPECT_EQ(ask("SELECT count(*) || ':' || min(_status) FROM _things WHERE _name = 'pk'"), "1:");
    EXPECT_EQ(ask("SELECT count(*) || ':' || min(_status) FROM _things WHERE _name = 'bazthing'"), "1:");
    // The two operators and the ghost, still three after three starts.
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _kind = 'fakeobject' OR _kind LIKE 'joxaobject%'"), "3");
}

TEST_F(Configuration, AFoldersPackageIsNamedByThePackagesOrByItsPlace)
{
    // The update isn't waited for: the packages are known once start() returns.
    start();
    struct Case {
        const char *path;
        const char *relative;  // a folder of the tree, given by its path id
        long found;
        // The first rows lie in a package's folder, written with either case of the volume or with
        // a leading dot. The next ones are named by their place, with Vorl for whatever else lies
        // in the application. A path outside it finds nothing, unless, as in the last row, the
        // path id leads into a package.
        const char *name;
    } cases[] = {{"q38:/packages/Foo/patchers", nullptr, 1, "Foo"},
                 {"Q38:/packages/Bar/patchers/x", nullptr, 1, "Bar"},
                 {"./packages/Baz", nullptr, 1, "Baz"},
                 {"q38:/qzm-help", nullptr, 1, "Qzm"},
                 {"q38:/examples/qzm", nullptr, 1, "Qzm"},
                 {"./plq-stuff/a", nullptr, 1, "Pallox"},
                 {"q38:/kvx/devices", nullptr, 1, "Vorl for Zarn"},
                 {"q38:/misc", nullptr, 1, "Vorl"},
                 {"Test HD:/somewhere/else", nullptr, 0, ""},
                 {"Test HD:/anything", "app/resources/packages/Foo/patchers/inner", 1, "Foo"}};
    for (const Case &c : cases) {
        // Filled in advance, so that the empty name expected when nothing is found is known to be
        // written by the call.
        char name[512] = "unchanged";
        const short path = c.relative ? folder_id(c.relative) : 0;
        EXPECT_EQ(vorldb_path2package(c.path, path, name), c.found) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
    }
}

TEST_F(Configuration, AResetWhileBuildingWarnsAndOnceReadyBuildsAnew)
{
    object *vorl = global_object();
    start();
    object_method(vorl, gensym("db.reset"));
    EXPECT_EQ(lines_of(vorl), std::vector<std::string>{"Database is currently building. Please wait for it to finish."});
    ASSERT_TRUE(finish_update());
    // Only a row that no configuration makes can show that the database was really built anew and
    // not just updated.
    sqlite3_shell(database_file(), "INSERT INTO _things (_name, _kind, _status) VALUES ('manual', 'object', '')");
    // Drops the earlier warning, so that the empty list below speaks for the second reset alone.
    core_double().clear();
    object_method(vorl, gensym("db.reset"));
    EXPECT_TRUE(lines_of(vorl).empty());
    ASSERT_TRUE(finish_update());
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'manual'"), "0");
    // The configuration's rows are made again after the reset, even though its folders had been
    // applied to the old database.
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name IN ('pack', 'unpack', 'pk')"), "3");
    EXPECT_EQ(ask("SELECT _value FROM _environment WHERE _key='version'"), "9.0.4a");
    object_free(vorl);
}

// A second copy of the program on the same file cannot take the lock: it reads the database as it is,
// which is ready at once, and refuses to reset it; the first copy meanwhile goes on building.
TEST_F(Configuration, ASecondCopyOnTheFileOnlyReadsIt)
{
    object *vorl = global_object();
    // The same test runs in both processes, and this variable, set only for the child, picks the
    // part of the second copy.
    if (std::getenv("VORL_DB_SECOND_COPY")) {
        start();
        EXPECT_FALSE(s_vorldb_canwrite.load());
        EXPECT_EQ(vorldb_getstate(), 1);
        EXPECT_EQ(s_fallbackdb, nullptr) << "the fallback is never needed";
        object_method(vorl, gensym("db.reset"));
        EXPECT_EQ(lines_of(vorl),
                  std::vector<std::string>{"Database is in read-only mode. Cannot reset the database at this time."});
        object_free(vorl);
        return;
    }
    // The first copy needs the fallback to answer while it builds; the child finds a database and
    // doesn't need one.
    make_fallback();
    start();
    ASSERT_TRUE(s_vorldb_canwrite.load());
    EXPECT_EQ(vorldb_getstate(), 0);
    // Taken from the running test, so the child's filter still fits if the test is renamed.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // The child gets this test's folder, and so works on the same database and lock file.
    const std::vector<std::string> environment{"VORL_DB_SECOND_COPY=1", "VORL_DB_TEST_ROOT=" + root_.string()};
    // Starts the test program itself again, limited to this one test. By then the first copy holds
    // the lock, which is what makes the child a reader.
    const ProgramRun second = run_program({"/proc/self/exe", "--gtest_filter=Configuration." + test},
                                          {.environment = environment, .errors_too = true});
    EXPECT_TRUE(second.succeeded()) << second.output;
    // The child has come and gone, and the first copy is still in the middle of its build, with
    // its own answer to a reset.
    object_method(vorl, gensym("db.reset"));
    EXPECT_EQ(lines_of(vorl), std::vector<std::string>{"Database is currently building. Please wait for it to finish."});
    EXPECT_TRUE(finish_update());
    object_free(vorl);
}

// Quitting in the middle of a first build leaves no build date: the next start builds anew.
TEST_F(Configuration, AnUpdateStoppedByTheShutDownIsBuiltAgainAtTheNextStart)
{
    LogCapture log;
    start();
    // Called without finish_update, so it meets an update that is still running.
    vorldb_free();
    EXPECT_TRUE(log.contains("Vorl: aborting vorldb update"));
    // The build date is written when a build completes, so its absence marks the file as
    // unfinished, whatever rows it already holds.
    EXPECT_EQ(ask("SELECT count(*) FROM _environment WHERE _key = 'builddate'"), "0");
    start();
    ASSERT_TRUE(finish_update());
    // The capture spans both starts. The first found no file to regenerate, so this warning
    // belongs to the second.
    EXPECT_TRUE(log.contains("WARNING! Your database needs to be regenerated."));
    EXPECT_EQ(ask("SELECT count(*) FROM _environment WHERE _key = 'builddate'"), "1");
}

}  // namespace
}  // namespace vorl::test
