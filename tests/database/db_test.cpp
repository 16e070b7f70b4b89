// The db_ functions over our SQL class, on real SQLite files that the sqlite3 shell reads back:
// statements formatted into the fixed buffer, the table helpers, reading results as numbers and dates,
// read-only and in-memory databases, views that follow the data, transactions of one thread that
// another thread's reads never wait for, and values bound to their statements.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "database/db/db_ops.h"
#include "kernel/base/method_cast.h"
#include "database/support/database_fixture.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/database.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Each test gets an empty SQLite file of its own, open through db_. The path stays in file_, so
// that shell_answer can read the same file from outside the connection and show what really
// reached the disk.
class DbTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        // The base is set up before a path is asked for and torn down after db_ is closed, so the
        // two lifetimes nest. If the open below fails, the test body does not run.
        DatabaseTest::SetUp();
        file_ = native("plain.db");
        ASSERT_EQ(db_open(gensym("plain"), file_.c_str(), &db_), 0);
    }
    void TearDown() override
    {
        db_close(&db_);
        DatabaseTest::TearDown();
    }
    // The first field of the first record of a statement.
    std::string first(const char *sql)
    {
        t_db_result *result = nullptr;
        std::string text = "<failed>";
        if (db_query_direct(db_, &result, sql) == 0) {
            const char *field = db_result_string(result, 0, 0);
            text = field ? field : "<null>";
        }
        if (result)
            object_free(result);
        return text;
    }

    std::string file_;
    t_database *db_ = nullptr;
};

TEST_F(DbTest, ANullDatabaseRunsNothing)
{
    // A made-up address that is only compared, never followed. If a call wrote to the result, even
    // a null, the comparison after it would fail.
    auto *untouched = reinterpret_cast<t_db_result *>(0x1234);
    t_db_result *result = untouched;
    // The two forms differ here: the formatting one answers 0 for a null database, the direct one
    // -1. A 0 from db_query is thus no proof that a result was stored.
    EXPECT_EQ(db_query(nullptr, &result, "SELECT %d", 1), 0);
    EXPECT_EQ(result, untouched);
    EXPECT_EQ(db_query_direct(nullptr, &result, "SELECT 1"), -1);
    EXPECT_EQ(result, untouched);
    EXPECT_EQ(db_result_nextrecord(nullptr), nullptr);
    EXPECT_EQ(db_result_numrecords(nullptr), 0);
    EXPECT_EQ(db_result_numfields(nullptr), 0);
}

// The statement is formatted into 4,096 bytes: 4,095 characters and the zero fit, one more does not.
TEST_F(DbTest, AStatementOf4096CharactersOrMoreIsNotRun)
{
    // The length is that of the whole statement, not of the text put into it. An overrun must show
    // in three ways: the answer -1, the log line and no result.
    struct Case {
        size_t length;
        long answer;
        bool overrun;
    } cases[] = {{4095, 0, false}, {4096, -1, true}, {5000, -1, true}};
    for (const Case &c : cases) {
        // The capture is made anew for each case, so one case's overrun message is not found by
        // the next.
        LogCapture log;
        // SELECT '' is 9 characters long, so the length 4095 takes 4086 x's and 4096 takes 4087.
        const std::string filler(c.length - std::string("SELECT ''").size(), 'x');
        t_db_result *result = nullptr;
        EXPECT_EQ(db_query(db_, &result, "SELECT '%s'", filler.c_str()), c.answer) << c.length;
        EXPECT_EQ(log.contains("DB: Query Overrun!"), c.overrun) << c.length;
        EXPECT_EQ(result != nullptr, !c.overrun) << c.length;
        if (result) {
            EXPECT_EQ(std::string(db_result_string(result, 0, 0)), filler);
            object_free(result);
        }
    }
}

