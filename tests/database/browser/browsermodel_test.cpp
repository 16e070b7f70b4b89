// The browser model over a file database that the real update filled, driven with a test owner: the
// base pass in order, searches by statement and by the owner's own results, skipped rows, a record of
// more fields than an owner receives, owners without "filter" or "nthresult", and the query thread:
// a newer search replaces a waiting one and interrupts a running one, and only its results are shown.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "database/browser/browsermodel.h"
#include "database/support/database_fixture.h"
#include "database/vorldb/vorldb.h"
#include "kernel/base/method_cast.h"
#include "support/kernel/main_queue.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// What the test owner does and what it heard.
struct OwnerScript {
    // The index is the step number, and the first step past the end gets no statement, which ends
    // the base pass.
    std::vector<std::string> basequeries;  // statement of step n
    std::string statement;                 // of "query"; empty gives none
    long own_count = 0;                    // rows it offers itself
    std::vector<long> skip;                // rows it skips
    // Each message appends one line, so a test can compare the whole order of calls; a test that
    // runs two passes has to clear it in between.
    std::vector<std::string> heard;
    // The field count of the latest "filter" message, or -1 as long as none has arrived.
    long fields_seen = -1;
};

// The object header comes first, so a pointer to the owner also serves as an object pointer. The
// script belongs to the fixture and is shared by all its owners, so it is never freed here.
struct TestOwner {
    object ob;
    OwnerScript *script;
};

void owner_finalize(TestOwner *x, long step) { x->script->heard.push_back("finalize " + std::to_string(step)); }

void owner_basequery(TestOwner *x, long step, const char **statement)
{
    // With three statements, steps 0 to 2 get text and step 3 gets null. The text given out points
    // into the script, so the script must not change while the pass runs.
    x->script->heard.push_back("basequery " + std::to_string(step));
    *statement = step < static_cast<long>(x->script->basequeries.size()) ? x->script->basequeries[step].c_str() : nullptr;
}

void owner_baseresult(TestOwner *x, long step, long row, long count, char **fields)
{
    // Only the first field is recorded, and the count is checked first because a record without
    // fields has no fields[0] to read.
    x->script->heard.push_back("baseresult " + std::to_string(step) + " " + std::to_string(row) + " " +
                               std::to_string(count) + " " + (count > 0 ? fields[0] : ""));
}

// An empty script statement is passed on as null rather than as empty text, so the rows of such a
// search come from "results" and "nthresult" alone.
void owner_query(TestOwner *x, symbol *text, _dictionary *, const char **statement)
{
    x->script->heard.push_back(std::string("query ") + text->name);
    *statement = x->script->statement.empty() ? nullptr : x->script->statement.c_str();
}

void owner_results(TestOwner *x, long *count, long *fieldcount)
{
    *count = x->script->own_count;
    *fieldcount = 2;
}

void owner_nthresult(TestOwner *, long row, char **fields)
{
    // The caller reads the fields after this method has returned, so the texts must be static.
    // Each call overwrites them: once row 1 is asked for, the pointers of row 0 show "own1.txt".
    static std::string texts[2];
    texts[0] = "own" + std::to_string(row) + ".txt";
    texts[1] = "second";
    fields[0] = texts[0].data();
    fields[1] = texts[1].data();
}

void owner_filter(TestOwner *x, long row, long count, char **fields, _dictionary *, const char **displayname,
                  char *skip, _dictionary **metadata, symbol **kind)
{
    // Recorded before the skip test, so a skipped row updates the count too.
    x->script->fields_seen = count;
    // Rows are numbered as they come from the source, not as they are kept. With skip {1} and the
    // rows alpha, beta, gamma, only beta goes; if gamma moved up to row 1 after the skip, it would
    // be dropped as well.
    for (long skipped : x->script->skip)
        if (skipped == row) {
            *skip = 1;
            return;
        }
    // Static for the same reason as the fields: the pointer is used after the return, and the next
    // row that is kept overwrites the text.
    static std::string shown;
    shown = std::string("shown ") + fields[0];
    *displayname = shown.c_str();
    *kind = gensym("testkind");
    // Only row 0 gets metadata, so a single search shows records both with and without it. The
    // dictionary is handed to the caller, and the owner keeps no pointer to it.
    if (row == 0) {
        *metadata = dictionary_new();
        dictionary_appendlong(*metadata, gensym("row"), row);
    }
}

// Owners with every message, without "filter", and without "nthresult".
enum OwnerKind { kFull, kNoFilter, kNoNthresult };

