// The file database's statements, notices, tags and searches: the fallback that answers while the own
// database is first built, the one "update" and "dbupdated" of a run of changes, tag sets and tags that
// the sqlite3 shell reads back, the statements searches make (their patterns bound), folder listings
// and the count of typed names.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "database/sqlite/sqlite.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "database/vorldb/vorldb_internal.h"
#include "database/vorldb/vorldb_tags.h"
#include "files/interface/interface_vorldb.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "vorl/core.h"
#include "support/logging/log_capture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/dictionary.h"
#include "vorl/string_object.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using namespace vorl::database;

// Counts what reaches it: "update" as a client of the listener, "dbupdated" as the global object, and
// "update" sent as to the web views' objects.
struct Hearer {
    // The header must stay the first member, so that the memory from object_alloc can be used both
    // as a plain object and as a Hearer.
    object ob;
    // Atomic because a worker thread's notice may raise it while the count belongs to a test on
    // the main thread.
    std::atomic<int> updates;
    std::atomic<int> dbupdated;
    std::atomic<int> sent;
};

// A symbol is unique for its name, so comparing pointers compares names. A message other than
// "update" passes uncounted.
void hearer_notify(Hearer *x, symbol *, symbol *msg, void *, void *)
{
    if (msg == gensym("update"))
        ++x->updates;
}

void hearer_dbupdated(Hearer *x) { ++x->dbupdated; }

void hearer_update(Hearer *x) { ++x->sent; }

// The class is made and registered by the static's initializer, which runs on the first call only.
// Later calls just allocate, and every new object starts with its three counts at zero.
Hearer *new_hearer()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("dbtest_hearer", nullptr, nullptr, sizeof(Hearer), nullptr, 0);
        // "update" can arrive in two ways: through "notify", with the message as an argument, or
        // as a direct message of that name. Separate methods and counts keep the two apart, so a
        // test can tell which way was taken.
        class_addmethod(made, as_method(hearer_notify), "notify", AT_DIRECT, 0);
        class_addmethod(made, as_method(hearer_dbupdated), "dbupdated", AT_DIRECT, 0);
        class_addmethod(made, as_method(hearer_update), "update", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<Hearer *>(object_alloc(c));
    x->updates = 0;
    x->dbupdated = 0;
    x->sent = 0;
    return x;
}

// A window as the toolbar's notice reads it: the "activewindow" of the global object, with "active" and
// its view "assoc", whose "patcher" says it shows one and which counts its "commandupdate"s.
struct Window {
    object ob;
    object *activewindow;  // on the global object's stand-in
    // Kept as a long, not a bool, because the "active" attribute below reads it as a long at this
    // offset.
    long active;
    object *assoc;
    object *patcher;
    long commandupdates;
};

void window_commandupdate(Window *x) { ++x->commandupdates; }

// One class plays all three parts, the global object, the window and the view, so each object
// carries fields that only one of the parts uses.
Window *new_window()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("dbtest_window", nullptr, nullptr, sizeof(Window), nullptr, 0);
        // The three object attributes differ only in name and offset. The offsets come from the
        // struct itself, so moving a field doesn't break its attribute.
        for (const auto &[name, offset] : {std::pair{"activewindow", offsetof(Window, activewindow)},
                                          std::pair{"assoc", offsetof(Window, assoc)},
                                          std::pair{"patcher", offsetof(Window, patcher)}})
            class_addattr(made, static_cast<object *>(attr_offset_new(name, _common_symbols->s_object, 0, nullptr,
                                                                      nullptr, static_cast<long>(offset))));
        class_addattr(made, static_cast<object *>(attr_offset_new("active", _common_symbols->s_long, 0, nullptr,
                                                                  nullptr, offsetof(Window, active))));
        class_addmethod(made, as_method(window_commandupdate), "commandupdate", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<Window *>(object_alloc(c));
    // Attributes expose these pointers to the code under test, so they are set to null before
    // anybody can read them.
    x->activewindow = x->assoc = x->patcher = nullptr;
    x->active = 0;
    x->commandupdates = 0;
    return x;
}

// Reads the first cell of the first row and frees the result, so the caller's pointer is stale
// afterwards and must be filled by another query before it is used again.
long count_of(t_db_result *result)
{
    const long n = db_result_long(result, 0, 0);
    if (result)
        object_free(result);
    return n;
}

