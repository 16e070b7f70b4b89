// methodall_test.cpp: one message sent to the items of a list or the values of a table, as far as
// their ownership flags let them receive messages, with the values passed on unchanged.
#include <cstring>

#include "dispatch_fixture.h"
#include "vorl/hashtab.h"

namespace vorl::test {
namespace {

void *record_all_words(Probe *x, intptr_t a, intptr_t b, intptr_t c, intptr_t d, intptr_t e, intptr_t f, intptr_t g,
                       intptr_t h)
{
    note(x, "words");
    const intptr_t all[8] = {a, b, c, d, e, f, g, h};
    std::memcpy(x->words, all, sizeof all);
    return reinterpret_cast<void *>(a * 100 + b);
}

_linklist *g_list = nullptr;  // the list a probe leaves when told "leave"
void *leave(Probe *x)
{
    note(x, "leave");
    linklist_chuckobject(g_list, x);
    return nullptr;
}

vorlclass *member_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = probe_class("methodall_member");
        class_addmethod(made, as_method(record_all_words), "words", AT_DIRECT, 0);
        class_addmethod(made, as_method(leave), "leave", 0);
        return made;
    }();
    return c;
}

void *w(intptr_t v) { return reinterpret_cast<void *>(v); }

class Methodall : public DispatchTest {
protected:
    void SetUp() override
    {
        DispatchTest::SetUp();
        for (auto &p : probes)
            p = new_probe(member_class());
    }
    void TearDown() override
    {
        for (auto *p : probes)
            object_free(p);
    }
    _linklist *list_of_probes(long flags)
    {
        _linklist *list = linklist_new();
        linklist_flags(list, flags);
        for (auto *p : probes)
            linklist_append(list, p);
        return list;
    }

    Probe *probes[3] = {};
};

TEST_F(Methodall, ListsSendToEveryItemUnlessTheyHoldNoObjects)
{
    const struct {
        long flags;
        long calls;
    } cases[] = {{0, 1}, {1, 1}, {2, 0}, {4, 0}, {6, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.flags);
        _linklist *list = list_of_probes(c.flags);
        for (auto *p : probes)
            *p = Probe{p->ob};
        linklist_methodall(list, gensym("words"), w(1), w(2), w(3), w(4), w(5), w(6), w(7), w(8));
        for (auto *p : probes) {
            EXPECT_EQ(p->calls, c.calls);
            if (c.calls) {
                EXPECT_EQ(p->words[7], 8);
            }
        }
        linklist_chuck(list);
    }
}

TEST_F(Methodall, ItemsMayLeaveTheListWhileTheMessageRuns)
{
    g_list = list_of_probes(1);
    linklist_methodall(g_list, gensym("leave"));
    EXPECT_EQ(linklist_getsize(g_list), 0);
    for (auto *p : probes) {
        EXPECT_EQ(p->calls, 1);
    }
    linklist_chuck(g_list);
    g_list = nullptr;
}

TEST_F(Methodall, TheListClassAnswersTheMessageWalks)
{
    _linklist *list = list_of_probes(1);
    object_method(list, gensym("methodall"), gensym("words"), w(4), w(5));
    for (auto *p : probes) {
        EXPECT_EQ(p->words[0], 4);
    }
    EXPECT_EQ(object_method(list, gensym("methodindex"), w(2), gensym("words"), w(6), w(7)), w(607));
    EXPECT_EQ(probes[2]->calls, 2);
    linklist_chuck(list);
}

TEST_F(Methodall, OneItemByIndex)
{
    const struct {
        const char *name;
        long flags;
        long index;
        void *answer;
        long called;  // which probe, or -1
    } cases[] = {
        {"middle item", 0, 1, w(102), 1},
        {"past the end", 0, 3, nullptr, -1},
        {"negative index", 0, -1, nullptr, -1},
        {"items that are no objects", 2, 1, nullptr, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        _linklist *list = list_of_probes(c.flags);
        for (auto *p : probes)
            *p = Probe{p->ob};
        probes[1]->words[7] = -1;
        EXPECT_EQ(linklist_methodindex(list, c.index, gensym("words"), w(1), w(2), w(3), w(4), w(5), w(6), w(7)),
                  c.answer);
        for (long i = 0; i < 3; ++i) {
            EXPECT_EQ(probes[i]->calls, i == c.called ? 1 : 0);
        }
        if (c.called >= 0) {
            EXPECT_EQ(probes[c.called]->words[7], 0);  // the eighth value is null
        }
        linklist_chuck(list);
    }
    EXPECT_EQ(linklist_methodindex(nullptr, 0, gensym("words")), nullptr);
}

TEST_F(Methodall, TablesSendToTheirObjectValuesAsTheFlagsAllow)
{
    // As large as an object header, which is read to tell whether a value is an object.
    static int64_t not_an_object[4] = {};
    const struct {
        const char *name;
        long table_flags;
        long first_entry_flags;
        long calls[3];
    } cases[] = {
        {"all owned", 0, 0, {1, 1, 1}},
        {"one not owned", 0, 1, {1, 1, 1}},
        {"one marked as no object", 0, 2, {0, 1, 1}},
        {"one memory block", 0, 4, {0, 1, 1}},
        {"table of no objects", 2, 0, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        _hashtab *table = hashtab_new(0);
        hashtab_flags(table, c.table_flags | 1);  // the probes stay with the test
        for (long i = 0; i < 3; ++i) {
            *probes[i] = Probe{probes[i]->ob};
            hashtab_storeflags(table, gensym(("methodall-key-" + std::to_string(i)).c_str()), &probes[i]->ob,
                               i == 0 ? c.first_entry_flags : 0);
        }
        hashtab_storeflags(table, gensym("methodall-number"), reinterpret_cast<object *>(&not_an_object), 1);
        EXPECT_EQ(hashtab_methodall(table, gensym("words"), w(1), w(2), w(3), w(4), w(5), w(6), w(7)), 0);
        for (long i = 0; i < 3; ++i) {
            EXPECT_EQ(probes[i]->calls, c.calls[i]);
            if (c.calls[i]) {
                EXPECT_EQ(probes[i]->words[6], 7);
            }
        }
        hashtab_chuck(table);
    }
}

TEST_F(Methodall, TheTableClassAnswersMethodall)
{
    _hashtab *table = hashtab_new(0);
    hashtab_flags(table, 1);
    for (long i = 0; i < 3; ++i)
        hashtab_store(table, gensym(("methodall-key-" + std::to_string(i)).c_str()), &probes[i]->ob);
    object_method(table, gensym("methodall"), gensym("words"), w(9));
    for (auto *p : probes) {
        EXPECT_EQ(p->words[0], 9);
    }
    hashtab_chuck(table);
}

}  // namespace
}  // namespace vorl::test