// Classes are registered under a name for the whole process while the fixture is built anew for
// every test, so each kind is made on first use and then taken from the table.
vorlclass *owner_class(OwnerKind kind)
{
    static vorlclass *classes[3] = {};
    if (classes[kind])
        return classes[kind];
    // The order must follow OwnerKind, because the kind is the index into both this array and the
    // class table.
    const char *names[] = {"browsermodeltest_owner", "browsermodeltest_nofilter", "browsermodeltest_nonth"};
    // The instance size has to be that of TestOwner, or there would be no room for the script
    // pointer behind the object header.
    vorlclass *c = class_new(names[kind], nullptr, nullptr, sizeof(TestOwner), nullptr, 0);
    class_addmethod(c, as_method(owner_finalize), "finalize", AT_DIRECT, 0);
    class_addmethod(c, as_method(owner_basequery), "basequery", AT_DIRECT, 0);
    class_addmethod(c, as_method(owner_baseresult), "baseresult", AT_DIRECT, 0);
    class_addmethod(c, as_method(owner_query), "query", AT_DIRECT, 0);
    class_addmethod(c, as_method(owner_results), "results", AT_DIRECT, 0);
    // A method is left out by not registering it, so the model meets an owner that really lacks
    // the message, not one that answers it with nothing.
    if (kind != kNoNthresult)
        class_addmethod(c, as_method(owner_nthresult), "nthresult", AT_DIRECT, 0);
    if (kind != kNoFilter)
        class_addmethod(c, as_method(owner_filter), "filter", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return classes[kind] = c;
}

// A view that keeps the file and display names of every "displayresults" it gets.
struct TestView {
    object ob;
    // Points at the fixture's list, which gets one entry per message. A message without results
    // adds an empty entry, so the size of the list is the number of times the view was told.
    std::vector<std::vector<std::string>> *shown;
};

void view_displayresults(TestView *x, _dictionary *results)
{
    object *list = nullptr;
    std::vector<std::string> rows;
    // If the entry is missing, rows stays empty but is still pushed below, so the waiting test
    // sees that a message came.
    if (dictionary_getatomarray(results, gensym("results"), &list) == VORL_ERR_NONE && list) {
        long count = 0;
        atom *atoms = nullptr;
        atomarray_getatoms(reinterpret_cast<_atomarray *>(list), &count, &atoms);
        for (long i = 0; i < count; ++i) {
            auto *d = static_cast<_dictionary *>(atom_getobj(atoms + i));
            symbol *file = nullptr, *shown = nullptr, *kind = nullptr;
            dictionary_getsym(d, gensym("filename"), &file);
            dictionary_getsym(d, gensym("displayname"), &shown);
            dictionary_getsym(d, gensym("kind"), &kind);
            // All three names are read without a check, so each record must carry "filename",
            // "displayname" and "kind", if only as empty symbols. Of the metadata only its
            // presence is noted: row 0 gives "alpha.vorlpat|shown
            // alpha.vorlpat|testkind|metadata".
            rows.push_back(std::string(file->name) + "|" + shown->name + "|" + kind->name +
                           (dictionary_hasentry(d, gensym("metadata")) ? "|metadata" : ""));
        }
    }
    x->shown->push_back(rows);
}

class BrowserModel : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        set_vorldb_interface(&vorl::database::vorldb_interface());
        for (const char *file : {"alpha.vorlpat", "beta.vorlpat", "gamma.vorlpat"})
            make_file(std::string("patchers/") + file, R"({"patcher":{"boxes":[]}})");
        search_path({"patchers"});
        run_update();
        model_ = browsermodel_new();
        // Without a delay a search can start at once; the test of waiting searches sets its own
        // delay.
        browsermodel_setdebounce(model_, 0);
        // SetUp runs for every test, but the class may be registered only once, so a static
        // initializer makes it.
        static vorlclass *view_class = [] {
            vorlclass *c = class_new("browsermodeltest_view", nullptr, nullptr, sizeof(TestView), nullptr, 0);
            class_addmethod(c, as_method(view_displayresults), "displayresults", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, c);
            return c;
        }();
        view_ = static_cast<TestView *>(object_alloc(view_class));
        view_->shown = &shown_;
    }
    void TearDown() override
    {
        // The model goes first because it was given pointers to the owners and the view. The
        // database is closed after that, while its interface is still set.
        object_free(model_);
        for (TestOwner *o : owners_)
            object_free(o);
        object_free(view_);
        vorldb_free();
        set_vorldb_interface(nullptr);
        DatabaseTest::TearDown();
    }
    // Each call makes another owner, which lives until TearDown, so a test may change owners
    // between searches without freeing the earlier ones. What it says still comes from the one
    // shared script.
    TestOwner *owner(OwnerKind kind = kFull)
    {
        auto *x = static_cast<TestOwner *>(object_alloc(owner_class(kind)));
        x->script = &script_;
        owners_.push_back(x);
        return x;
    }
    // The caller frees the dictionary, and may pass the same one to several searches before that.
    _dictionary *request(const char *text)
    {
        _dictionary *d = dictionary_new();
        dictionary_appendsym(d, gensym("text"), gensym(text));
        dictionary_appenddictionary(d, gensym("extra"), &dictionary_new()->ob);
        dictionary_appendsym(d, gensym("category"), gensym("browser_test"));
        dictionary_appendsym(d, gensym("classnamespace"), gensym("box"));
        return d;
    }
    // Runs the search; the main queue is run until the view was told as often as expected (10 s at most).
    void search(TestOwner *o, const char *text, size_t told = 0)
    {
        // Counted before the query is sent, so a result that arrives at once is still the awaited
        // one. With two entries shown and told left at 0, the search waits for the third.
        const size_t expected = told ? told : shown_.size() + 1;
        _dictionary *d = request(text);
        browsermodel_query(model_, &view_->ob, &o->ob, d);
        // The request is freed before the answer is awaited, so the search cannot depend on the
        // caller's reference. browsermodel_getquery still gives its text afterwards.
        object_free(d);
        wait_told(expected);
    }
    void wait_told(size_t count)
    {
        // The deadline turns a missing answer into a failed test instead of a hang, and a steady
        // clock is not moved by changes of the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (shown_.size() < count && std::chrono::steady_clock::now() < deadline) {
            drain_main_queue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Equality also catches a view that was told more often than expected.
        ASSERT_EQ(shown_.size(), count);
    }

    t_browsermodel *model_ = nullptr;
    TestView *view_ = nullptr;
    std::vector<TestOwner *> owners_;
    OwnerScript script_;
    std::vector<std::vector<std::string>> shown_;
};

