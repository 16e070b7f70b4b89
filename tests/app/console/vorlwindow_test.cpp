// vorlwindow_test.cpp: the console model: rows from any thread taken in slices, merged, counted, exported,
// deleted and cleared; one overflow notice per burst; the sources of rows whose objects were freed.
#include <climits>
#include <string>
#include <thread>

#include "console_fixture.h"

#include "app/console/object_poststring.h"
#include "app/console/postsource.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Texts = std::vector<std::string>;

const char *const kNotice =
    "Too many lines (more than 10000) were posted to the Vorl Console at once; output truncated.";

struct Getdata {
    object *source = reinterpret_cast<object *>(1);
    const char *name = nullptr;
    const char *text = nullptr;
    long kind = -1;
};

Getdata getdata(t_vorlwindow *console, long index)
{
    Getdata d;
    object_method(console, gensym("getdata"), index, nullptr, &d.source, nullptr, &d.name, &d.text, &d.kind);
    return d;
}

std::vector<long> slices(const std::vector<Heard> &heard)
{
    std::vector<long> sizes;
    long before = 0;
    for (const Heard &h : heard)
        if (h.message == "add") {
            sizes.push_back(h.rows - before);
            before = h.rows;
        }
    return sizes;
}

// A worker floods the queue before the main loop runs: what fits arrives in order, in slices of 128 with one
// "add" each, and the overflow shows one notice, on the object whose post first did not fit.
TEST_F(ConsoleTest, FloodBeforeTheLoopKeepsWhatFitsAndShowsOneNotice)
{
    Speaker *speaker = speaker_new();
    for (object *source : {&speaker->ob, static_cast<object *>(nullptr)}) {
        SCOPED_TRACE(source ? "from an object" : "from no object");
        object_method(console, gensym("clear"));
        observer->heard->clear();
        const long dropped_before = vorlwindow_dropped(console);
        std::thread worker([source] {
            for (int i = 0; i < 20000; ++i)
                object_poststring(source, 0, 7, ("line " + std::to_string(i)).c_str());
        });
        worker.join();
        pump();

        const Texts rows = texts();
        const long notices = std::count(rows.begin(), rows.end(), kNotice);
        EXPECT_EQ(notices, source ? 1 : 0);
        ASSERT_EQ(static_cast<long>(rows.size()) - notices, 9999);
        long next = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == kNotice) {
                EXPECT_EQ(getdata(console, static_cast<long>(i)).kind, 1);
                EXPECT_EQ(getdata(console, static_cast<long>(i)).source, source);
                continue;
            }
            ASSERT_EQ(rows[i], "line " + std::to_string(next++));
        }
        EXPECT_EQ(vorlwindow_dropped(console) - dropped_before, 20000 - 9999);
        const std::vector<long> sizes = slices(*observer->heard);
        EXPECT_EQ(static_cast<long>(sizes.size()), (static_cast<long>(rows.size()) + 127) / 128);
        for (long slice : sizes)
            EXPECT_LE(slice, 128);
    }
    object_free(speaker);
}

// Each case posts lines from the objects A and B (or none) with their flags; the rows are what is shown.
TEST_F(ConsoleTest, PartialLinesMergeByTheirFlags)
{
    struct Post {
        char from;  // 'A', 'B' or 0
        long flags;
        const char *text;
    };
    struct Case {
        const char *what;
        std::vector<Post> posts;
        Texts rows;
    } const cases[] = {
        {"partials joined by the complete line", {{'A', 2, "one"}, {'A', 2, "two"}, {'A', 1, "three"}}, {"one two three"}},
        {"another source drops the partial", {{'A', 2, "partial"}, {'B', 7, "other"}}, {"other"}},
        {"line ends go", {{0, 7, "x\r\n\n"}, {0, 7, "\n"}}, {"x", ""}},
        {"another source's line ends the shown row",
         {{'A', 6, "shown"}, {0, 7, "-"}, {'A', 2, "more"}, {'A', 1, "end"}},
         {"shown", "-", "more end"}},
        {"a shown row grows in place", {{'A', 6, "shown"}, {'A', 2, "more"}, {'A', 1, "end"}}, {"shown more end"}},
        {"no flags: nothing", {{'A', 0, "lost"}}, {}},
        {"a new row for another source", {{'A', 2, "a"}, {'B', 8 | 2, "b"}}, {"b"}},
        {"a complete line of another source", {{'A', 6, "a"}, {'B', 1, "b"}}, {"a", "b"}},
    };
    Speaker *a = speaker_new();
    Speaker *b = speaker_new();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        object_method(console, gensym("clear"));
        for (const Post &p : c.posts)
            object_poststring(p.from == 'A' ? &a->ob : p.from == 'B' ? &b->ob : nullptr, 0, p.flags, p.text);
        pump();
        EXPECT_EQ(texts(), c.rows);
    }
    object_free(a);
    object_free(b);
}