class DatabaseQueries : public DatabaseTest {
protected:
    std::string interfaces() const { return "app/resources/interfaces"; }
    // The shell opens the file on its own connection and so sees only what has been committed, not
    // what the test's process still holds in a transaction.
    std::string ask(const std::string &sql) const { return shell_answer(database_file(), sql); }
    // A built database whose objects are the internals named.
    void built(const std::string &internals)
    {
        // The names are spliced in as raw JSON: the caller passes a whole array, with quotes
        // inside names escaped for JSON.
        write_configuration(interfaces(), R"({ "internals": )" + internals + " }");
        start();
        // A failed ASSERT returns from this helper only; the test that called it goes on with its
        // next line.
        ASSERT_TRUE(finish_update());
    }
    // Runs a search over the queries, made from attribute texts.
    long search(const std::vector<const char *> &texts, _dictionary *out)
    {
        std::vector<_dictionary *> queries;
        // Each text goes through "%s" so that the percent signs of its patterns are not read as
        // format directives.
        for (const char *text : texts)
            queries.push_back(dictionary_sprintf("%s", text));
        const long rc = vorldb_search_or(out, static_cast<long>(queries.size()), queries.data());
        // The queries belong to this helper and are freed whether the search succeeded or was
        // refused. The results live on in out, which stays the caller's.
        for (_dictionary *q : queries)
            object_free(q);
        return rc;
    }
    // The names of out's results, in order.
    static std::vector<std::string> names_of(_dictionary *out)
    {
        std::vector<std::string> names;
        // Starting from zero and null makes a dictionary without a "results" entry come out as an
        // empty list.
        long count = 0;
        atom *rows = nullptr;
        dictionary_getatoms(out, gensym("results"), &count, &rows);
        for (long i = 0; i < count; ++i) {
            const char *name = nullptr;
            dictionary_getstring(static_cast<_dictionary *>(atom_getobj(rows + i)), gensym("_name"), &name);
            // A row without a name, as when "_name" was not selected, still takes its place in the
            // list; a string can't be made from a null pointer.
            names.emplace_back(name ? name : "(none)");
        }
        return names;
    }
};

TEST_F(DatabaseQueries, DuringAFirstBuildThePlainQueriesAskTheFallbackAndTheNofbOnesTheNewDatabase)
{
    // Two names for the fallback now, three for the own database later: "zl" is the one that tells
    // which of the two has answered.
    write_configuration(interfaces(), R"({ "internals": ["pack", "unpack"] })");
    prepare();
    ASSERT_TRUE(vorldb_build_file(native("app/resources/support/q38.vorldb").c_str()));
    // The own database is built from a configuration the fallback does not know.
    write_configuration(interfaces(), R"({ "internals": ["pack", "unpack", "zl"] })");
    start();
    // The state is 0 while the database is being built, 1 once it is ready and -1 when there is
    // none.
    EXPECT_EQ(vorldb_getstate(), 0);
    t_db_result *result = nullptr;
    EXPECT_EQ(vorldb_query(&result, "SELECT count(*) FROM _things WHERE _name = '%s'", "zl"), 0);
    EXPECT_EQ(count_of(result), 0) << "the fallback answers";
    EXPECT_EQ(vorldb_query_nofb(&result, "SELECT count(*) FROM _things WHERE _name = '%s'", "zl"), 0);
    EXPECT_EQ(count_of(result), 1) << "the database being built";
    EXPECT_EQ(vorldb_query_direct_nofb(&result, "SELECT count(*) FROM _things WHERE _name = 'pack'"), 0);
    EXPECT_EQ(count_of(result), 1);
    {
        LogCapture log;
        // The name alone is longer than a formatted statement may be. The call must then fail as a
        // whole, with a null result and a line in the log, and not run a statement that was cut
        // off.
        const std::string long_name(5000, 'x');
        EXPECT_EQ(vorldb_query(&result, "SELECT '%s'", long_name.c_str()), -1);
        EXPECT_EQ(result, nullptr);
        EXPECT_TRUE(log.contains("DB: Query Overrun!"));
    }
    ASSERT_TRUE(finish_update());
    EXPECT_EQ(vorldb_getstate(), 1);
    EXPECT_EQ(vorldb_query(&result, "SELECT count(*) FROM _things WHERE _name = 'zl'"), 0);
    EXPECT_EQ(count_of(result), 1) << "once ready, the own database answers";
    // An insert has no rows to give back, so null is passed in place of a result.
    EXPECT_EQ(vorldb_query_insert_nofb(nullptr, "INSERT INTO _things (_name, _kind, _status) VALUES ('%s', 'object', '')",
                                       "added"),
              0);
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'added'"), "1");
    // Transactions nest on the own database: the outermost end commits.
    vorldb_transaction_start();
    // The depth is now two. The first end brings it to one and must not commit; only the second,
    // back at zero, does.
    vorldb_transaction_start();
    vorldb_query_insert_nofb(nullptr, "INSERT INTO _things (_name) VALUES ('inside')");
    vorldb_transaction_end();
    // The answer comes from the shell's separate connection, so 0 here means that the row is not
    // yet committed, not that the insert failed.
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'inside'"), "0");
    vorldb_transaction_end();
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'inside'"), "1");
}