TEST_F(BrowserModel, TheBasePassRunsEachStepOnItsRecordsUntilAStepHasNoStatement)
{
    // Step 1 matches no record, yet step 2 still runs: only a missing statement ends the pass, not
    // an empty result. The two columns of step 2 show up as the count 2 in "baseresult 2 0 2
    // last".
    script_.basequeries = {
        "SELECT _filename FROM _things WHERE _kind IS 'patcher' ORDER BY _filename",
        "SELECT _filename FROM _things WHERE 0",
        "SELECT 'last', 2",
    };
    browsermodel_basequery(model_, &owner()->ob);
    EXPECT_EQ(script_.heard, (std::vector<std::string>{
                                 "finalize 0",
                                 "basequery 0",
                                 "baseresult 0 0 1 alpha.vorlpat",
                                 "baseresult 0 1 1 beta.vorlpat",
                                 "baseresult 0 2 1 gamma.vorlpat",
                                 "basequery 1",
                                 "basequery 2",
                                 "baseresult 2 0 2 last",
                                 "basequery 3",
                                 "finalize 1",
                             }));
    // With no statement at all, step 0 is still asked for, and both "finalize" messages still come
    // around it.
    script_.heard.clear();
    script_.basequeries.clear();
    browsermodel_basequery(model_, &owner()->ob);
    EXPECT_EQ(script_.heard, (std::vector<std::string>{"finalize 0", "basequery 0", "finalize 1"}));
}

TEST_F(BrowserModel, ASearchShowsTheKeptRecordsInOrderWithoutGaps)
{
    struct Case {
        const char *statement;
        std::vector<long> skip;
        std::vector<std::string> shown;
    } cases[] = {
        {"SELECT _filename FROM _things WHERE _kind IS 'patcher' ORDER BY _filename",
         {},
         {"alpha.vorlpat|shown alpha.vorlpat|testkind|metadata", "beta.vorlpat|shown beta.vorlpat|testkind",
          "gamma.vorlpat|shown gamma.vorlpat|testkind"}},
        {"SELECT _filename FROM _things WHERE _kind IS 'patcher' ORDER BY _filename",
         {1},
         {"alpha.vorlpat|shown alpha.vorlpat|testkind|metadata", "gamma.vorlpat|shown gamma.vorlpat|testkind"}},
        {"SELECT _filename FROM _things WHERE 0", {}, {}},
        // A file name that looks like attribute text stays one value.
        {"SELECT 'two words @kind other.txt'", {}, {"two words @kind other.txt|shown two words @kind other.txt|testkind|metadata"}},
    };
    // One owner serves all cases; what changes between searches is the script, which it reads anew
    // at each message.
    TestOwner *o = owner();
    for (const Case &c : cases) {
        script_.statement = c.statement;
        script_.skip = c.skip;
        search(o, "text");
        EXPECT_EQ(shown_.back(), c.shown) << c.statement;
    }
    symbol *text = nullptr;
    dictionary_getsym(browsermodel_getquery(model_), gensym("text"), &text);
    // Equal texts give the same symbol, so comparing the pointers compares the texts.
    EXPECT_EQ(text, gensym("text"));
}