TEST_F(DbTest, ATablesKeyColumnIsNamedAfterItWithOneTrailingSDropped)
{
    // One s at most is dropped before _id is added: items gives item_id, process keeps its first s
    // as proces_id, ss becomes s_id, and data has none to lose.
    struct Case {
        const char *table;
        const char *key;
    } cases[] = {{"items", "item_id"}, {"data", "data_id"}, {"process", "proces_id"}, {"ss", "s_id"}};
    for (const Case &c : cases) {
        // Creating a table that is already there answers 0 as well, so callers may ask for their
        // tables each time they start.
        EXPECT_EQ(db_query_table_new(db_, c.table), 0) << c.table;
        EXPECT_EQ(db_query_table_new(db_, c.table), 0) << c.table << " again";
    }
    // The query lists every column of the table, so an answer equal to the key's name also shows
    // that the second creation added nothing.
    for (const Case &c : cases)
        EXPECT_EQ(shell_answer(file_, std::string("SELECT name FROM pragma_table_info('") + c.table + "')"), c.key);
}

TEST_F(DbTest, AColumnAddedTwiceFailsTheSecondTimeWithoutAReport)
{
    ASSERT_EQ(db_query_table_new(db_, "items"), 0);
    EXPECT_EQ(db_query_table_addcolumn(db_, "items", "count", "INTEGER", "DEFAULT 7"), 0);
    EXPECT_EQ(db_query_table_addcolumn(db_, "items", "label", "TEXT", nullptr), 0);
    // What was posted so far is dropped, so the counts of posted texts below start at zero.
    core_double().clear();
    // The same column, added a moment ago, is now refused. The error code is the only sign of it,
    // so a caller who cares has to look at the answer.
    EXPECT_NE(db_query_table_addcolumn(db_, "items", "label", "TEXT", nullptr), 0);
    EXPECT_TRUE(posted_texts().empty());
    EXPECT_EQ(object_attr_getlong(db_, gensym("log")), 1) << "the log attribute comes back";
    // The row gives only the label, so its count must come from the constraint text passed with
    // the column: the shell answers 7, then a.
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO items (label) VALUES ('a')"), 0);
    EXPECT_EQ(shell_answer(file_, "SELECT count, label FROM items"), "7|a");
    // A statement that fails otherwise is reported on the console, unless the database is quiet.
    EXPECT_NE(db_query(db_, nullptr, "SELECT * FROM missing"), 0);
    EXPECT_EQ(posted_texts().size(), 1u);
    // The posted texts are not cleared in between, so a count still at 1 means that the second
    // failure added none.
    object_attr_setchar(db_, gensym("quiet"), 1);
    EXPECT_NE(db_query(db_, nullptr, "SELECT * FROM missing"), 0);
    EXPECT_EQ(posted_texts().size(), 1u);
}

TEST_F(DbTest, FieldsReadAsNumbersAndDates)
{
    t_db_result *result = nullptr;
    // One record with the fields a to f, read below by their indexes 0 to 5.
    ASSERT_EQ(db_query(db_, &result,
                       "SELECT '12abc' AS a, NULL AS b, '0.1' AS c, 'x1' AS d, '2024-03-05 06:07:08' AS e, "
                       "'2024-03-05' AS f"),
              0);
    EXPECT_EQ(db_result_numrecords(result), 1);
    ASSERT_EQ(db_result_numfields(result), 6);
    EXPECT_STREQ(db_result_fieldname(result, 2), "c");
    // Digits at the start count and the rest is ignored, so 12abc reads as 12 and x1 as 0. A NULL
    // reads as 0 too; only db_result_string, which answers a null pointer for it, tells the two
    // apart.
    EXPECT_EQ(db_result_long(result, 0, 0), 12);
    EXPECT_EQ(db_result_long(result, 0, 1), 0);
    EXPECT_EQ(db_result_string(result, 0, 1), nullptr);
    // The comparison is exact and needs the f: the float nearest to 0.1 is not equal to the double
    // 0.1.
    EXPECT_EQ(db_result_float(result, 0, 2), 0.1f);
    EXPECT_EQ(db_result_long(result, 0, 3), 0);
    EXPECT_EQ(db_result_datetimeinseconds(result, 0, 1), 0u);
    // A date such as 2024-03-05 06:07:08 takes 19 characters, and the twentieth byte holds the
    // closing zero.
    char text[20];
    db_util_datetostring(db_result_datetimeinseconds(result, 0, 4), text);
    EXPECT_STREQ(text, "2024-03-05 06:07:08");
    db_util_datetostring(db_result_datetimeinseconds(result, 0, 5), text);
    EXPECT_STREQ(text, "2024-03-05 00:00:00") << "a date without its time is midnight";
    // Stepping has a position of its own, which the indexed reads above have not moved. The one
    // record comes first, then null, and after a reset the same pointer again.
    char **record = db_result_nextrecord(result);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record[0], "12abc");
    EXPECT_EQ(db_result_nextrecord(result), nullptr);
    db_result_reset(result);
    EXPECT_EQ(db_result_nextrecord(result), record);
    // Clearing drops the records but not the object, which still has to be freed.
    db_result_clear(result);
    EXPECT_EQ(db_result_numrecords(result), 0);
    object_free(result);
}