TEST_F(ConsoleTest, RowsNameTheirSources)
{
    Speaker *foo = speaker_new("foo");
    Speaker *empty_name = speaker_new("");
    Speaker *on_behalf = speaker_new();
    Speaker *real = speaker_new("real");
    on_behalf->stands_for = &real->ob;
    on_behalf->badge = 7;
    vorlclass *patcher_class = class_new("jpatcher", nullptr, nullptr, sizeof(object) + 8, nullptr, 0);
    ASSERT_EQ(stand_in_class(_common_symbols->s_nobox, patcher_class), 0);
    auto *patcher = static_cast<object *>(object_alloc(patcher_class));

    object_poststring(&foo->ob, 0, 7, "a");
    object_poststring(patcher, 0, 7, "b");
    object_poststring(&empty_name->ob, 0, 7, "c");
    object_poststring(&on_behalf->ob, 4, 7, "d");
    pump();
    ASSERT_EQ(size(), 4);
    struct Expected {
        const char *name;
        object *source;
        long badge;
    } const expected[] = {{"foo", &foo->ob, 0}, {"patcher", patcher, 0}, {"consolespeaker_named", &empty_name->ob, 0},
                          {"real", &real->ob, 7}};
    for (long i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Getdata d = getdata(console, i);
        EXPECT_STREQ(d.name, expected[i].name);
        EXPECT_EQ(d.source, expected[i].source);
        EXPECT_EQ(d.kind, 0);
        EXPECT_EQ(vorlwindow_rows(console)[static_cast<size_t>(i)]->badge, expected[i].badge);
    }
    for (object *x : {&foo->ob, patcher, &empty_name->ob, &on_behalf->ob, &real->ob})
        object_free(x);
}

// The viewers hear how the row count changed: 1, or -2 when a warning came, -1 when an error came.
TEST_F(ConsoleTest, ViewersHearTheKindOfChange)
{
    struct Case {
        long kind;
        intptr_t data;
    } const cases[] = {{0, 1}, {2, -2}, {1, -1}, {3, -1}, {4, 1}};
    for (const Case &c : cases) {
        observer->heard->clear();
        object_poststring(nullptr, c.kind, 7, "line");
        pump();
        std::vector<intptr_t> updates;
        for (const Heard &h : *observer->heard)
            if (h.message == "vorlwindow_updated")
                updates.push_back(h.data);
        EXPECT_EQ(updates, std::vector<intptr_t>{c.data}) << "kind " << c.kind;
    }
}

TEST_F(ConsoleTest, ClearEmptiesAndTellsTheViewers)
{
    object_poststring(nullptr, 1, 7, "one");
    object_poststring(nullptr, 0, 7, "two");
    pump();
    ASSERT_EQ(size(), 2);
    observer->heard->clear();
    object_method(console, gensym("clear"));
    EXPECT_EQ(reinterpret_cast<long>(object_method(console, gensym("getsize"))), 0);
    ASSERT_EQ(observer->heard->size(), 2u);
    EXPECT_EQ((*observer->heard)[0].message, "vorlwindow_updated");
    EXPECT_EQ((*observer->heard)[0].data, 0);
    EXPECT_EQ((*observer->heard)[1].message, "clear");
    // The counts start again: the next plain post is a plain change.
    observer->heard->clear();
    object_poststring(nullptr, 0, 7, "three");
    pump();
    EXPECT_EQ(observer->heard->back().data, 1);
}