TEST_F(BrowserModel, AnOwnersOwnResultsAndMissingMethodsLeaveThePresetValues)
{
    // The statement stays empty in this test, so every row shown is one that the owner offers
    // itself.
    script_.own_count = 2;
    search(owner(), "mine");
    EXPECT_EQ(shown_.back(), (std::vector<std::string>{"own0.txt|shown own0.txt|testkind|metadata",
                                                       "own1.txt|shown own1.txt|testkind"}));
    search(owner(kNoFilter), "mine");
    EXPECT_EQ(shown_.back(), (std::vector<std::string>{"own0.txt|own0.txt|", "own1.txt|own1.txt|"}))
        << "without a filter every row is kept under its file name";
    search(owner(kNoNthresult), "mine");
    EXPECT_EQ(shown_.back(), (std::vector<std::string>{"|shown |testkind|metadata", "|shown |testkind"}))
        << "without nthresult the fields stay empty";
    // No rows is still an answer: search() waits for a message, and the view gets one with an
    // empty list.
    script_.own_count = 0;
    search(owner(), "none");
    EXPECT_TRUE(shown_.back().empty());
}

TEST_F(BrowserModel, ARecordOfManyFieldsReachesTheOwnerWithAtMostAHundred)
{
    std::string statement = "SELECT 'wide.txt'";
    // The name and 149 numbers make 150 fields. The surplus is cut off rather than the record
    // refused, so the file name in the first field still arrives.
    for (int i = 1; i < 150; ++i)
        statement += ", " + std::to_string(i);
    script_.statement = statement;
    search(owner(), "wide");
    EXPECT_EQ(script_.fields_seen, kBrowserModelMaxFields);
    EXPECT_EQ(shown_.back(), (std::vector<std::string>{"wide.txt|shown wide.txt|testkind|metadata"}));
}

TEST_F(BrowserModel, ANewerSearchReplacesAWaitingOneAndInterruptsARunningOne)
{
    TestOwner *o = owner();
    // The delay keeps the first search waiting while the second is sent right after it. Two
    // queries then give one message, which is why the wait is for 1.
    browsermodel_setdebounce(model_, 150);
    script_.statement = "SELECT 'first.txt'";
    _dictionary *d = request("f");
    browsermodel_query(model_, &view_->ob, &o->ob, d);
    script_.statement = "SELECT 'second.txt'";
    browsermodel_query(model_, &view_->ob, &o->ob, d);
    wait_told(1);
    EXPECT_EQ(shown_.back(), (std::vector<std::string>{"second.txt|shown second.txt|testkind|metadata"}));
    // A statement that would count for minutes is interrupted by the next search.
    browsermodel_setdebounce(model_, 0);
    // The recursion has no end condition, so this search gives no row by itself and only an
    // interruption frees the query thread.
    script_.statement = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n";
    browsermodel_query(model_, &view_->ob, &o->ob, d);
    // Gives the query thread time to start the statement, so that the next search meets a running
    // one and not a waiting one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    script_.statement = "SELECT 'third.txt'";
    const auto asked = std::chrono::steady_clock::now();
    browsermodel_query(model_, &view_->ob, &o->ob, d);
    // The count goes from 1 to 2, not to 3, because the interrupted search tells the view nothing.
    wait_told(2);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(5));
    EXPECT_EQ(shown_.back(), (std::vector<std::string>{"third.txt|shown third.txt|testkind|metadata"}));
    // Nothing of the stale searches arrives later.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A late message would sit in the main queue, so the queue is run once more before the count
    // is checked.
    drain_main_queue();
    EXPECT_EQ(shown_.size(), 2u);
    object_free(d);
}

}  // namespace
}  // namespace vorl::test