TEST_F(DbTest, ADateTextAndItsSecondsRoundTrip)
{
    // Each date sits at an edge: the last second of a year, a leap day, the first second that a
    // signed 32-bit count from 1970 cannot hold, and a day in 2100, which has no 29 February.
    for (const char *date : {"1904-01-02 00:00:00", "1999-12-31 23:59:59", "2024-02-29 12:30:01",
                             "2038-01-19 03:14:08", "2100-06-15 00:00:01"}) {
        unsigned long seconds = 0;
        db_util_stringtodate(date, &seconds);
        char text[20];
        db_util_datetostring(seconds, text);
        EXPECT_STREQ(text, date);
        // Converting the text back compares the numbers too, so the pair is checked in both
        // directions.
        unsigned long again = 0;
        db_util_stringtodate(text, &again);
        EXPECT_EQ(again, seconds) << date;
    }
}

TEST_F(DbTest, TheShellReadsTheFileWhichIsTheOwnersAlone)
{
    ASSERT_EQ(db_query(db_, nullptr, "CREATE TABLE t (a TEXT)"), 0);
    // Two quotes inside an SQL literal stand for one, so the stored text is it's.
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO t VALUES ('it''s')"), 0);
    EXPECT_EQ(shell_answer(file_, "SELECT a FROM t"), "it's");
    struct stat info {};
    ASSERT_EQ(stat(file_.c_str(), &info), 0);
    // The mask drops the bits for the file's type. What is left, 0600, lets the owner read and
    // write and gives group and others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DbTest, AReadOnlyDatabaseRefusesWritesAndAMissingOneIsNotOpened)
{
    // The table is made through the writable connection first. Without it the reader's INSERT
    // would fail for want of a table and prove nothing about read-only access.
    ASSERT_EQ(db_query(db_, nullptr, "CREATE TABLE t (a)"), 0);
    t_database *reader = nullptr;
    ASSERT_EQ(db_open_ext(gensym("reader"), file_.c_str(), &reader, DB_OPEN_FLAGS_READONLY), 0);
    EXPECT_EQ(object_attr_getlong(reader, gensym("readonly")), 1);
    // The refusal below is expected, so its report is turned off beforehand.
    object_attr_setlong(reader, gensym("log"), 0);
    EXPECT_NE(db_query(reader, nullptr, "INSERT INTO t VALUES (1)"), 0);
    // Closing sets the handle to null. The two failing opens that follow reuse it and must leave
    // it null.
    db_close(&reader);
    EXPECT_EQ(reader, nullptr);
    const std::string missing = native("missing.db");
    EXPECT_EQ(db_open_ext(gensym("missing"), missing.c_str(), &reader, DB_OPEN_FLAGS_READONLY), -1);
    EXPECT_EQ(reader, nullptr);
    EXPECT_FALSE(std::filesystem::exists(missing));
    // The folders on this path do not exist, and opening a database does not create them.
    EXPECT_EQ(db_open(gensym("nowhere"), native("no/such/folder/x.db").c_str(), &reader), -1);
    EXPECT_EQ(reader, nullptr);
}

// Without a path the database is one of its own in memory, which its connections on other threads share.
TEST_F(DbTest, ADatabaseWithoutAPathLivesInMemoryForAllItsThreads)
{
    t_database *memory = nullptr;
    ASSERT_EQ(db_open(gensym("memory"), nullptr, &memory), 0);
    EXPECT_STREQ(object_attr_getsym(memory, gensym("filename"))->name, "");
    ASSERT_EQ(db_query(memory, nullptr, "CREATE TABLE t (a)"), 0);
    // The insert runs on another thread and is joined before the read, so the 42 can only be seen
    // if both threads reach the same memory.
    std::thread([memory] { db_query(memory, nullptr, "INSERT INTO t VALUES (42)"); }).join();
    t_db_result *result = nullptr;
    ASSERT_EQ(db_query(memory, &result, "SELECT a FROM t"), 0);
    EXPECT_EQ(db_result_long(result, 0, 0), 42);
    object_free(result);
    t_database *other = nullptr;
    // The name is the same as the first one's, which shows that the name does not decide which
    // memory is shared: table t is unknown here.
    ASSERT_EQ(db_open(gensym("memory"), nullptr, &other), 0);
    EXPECT_NE(db_query(other, nullptr, "SELECT a FROM t"), 0) << "each object has a database of its own";
    db_close(&other);
    db_close(&memory);
}

// The clients attached to a view.
struct ViewClient {
    object ob;
    std::atomic<int> *updates;
};

// The class is made and registered on the first call, and later calls answer the same one. It has
// no constructor, so whoever allocates a client fills in its counter.
vorlclass *view_client_class()
{
    static vorlclass *c = [] {
        vorlclass *made = class_new("dbtest_viewclient", nullptr, nullptr, sizeof(ViewClient), nullptr, 0);
        // The plus turns the lambda into a plain function pointer. Notifications other than
        // dbview_update are let pass uncounted.
        class_addmethod(made, vorl::as_method(+[](ViewClient *x, symbol *, symbol *message, void *, void *) {
                            if (message == gensym("dbview_update"))
                                ++*x->updates;
                        }),
                        "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

TEST_F(DbTest, AViewsResultFollowsTheDataAndItsClientsHearOfChanges)
{
    ASSERT_EQ(db_query(db_, nullptr, "CREATE TABLE t (a)"), 0);
    t_db_view *view = nullptr;
    ASSERT_EQ(db_view_create(db_, "SELECT count(*) FROM t", &view), 0);
    std::atomic<int> updates{0};
    auto *client = static_cast<ViewClient *>(object_alloc(view_client_class()));
    // The counter is set before the client is attached, because the first notification already
    // follows this pointer.
    client->updates = &updates;
    ASSERT_EQ(object_attach_byptr_register(&client->ob, view, _common_symbols->s_nobox), 0);
    t_db_result *result = nullptr;
    // Results got from a view are not freed here, unlike those of db_query; each call just writes
    // over the pointer.
    ASSERT_EQ(db_view_getresult(view, &result), 0);
    EXPECT_STREQ(db_result_string(result, 0, 0), "0");
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO t VALUES (1)"), 0);
    EXPECT_EQ(updates.load(), 1);
    ASSERT_EQ(db_view_getresult(view, &result), 0);
    EXPECT_STREQ(db_result_string(result, 0, 0), "1");
    ASSERT_EQ(db_query(db_, nullptr, "SELECT * FROM t"), 0);
    EXPECT_EQ(updates.load(), 1) << "reading changes nothing";
    // With announcements off, the view still has to answer the new count, so its freshness cannot
    // rest on the notifications its clients get.
    object_attr_setlong(db_, gensym("changenotification"), 0);
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO t VALUES (2)"), 0);
    EXPECT_EQ(updates.load(), 1) << "changes are not announced";
    ASSERT_EQ(db_view_getresult(view, &result), 0);
    EXPECT_STREQ(db_result_string(result, 0, 0), "2") << "but the result follows them";
    ASSERT_EQ(db_view_setquery(view, "SELECT max(a) FROM t"), 0);
    ASSERT_EQ(db_view_getresult(view, &result), 0);
    EXPECT_STREQ(db_result_string(result, 0, 0), "2");
    EXPECT_EQ(db_view_setquery(nullptr, "x"), -1);
    EXPECT_EQ(db_view_getresult(view, nullptr), -1);
    // The client is detached while both it and the view still exist, and only then freed.
    object_detach_byptr(&client->ob, view);
    object_free(client);
    // A second handle to the same view. The call without a database clears this one, which leaves
    // the first for the real removal.
    t_db_view *kept = view;
    EXPECT_EQ(db_view_remove(nullptr, &kept), 0);
    EXPECT_EQ(kept, nullptr) << "the handle is cleared, the view stays";
    EXPECT_EQ(db_view_remove(db_, &view), 0);
    EXPECT_EQ(view, nullptr);
    // An empty query is accepted: the view hands out a result with no records.
    t_db_view *empty = nullptr;
    ASSERT_EQ(db_view_create(db_, "", &empty), 0);
    ASSERT_EQ(db_view_getresult(empty, &result), 0);
    EXPECT_EQ(db_result_numrecords(result), 0);
    db_view_remove(db_, &empty);
}

// Each thread has a connection of its own: one thread's open transaction keeps another thread's
// reads from nothing, and they see what it holds once it commits.
TEST_F(DbTest, AnotherThreadReadsWhileATransactionIsOpenAndSeesItOnceCommitted)
{
    ASSERT_EQ(db_query(db_, nullptr, "CREATE TABLE t (a)"), 0);
    // Counts the rows from a new thread, hence over another connection. The -1 stays if the query
    // fails, so a failure is not taken for an empty table. The join comes before the return
    // because the thread writes to a local variable.
    const auto count_elsewhere = [this] {
        long count = -1;
        std::thread([this, &count] {
            t_db_result *result = nullptr;
            if (db_query(db_, &result, "SELECT count(*) FROM t") == 0)
                count = db_result_long(result, 0, 0);
            if (result)
                object_free(result);
        }).join();
        return count;
    };
    // Transactions nest: two starts and one end leave one open, so both rows stay hidden. The
    // flush commits them yet keeps the transaction open, which is why row 3 appears only after the
    // last end.
    ASSERT_EQ(db_transaction_start(db_), 0);
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO t VALUES (1)"), 0);
    ASSERT_EQ(db_transaction_start(db_), 0);
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO t VALUES (2)"), 0);
    ASSERT_EQ(db_transaction_end(db_), 0);
    EXPECT_EQ(count_elsewhere(), 0) << "the inner end commits nothing";
    ASSERT_EQ(db_transaction_flush(db_), 0);
    EXPECT_EQ(count_elsewhere(), 2) << "flushing commits what the transaction holds";
    ASSERT_EQ(db_query(db_, nullptr, "INSERT INTO t VALUES (3)"), 0);
    EXPECT_EQ(count_elsewhere(), 2);
    ASSERT_EQ(db_transaction_end(db_), 0);
    EXPECT_EQ(count_elsewhere(), 3);
    // In write-ahead logging, readers go on from the last commit while a writer is at work, which
    // the counts above depend on.
    EXPECT_EQ(shell_answer(file_, "PRAGMA journal_mode"), "wal");
    // SQLite keeps the last insert id per connection, so it is asked for on the thread that did
    // the inserts. The third row of a fresh table has the id 3.
    long id = 0;
    EXPECT_EQ(db_query_getlastinsertid(db_, &id), 0);
    EXPECT_EQ(id, 3);
}

// Values bound to a statement reach the file as they are, whatever quotes or wildcards they hold.
TEST_F(DbTest, BoundValuesReachTheFileAsTheyAre)
{
    ASSERT_EQ(db_query(db_, nullptr, "CREATE TABLE t (a TEXT, b INTEGER)"), 0);
    // Formatted into a statement, these would do harm: a quote ends the literal, a percent sign
    // starts a conversion, and the last text would end the statement and begin another.
    const char *texts[] = {"it's", "say \"hi\"", "100%_done", "'); DROP TABLE t; --"};
    for (const char *text : texts)
        ASSERT_EQ(vorl::database::db_query_bound(db_, nullptr, "INSERT INTO t VALUES (?1, ?2)", {text, 5L}), 0);
    t_db_result *result = nullptr;
    ASSERT_EQ(vorl::database::db_query_bound(db_, &result, "SELECT a, b FROM t WHERE a = ?1", {texts[1]}), 0);
    ASSERT_EQ(db_result_numrecords(result), 1);
    EXPECT_STREQ(db_result_string(result, 0, 0), texts[1]);
    EXPECT_EQ(db_result_long(result, 0, 1), 5);
    object_free(result);
    // All four texts come back through the shell, so the table is still there and none was altered
    // on the way.
    EXPECT_EQ(shell_answer(file_, "SELECT group_concat(a, '|') FROM t"),
              "it's|say \"hi\"|100%_done|'); DROP TABLE t; --");
}

}  // namespace
}  // namespace vorl::test