TEST_F(DatabaseQueries, OutsideTheEditorThereIsNoDatabaseToAsk)
{
    // The target is changed without start() having been called, so the calls below must cope with
    // having no database at all.
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    t_db_result *result = nullptr;
    EXPECT_EQ(vorldb_query(&result, "SELECT 1"), -1);
    EXPECT_EQ(vorldb_query_nofb(&result, "SELECT 1"), -1);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(vorldb_getstate(), -1);
    _dictionary *out = dictionary_new();
    _dictionary *query = dictionary_sprintf("@_name x");
    // Unlike the plain queries, which give -1, a search without a database succeeds and simply
    // finds nothing.
    EXPECT_EQ(vorldb_search(out, query), 0);
    EXPECT_TRUE(names_of(out).empty());
    object_free(query);
    object_free(out);
}

TEST_F(DatabaseQueries, ARunOfChangesIsToldOnceAsUpdateAndOnceAsDbupdated)
{
    // The listener has to exist before a client can attach to it.
    vorldb_listener_init();
    ASSERT_NE(vorldb_getlistener(), nullptr);
    Hearer *client = new_hearer();
    Hearer *vorl = new_hearer();
    ASSERT_EQ(object_attach_byptr_register(&client->ob, vorldb_getlistener(), _common_symbols->s_nobox), 0);
    Hearer *files_view = new_hearer();
    // These two are not attached to anything: they are reached through the thing of a symbol.
    // Whoever sets such a pointer must clear it again before the object is freed.
    gensym("vorl")->thing = vorl;
    gensym("##quorvel_file##")->thing = files_view;
    write_configuration(interfaces(), R"({ "internals": ["pack"] })");
    start();
    ASSERT_TRUE(finish_update());
    EXPECT_EQ(vorldb_getstate(), 1);
    // "dbupdated" is delivered when the main thread serves its scheduler, so its count is read
    // only after this call.
    sched_dequeue();
    EXPECT_EQ(client->updates.load(), 1) << "the end of the update";
    EXPECT_EQ(vorl->dbupdated.load(), 1);

    // A worker's run: notices off, three changes, notices on, one notice, on its own thread.
    std::thread worker([] {
        // With notices off, the three inserts pass in silence. The single notice after they are
        // turned on again takes the client's count from 1 to 2, not to 5.
        vorldb_enablenotifications(0);
        for (const char *name : {"one", "two", "three"})
            vorldb_query_insert_nofb(nullptr, "INSERT INTO _things (_name, _kind, _status) VALUES ('%s', 'object', '')",
                                     name);
        vorldb_enablenotifications(1);
        vorldb_notify(nullptr);
    });
    worker.join();
    EXPECT_EQ(client->updates.load(), 2) << "told on the worker's thread";
    EXPECT_EQ(files_view->sent.load(), 2) << "the web views' objects too";
    EXPECT_EQ(vorl->dbupdated.load(), 1) << "not before the main thread runs";
    sched_dequeue();
    EXPECT_EQ(vorl->dbupdated.load(), 2);
    EXPECT_EQ(vorldb_getprogress(), -1);
    // The progress is handed over by pointer. A null pointer, as in the worker's notice, leaves
    // the progress at -1, and 50 is then read back as it was given.
    long half = 50;
    vorldb_notify(&half);
    EXPECT_EQ(vorldb_getprogress(), 50);
    EXPECT_EQ(client->updates.load(), 3);
    // With notifications counted down, the main thread tells the global object nothing.
    vorldb_enablenotifications(0);
    // The notice with the progress has already reached the client, but "dbupdated" for it would
    // come now, and the count must stay at 2.
    sched_dequeue();
    EXPECT_EQ(vorl->dbupdated.load(), 2);
    // Every call that turns notices off needs its counterpart, or the tests that follow in this
    // process would hear nothing.
    vorldb_enablenotifications(1);
    gensym("vorl")->thing = nullptr;
    gensym("##quorvel_file##")->thing = nullptr;
    // Taken apart from the outside in: first the symbols let go of their objects, then the client
    // leaves the listener, then the listener ends, and only then are the objects freed.
    object_detach_byptr(&client->ob, vorldb_getlistener());
    vorldb_listener_shutdown();
    for (Hearer *x : {client, vorl, files_view})
        object_free(&x->ob);
}