TEST_F(ConsoleTest, TextExportAndDeletion)
{
    Speaker *foo = speaker_new("foo");
    object_poststring(&foo->ob, 0, 7, "first");
    object_poststring(nullptr, 0, 7, "second");
    object_poststring(&foo->ob, 2, 7, "third");
    pump();
    char **h = sysmem_newhandle(0);
    object_method(console, gensym("getalltext"), h);
    EXPECT_STREQ(*h, "foo: first\nsecond\nfoo: third\n");
    sysmem_freehandle(h);

    observer->heard->clear();
    Postrow *const doomed[] = {vorlwindow_rows(console)[0].get(), vorlwindow_rows(console)[2].get()};
    EXPECT_EQ(vorl::console::postsource_object(doomed[0]->source), &foo->ob);
    EXPECT_EQ(doomed[0]->source->rows, 2);
    vorlwindow_delete(console, doomed);
    EXPECT_EQ(texts(), Texts{"second"});
    ASSERT_EQ(observer->heard->size(), 1u);
    EXPECT_EQ(observer->heard->front().message, "clear");

    // A shown row that partial posts extend, once deleted, is extended no more.
    object_poststring(&foo->ob, 0, 6, "shown");
    pump();
    Postrow *const shown[] = {vorlwindow_rows(console).back().get()};
    vorlwindow_delete(console, shown);
    object_poststring(&foo->ob, 0, 1, "after");
    pump();
    EXPECT_EQ(texts(), (Texts{"second", "after"}));
    object_free(foo);
}

// A row keeps the name and text of a freed source but no longer its source, whether the object went
// after the console took the row or before; an object made later at the same address is not taken for it.
TEST_F(ConsoleTest, FreedSourcesLeaveTheirRowsWithoutSource)
{
    Speaker *before = speaker_new("early");
    object_poststring(&before->ob, 0, 7, "gone before the drain");
    object_free(before);
    Speaker *after = speaker_new("late");
    object_poststring(&after->ob, 0, 7, "gone after the drain");
    pump();
    object_free(after);
    Speaker *reused = speaker_new("new");
    object_poststring(&reused->ob, 0, 7, "alive");
    pump();

    ASSERT_EQ(size(), 3);
    struct Expected {
        const char *name;
        const char *text;
        object *source;
    } const expected[] = {{"early", "gone before the drain", nullptr},
                          {"late", "gone after the drain", nullptr},
                          {"new", "alive", &reused->ob}};
    for (long i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Getdata d = getdata(console, i);
        EXPECT_STREQ(d.name, expected[i].name);
        EXPECT_STREQ(d.text, expected[i].text);
        EXPECT_EQ(d.source, expected[i].source);
    }
    EXPECT_EQ(getdata(console, 3).source, nullptr);  // out of range: only the source, empty
    object_free(reused);
}

TEST_F(ConsoleTest, EightPostersAndTheDrainAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    const long dropped_before = vorlwindow_dropped(console);
    std::atomic<int> running{kThreads};
    std::vector<std::thread> posters;
    std::vector<Speaker *> speakers;
    for (int t = 0; t < kThreads; ++t) {
        speakers.push_back(speaker_new());
        posters.emplace_back([t, &running, x = &speakers.back()->ob] {
            for (int i = 0; i < kEach; ++i)
                object_poststring(t % 2 ? x : nullptr, t % 3, 7, (std::to_string(t) + " " + std::to_string(i)).c_str());
            running.fetch_sub(1);
        });
    }
    while (running.load() > 0)
        pump();
    for (std::thread &poster : posters)
        poster.join();
    pump();

    std::vector<int> next(kThreads, 0);
    long kept = 0;
    for (const std::string &text : texts()) {
        int t = 0, i = 0;
        if (std::sscanf(text.c_str(), "%d %d", &t, &i) != 2)
            continue;  // an overflow notice
        ASSERT_GE(i, next[static_cast<size_t>(t)]) << "poster " << t;
        next[static_cast<size_t>(t)] = i + 1;
        ++kept;
    }
    // Every poster's line is kept or counted as dropped; an overflow notice that found the queue still
    // full is counted among the drops too, at most one per burst of 10,000.
    const long dropped = vorlwindow_dropped(console) - dropped_before;
    EXPECT_GE(kept + dropped, kThreads * kEach);
    EXPECT_LE(kept + dropped - kThreads * kEach, kThreads * kEach / 10000 + 1);
    for (Speaker *speaker : speakers)
        object_free(speaker);
}

}  // namespace
}  // namespace vorl::test