TEST_F(DatabaseQueries, TheActiveWindowsViewIsToldToUpdateItsCommandsOnceItShowsAPatcher)
{
    vorldb_listener_init();
    write_configuration(interfaces(), R"({ "internals": ["pack"] })");
    start();
    ASSERT_TRUE(finish_update());
    Window *vorl = new_window();
    Window *window = new_window();
    Window *view = new_window();
    gensym("vorl")->thing = vorl;
    // Uses up what the build itself left waiting, while the global object has no active window
    // yet, so that nothing of it is counted in the first case.
    sched_dequeue();
    // The two conditions are tried one at a time and then together: an inactive window and a view
    // without a patcher are both passed over, and only an active window showing a patcher is told,
    // once.
    struct Case {
        bool active;
        bool shows_patcher;
        long told;
    } cases[] = {{false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Case &c : cases) {
        vorl->activewindow = &window->ob;
        window->active = c.active;
        window->assoc = &view->ob;
        // Only whether the pointer is null matters here, so the view itself serves as its own
        // patcher.
        view->patcher = c.shows_patcher ? &view->ob : nullptr;
        view->commandupdates = 0;
        vorldb_notify(nullptr);
        sched_dequeue();
        EXPECT_EQ(view->commandupdates, c.told) << c.active << c.shows_patcher;
    }
    gensym("vorl")->thing = nullptr;
    vorldb_listener_shutdown();
    for (Window *x : {vorl, window, view})
        object_free(&x->ob);
}

TEST_F(DatabaseQueries, TagSetsKeepTheFirstSpellingOfEachTagInOrder)
{
    // Two tags are the same when they differ only in case or in surrounding quotes, yet the text
    // keeps the first one as it was written: "Drums" in quotes followed by drums leaves the quoted
    // form. Empty and null tags are dropped, and no tags give an empty text.
    struct Case {
        std::vector<const char *> tags;
        const char *text;
    } cases[] = {
        {{"Synth", "synth"}, "Synth"},
        {{"\"Drums\"", "drums"}, "\"Drums\""},
        {{"a", "b", "c"}, "a,b,c"},
        {{"", nullptr, "x"}, "x"},
        {{}, ""},
    };
    vorldb_tags_initclass();
    for (const Case &c : cases) {
        t_vorldb_tags *tags = vorldb_tags_new();
        for (const char *tag : c.tags)
            vorldb_tags_append(tags, tag);
        // The text is compared before the tags are freed, because it may belong to them.
        EXPECT_STREQ(vorldb_tags_tostring(tags), c.text);
        vorldb_tags_free(tags);
    }
}

TEST_F(DatabaseQueries, TagsAndTypedNamesReachTheRowsAsTheShellReadsThem)
{
    built(R"(["poly~", "pack"])");
    // A tag with both kinds of quotes has to reach the row unchanged, through the SQL statement
    // and through the tag text.
    vorldb_tag("poly~", "object", gensym("it's \"mine\""));
    vorldb_tag("poly~", "object", gensym("Voices"));
    vorldb_tag("poly~", "object", gensym("voices"));
    const std::string tags = ask("SELECT _tags FROM _things WHERE _name = 'poly~' AND _kind = 'object'");
    EXPECT_NE(tags.find("it's \"mine\""), std::string::npos) << tags;
    EXPECT_NE(tags.find("Voices"), std::string::npos) << tags;
    EXPECT_EQ(tags.find("voices"), std::string::npos) << tags;
    // Tagging only changes rows that exist; a name without a row gets none.
    vorldb_tag("nothing such", "object", gensym("x"));
    EXPECT_EQ(ask("SELECT count(*) FROM _things WHERE _name = 'nothing such'"), "0");

    // The blanks, tab and line break around a typed name are stripped, so all three count for the
    // one row and bring it to 3.
    for (const char *typed : {" poly~ ", "\tpoly~\n", "poly~"})
        vorldb_object_typed(nullptr, gensym(typed));
    EXPECT_EQ(ask("SELECT _used FROM _things WHERE _name = 'poly~' AND _kind = 'object'"), "3");
    EXPECT_EQ(ask("SELECT coalesce(_used, 0) FROM _things WHERE _name = 'pack' AND _kind = 'object'"), "0");
}

TEST_F(DatabaseQueries, SearchStatementsBindEveryPatternAndRefuseWhatIsNoColumn)
{
    // p_x and pyx differ only where an underscore in a LIKE pattern matches any character, which
    // lets the tests below tell an escaped pattern from a plain one.
    built(R"(["pack", "pak", "unpack", "p_x", "pyx", "say \"hi\""])");
    object *db = vorldb_getdb_start_internal(0);
    ASSERT_NE(db, nullptr);
    // Builds the statement without running it and returns its SQL with the bound values written
    // in, or "refused". The queries are freed before the statement is read, so it may not hold on
    // to anything that belongs to them.
    const auto expanded = [db](const std::vector<const char *> &texts) {
        std::vector<_dictionary *> queries;
        for (const char *text : texts)
            queries.push_back(dictionary_sprintf("%s", text));
        SearchStatement statement;
        const long rc = vorldb_search_statement(static_cast<long>(queries.size()), queries.data(), statement);
        for (_dictionary *q : queries)
            object_free(q);
        if (rc != 0)
            return std::string("refused");
        std::vector<db_value> values(statement.values.begin(), statement.values.end());
        return sqlite_expanded_sql(db, statement.sql.c_str(), values.data(), static_cast<long>(values.size()));
    };
    // Patterns and columns within one query are joined by AND, and the queries by OR; in the
    // second case the first query brings the selected columns and DISTINCT for the whole
    // statement. A query without a pattern, an unknown column and a selection that is not a plain
    // column are refused, and one bad query refuses the whole search.
    struct Case {
        std::vector<const char *> queries;
        const char *sql;
    } cases[] = {
        {{"@_name p% %k @_kind object"},
         "SELECT  * FROM _things WHERE  ( _name LIKE 'p%' ESCAPE '\\' AND _name LIKE '%k' ESCAPE '\\' AND _kind LIKE "
         "'object' ESCAPE '\\' ) "},
        {{"@_name p% @select _name _kind @distinct 1", "@_tags %x%"},
         "SELECT DISTINCT _name, _kind FROM _things WHERE  ( _name LIKE 'p%' ESCAPE '\\' )  OR ( _tags LIKE '%x%' "
         "ESCAPE '\\' ) "},
        {{"@_name it's"}, "SELECT  * FROM _things WHERE  ( _name LIKE 'it''s' ESCAPE '\\' ) "},
        {{""}, "refused"},
        {{"@select _name"}, "refused"},
        {{"@_nope x"}, "refused"},
        {{"@_name x", ""}, "refused"},
        {{"@_name x @select _name,(SELECT 1)"}, "refused"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(expanded(c.queries), c.sql) << c.queries.front();
    // Gives back the database taken with vorldb_getdb_start_internal before the searches below
    // take it themselves.
    vorldb_getdb_stop(0);

    // A refused search runs nothing and leaves the results alone.
    _dictionary *out = dictionary_new();
    EXPECT_EQ(search({""}, out), -1);
    EXPECT_FALSE(dictionary_hasentry(out, gensym("results")));
    _dictionary *none = nullptr;
    // No queries at all, or no array to read them from, is refused as well.
    EXPECT_EQ(vorldb_search_or(out, 0, &none), -1);
    EXPECT_EQ(vorldb_search_or(out, 1, nullptr), -1);

    // Patterns are LIKE patterns; an escaped text matches only itself.
    EXPECT_EQ(search({"@_name p% @_kind object @select _name @distinct 1"}, out), 0);
    std::vector<std::string> found = names_of(out);
    // The statements have no ORDER BY, so the order of the rows is not promised and the names are
    // sorted before they are compared.
    std::sort(found.begin(), found.end());
    // "unpack" contains a p but doesn't begin with one, so p% leaves it out.
    EXPECT_EQ(found, (std::vector<std::string>{"p_x", "pack", "pak", "pyx"}));
    // The completion's first question: live objects by name, answered once each.
    object_free(out);
    // A new dictionary is needed because a search adds to the results already there.
    out = dictionary_new();
    EXPECT_EQ(search({"@_name pa% @_kind object @_status \"\"    @select _name _kind    @distinct 1",
                      "@_name pa% @_kind patcher @_status \"\" @_tags %abstraction% "},
                     out),
              0);
    found = names_of(out);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"pack", "pak"}));
    object_free(out);
    out = dictionary_new();
    _dictionary *exact = dictionary_new();
    atom pattern;
    // With its underscore escaped, the pattern finds p_x alone; unescaped it would find pyx too.
    atom_setsym(&pattern, gensym(vorldb_like_escape("p_x").c_str()));
    dictionary_appendatoms(exact, gensym("_name"), 1, &pattern);
    EXPECT_EQ(vorldb_search(out, exact), 0);
    EXPECT_EQ(names_of(out), std::vector<std::string>{"p_x"});
    object_free(exact);
    // The quotes around the value keep it together as one pattern despite its blank, and the
    // escaped quotes inside become part of the name.
    EXPECT_EQ(vorldb_search_sprintf(out, "@_name %s", "\"say \\\"hi\\\"\""), 0);
    EXPECT_EQ(names_of(out), (std::vector<std::string>{"p_x", "say \"hi\""})) << "results are appended";
    object_free(out);
}

TEST_F(DatabaseQueries, AFolderListingAsksForTheTypesOfItsFlagsInNameOrder)
{
    built("[]");
    make_folder("listed");
    // Rows store their folder in the database's own form of the path, so the rows inserted here
    // must use that form or the listing would not find them.
    const std::string folder = vorldb_database_form(folder_id("listed"));
    // The rows are given out of name order to show that the listing sorts them, and the orphan
    // must not appear in any listing.
    struct Row {
        const char *filename;
        const char *type;
        const char *status;
    } rows[] = {{"b.vorlpat", "JSON", ""}, {"a.txt", "TEXT", ""}, {"ext.so", "iLaX", ""},
                {"c.png", "PNGf", ""},     {"gone.txt", "TEXT", "orphan"}};
    for (const Row &row : rows)
        ASSERT_EQ(vorldb_query_insert_nofb(nullptr,
                                           "INSERT INTO _things (_filename, _type, _status, _path, _kind) VALUES "
                                           "('%s', '%s', '%s', '%s', 'file')",
                                           row.filename, row.type, row.status, folder.c_str()),
                  0);
    const auto names = [this](long types) {
        std::vector<vorldb_listed_file> files;
        EXPECT_EQ(vorldb_enumerate_path(folder_id("listed"), nullptr, types, files), 0);
        std::vector<std::string> out;
        for (const vorldb_listed_file &file : files)
            out.push_back(file.name);
        return out;
    };
    // Zero asks for every type. The flags add up: 1 covers the JSON and TEXT rows, 2 the iLaX one,
    // and the picture comes only with zero.
    EXPECT_EQ(names(0), (std::vector<std::string>{"a.txt", "b.vorlpat", "c.png", "ext.so"}));
    EXPECT_EQ(names(1), (std::vector<std::string>{"a.txt", "b.vorlpat"})) << "documents";
    EXPECT_EQ(names(1 | 2), (std::vector<std::string>{"a.txt", "b.vorlpat", "ext.so"})) << "documents and externals";
    std::vector<vorldb_listed_file> files;
    ASSERT_EQ(vorldb_enumerate_path(folder_id("listed"), nullptr, 2, files), 0);
    ASSERT_EQ(files.size(), 1u);
    // A type is four characters packed into 32 bits with the first in the highest byte, here
    // 0x694C6158.
    EXPECT_EQ(files[0].type, static_cast<uint32_t>('i' << 24 | 'L' << 16 | 'a' << 8 | 'X'));
    // A condition narrows the rows when no types are asked for.
    const t_vorldb_condition text_files = [](long, short) -> object * {
        // The condition is a piece of SQL, returned as a new string object.
        return reinterpret_cast<object *>(string_new("_type = 'TEXT'"));
    };
    ASSERT_EQ(vorldb_enumerate_path(folder_id("listed"), text_files, 0, files), 0);
    // The vector held ext.so from the call before, so a size of 1 shows that a listing replaces
    // its contents. The orphan is of type TEXT too and is still left out.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "a.txt");
    // Through the database's table, as the menus ask it.
    ASSERT_EQ(vorldb_interface().enumerate_path(folder_id("listed"), 1, files), 0);
    EXPECT_EQ(files.size(), 2u);
}

}  // namespace
}  // namespace vorl::test
