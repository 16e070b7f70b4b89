// The list of top-level patchers: kept in order under its own mutex, so that patchers may be added and
// removed from several threads at once. The walk over every patcher of every tree, the question for the
// patchers an object holds, the class tests, and whether a box is made by a load, a command or a bang.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/patcherutils.h"
#include "patcher/support/patcher_file_support.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "kernel/base/method_cast.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"

namespace {

// Each thread adds its own 200 objects and then removes the same 200, so up to 800 may be listed
// at once. Nothing is checked while the threads run; a lost or doubled entry shows afterwards as
// an object that is still top-level.
TEST(PatcherUtils, AddingAndRemovingFromSeveralThreadsLeavesNothingBehind)
{
    patcherutils_init();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    // Every row gets its full size before a thread starts, because the addresses of the elements
    // go into the list and must not move.
    std::vector<std::vector<object>> stand_ins(kThreads, std::vector<object>(kPerThread));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&stand_ins, t] {
            // A thread touches its own row only, so the list itself is the one thing the threads
            // share.
            for (object &x : stand_ins[t])
                patcherutils_addtoplevelpatcher(&x);
            for (object &x : stand_ins[t])
                patcherutils_removetoplevelpatcher(&x);
        });
    // The join must come before the checks, and also before the vector ends: destroying a thread
    // that is still joinable terminates the program.
    for (std::thread &thread : threads)
        thread.join();
    for (const auto &group : stand_ins)
        for (const object &x : group)
            EXPECT_FALSE(vorl::patcher::is_toplevel(const_cast<object *>(&x)));
}

// Removing an unlisted object must leave the listed one in place, and adding null must not make
// null count as top-level.
TEST(PatcherUtils, RemovingAPatcherNotInTheListIsIgnored)
{
    object kept{};
    object stranger{};
    patcherutils_addtoplevelpatcher(&kept);
    patcherutils_removetoplevelpatcher(&stranger);
    patcherutils_addtoplevelpatcher(nullptr);
    EXPECT_TRUE(vorl::patcher::is_toplevel(&kept));
    EXPECT_FALSE(vorl::patcher::is_toplevel(nullptr));
    // The object lives on the stack, so it has to leave the process-wide list before the test
    // returns.
    patcherutils_removetoplevelpatcher(&kept);
    EXPECT_FALSE(vorl::patcher::is_toplevel(&kept));
}

class PatcherUtilsTest : public vorl::test::PatcherFileFixture {};

// One box with a patcher inside, obj-1, and one plain box, obj-2. The tests find both by these
// ids, and inner_of depends on obj-1 being the testsubbox.
constexpr const char *kOneSubpatcher =
    R"({"patcher":{"boxes":[{"box":{"vorlclass":"testsubbox","id":"obj-1","patcher":{}}},
                              {"box":{"vorlclass":"testbox","id":"obj-2"}}]}})";

// Returns the patchers in the order the walk meets them. The count compared with stop_at runs over
// the whole walk, not over one tree; 0 never stops anything, since the count is at least 1 after
// the first visit.
std::vector<object *> visited_by_eachdo(long stop_at = 0)
{
    struct Walk {
        std::vector<object *> seen;
        long stop_at;
    } walk{{}, stop_at};
    // The lambda captures nothing so that it converts to a plain function pointer; its state
    // travels through the void pointer instead.
    patcher_eachdo(
        [](object *patcher, void *arg) -> long {
            auto *w = static_cast<Walk *>(arg);
            w->seen.push_back(patcher);
            return static_cast<long>(w->seen.size()) == w->stop_at ? 1 : 0;
        },
        &walk);
    return walk.seen;
}

// The cast holds only for a box of the testsubbox class, and there is no check for a missing id,
// so use it only on patchers loaded from kOneSubpatcher.
_jpatcher *inner_of(_jpatcher *p)
{
    return reinterpret_cast<vorl::test::subpatcher_box *>(jpatcher_getboxfromid(p, gensym("obj-1")))->inner;
}

TEST_F(PatcherUtilsTest, EachdoVisitsEveryPatcherOfEveryTopLevelTreeOnce)
{
    _jpatcher *first = loaded(kOneSubpatcher);
    _jpatcher *second = loaded(kOneSubpatcher);
    ASSERT_TRUE(vorl::patcher::is_toplevel(&first->p_ob) && vorl::patcher::is_toplevel(&second->p_ob));
    // Had the inner patcher been listed as well, the expected order below would not show whether
    // it was reached through its parent.
    ASSERT_FALSE(vorl::patcher::is_toplevel(&inner_of(first)->p_ob)) << "a subpatcher is not top-level";

    const std::vector<object *> seen = visited_by_eachdo();
    const std::vector<object *> expected{&first->p_ob, &inner_of(first)->p_ob, &second->p_ob, &inner_of(second)->p_ob};
    EXPECT_EQ(seen, expected) << "each tree in the order of the list, each patcher before its contents";

    // A non-zero answer ends the walk of that tree only; the next top-level tree is still walked.
    const std::vector<object *> stopped = visited_by_eachdo(1);
    // With stop_at 1 the first patcher answers 1, so its inner patcher is skipped. The second tree
    // brings the count to 2 and then 3, neither of which stops it, and three patchers are seen.
    EXPECT_EQ(stopped, (std::vector<object *>{&first->p_ob, &second->p_ob, &inner_of(second)->p_ob}));

    vorl::test::free_patcher(first);
    vorl::test::free_patcher(second);
    EXPECT_TRUE(visited_by_eachdo().empty()) << "freed patchers leave the list";
}

// The inner patcher is listed by hand although it has a parent. The walk reaches it through the
// parent's tree and must pass over its own entry, or it would be seen twice.
TEST_F(PatcherUtilsTest, EachdoSkipsAListedPatcherThatHasAParent)
{
    _jpatcher *p = loaded(kOneSubpatcher);
    _jpatcher *inner = inner_of(p);
    patcherutils_addtoplevelpatcher(&inner->p_ob);
    EXPECT_EQ(visited_by_eachdo(), (std::vector<object *>{&p->p_ob, &inner->p_ob})) << "the subpatcher once";
    patcherutils_removetoplevelpatcher(&inner->p_ob);
    vorl::test::free_patcher(p);
}

// The index is both input and output. From 0 the patcher returns itself and leaves 1; from 1 it
// returns null and leaves 2. A null answer may therefore still advance the index, and only a
// receiver without the method leaves it as it was.
TEST_F(PatcherUtilsTest, SubpatchersAreAskedByIndex)
{
    _jpatcher *p = loaded(kOneSubpatcher);
    long index = 0;
    EXPECT_EQ(object_subpatcher(&p->p_ob, &index, nullptr), &p->p_ob) << "a patcher holds itself";
    EXPECT_EQ(index, 1);
    EXPECT_EQ(object_subpatcher(&p->p_ob, &index, nullptr), nullptr);
    EXPECT_EQ(index, 2);

    object *inner = &inner_of(p)->p_ob;
    EXPECT_EQ(jpatcher_get_box(inner), &jpatcher_getboxfromid(p, gensym("obj-1"))->b_ob);
    EXPECT_EQ(jpatcher_get_box_loadsafe(inner), jpatcher_get_box(inner));
    EXPECT_EQ(jpatcher_get_parentpatcher(inner), &p->p_ob);
    EXPECT_EQ(jpatcher_get_toppatcher(inner), &p->p_ob);

    t_jbox *plain = jpatcher_getboxfromid(p, gensym("obj-2"));
    index = 0;
    EXPECT_EQ(object_subpatcher(&plain->b_ob, &index, nullptr), nullptr) << "a box holding only itself";
    EXPECT_EQ(index, 1);
    index = 0;
    EXPECT_EQ(object_subpatcher(&p->boxes->ob, &index, nullptr), nullptr) << "no \"subpatcher\" method";
    EXPECT_EQ(index, 0) << "the index is left alone";
    vorl::test::free_patcher(p);
}

// The plain box is of class testbox, so it is neither a bpatcher nor an object box; null must give
// 0 as well, not a crash.
TEST_F(PatcherUtilsTest, ClassTestsAnswerOnlyForTheirClass)
{
    _jpatcher *p = loaded(kOneSubpatcher);
    t_jbox *plain = jpatcher_getboxfromid(p, gensym("obj-2"));
    EXPECT_EQ(isbpatcher(&p->p_ob), 0);
    EXPECT_EQ(isbpatcher(&plain->b_ob), 0);
    EXPECT_EQ(isbpatcher(nullptr), 0);
    EXPECT_EQ(newex_knows(&plain->b_ob, gensym("bang")), 0) << "not an object box: nothing is asked";
    EXPECT_EQ(newex_knows(nullptr, gensym("bang")), 0);
    vorl::test::free_patcher(p);
}

// Walks through the two grounds for a 1: a dictionary is bound while the top-level patcher has no
// view, or, once it has one, the event context says so. With no dictionary bound the answer is 0.
TEST_F(PatcherUtilsTest, LoadingOrCommandIsToldOnlyWhileADictionaryBoxIsMade)
{
    _jpatcher *p = loaded(kOneSubpatcher);
    EXPECT_EQ(is_loading_patcher_or_in_ui_command(), 0) << "outside any construction";

    _dictionary *d = keep(dictionary_new());
    // The dictionary names the inner patcher, while the view is added to the outer one further
    // down. The change in the answers shows that the views of the top-level patcher are the ones
    // that count.
    dictionary_appendobject(d, _common_symbols->s_pound_P, &inner_of(p)->p_ob);
    // The symbol is shared by the whole process, so its former binding is kept and put back at the
    // end.
    void *const previous = _common_symbols->s_pound_D->thing;
    _common_symbols->s_pound_D->thing = d;
    EXPECT_EQ(is_loading_patcher_or_in_ui_command(), 1) << "the top-level patcher has no view yet";

    object view{};
    linklist_append(p->views, &view);
    struct Case {
        const char *name;
        int64_t kind;
        int64_t value;
        long expected;
    };
    // Kind and value count together: kind 2 gives 1 with value 256 but 0 with value 1, while kind
    // 8 gives 1 with value 0.
    const Case cases[] = {{"no context", 0, 0, 0},
                          {"a user-interface command", 2, 256, 1},
                          {"another user-interface event", 2, 1, 0},
                          {"a load bang", 8, 0, 1}};
    for (const Case &c : cases) {
        // Kind 0 stands for no context at all, so neither begin nor end is called and the two stay
        // paired.
        if (c.kind)
            eventcontext_begin(c.kind, 0, c.value, nullptr);
        EXPECT_EQ(is_loading_patcher_or_in_ui_command(), c.expected) << c.name;
        if (c.kind)
            eventcontext_end();
    }
    // The view is a stack object, so it is taken out of the list without being freed, and before
    // the patcher is freed.
    linklist_chuckobject(p->views, &view);
    _common_symbols->s_pound_D->thing = previous;
    dictionary_chuckentry(d, _common_symbols->s_pound_P);  // the dictionary does not own the patcher
    vorl::test::free_patcher(p);
}

// An object of a class named as the object box, answering "understands" with a preset atom; the class
// is not registered, so no other test meets it.
struct understanding_box {
    // The object header must come first, because the address of the struct is used as the address
    // of an object.
    object ob;
    atom answer;
};

understanding_box *make_understanding_box(atom answer)
{
    // The class is made on the first call and shared by later ones; what differs from case to case
    // is kept in the instance.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("newobj", nullptr, nullptr, sizeof(understanding_box), nullptr, 0);
        // The unary plus turns the lambda into a function pointer. The answer goes back through
        // the result atom; the returned 0 is not the answer.
        class_addmethod(made, vorl::as_method(+[](understanding_box *x, symbol *, long, atom *, atom *rv) -> long {
                            *rv = x->answer;
                            return 0;
                        }),
                        "understands", AT_VARARGS_RESULT, 0);
        return made;
    }();
    auto *x = static_cast<understanding_box *>(object_alloc(c));
    x->answer = answer;
    return x;
}

// Looks for a console line equal to the whole text, not merely containing it.
bool posted(const std::string &text)
{
    for (const auto &line : vorl::test::core_double().lines())
        if (line.text == text)
            return true;
    return false;
}

// The two questions report the same finding differently: newex_knows gives -1 for yes,
// jbox_get_understanding gives 1. The float 0.5 must count as yes although cutting it to a whole
// number would give 0, and the symbol 2 is read as a number.
TEST_F(PatcherUtilsTest, AnObjectBoxKnowsAMessageWhenItsAnswerIsANonZeroNumber)
{
    struct Case {
        const char *name;
        atom answer;
        long knows;
        long understanding;
        const char *warning;
    };
    auto number = [](long v) { atom a; atom_setlong(&a, v); return a; };
    auto real = [](double v) { atom a; atom_setfloat(&a, v); return a; };
    auto word = [](const char *v) { atom a; atom_setsym(&a, gensym(v)); return a; };
    const Case cases[] = {
        {"long 1", number(1), -1, 1, nullptr},
        {"long 0", number(0), 0, 0, nullptr},
        {"float 0.5", real(0.5), -1, 1, nullptr},
        {"symbol 2", word("2"), -1, 1, nullptr},
        {"symbol 0", word("0"), 0, 0, nullptr},
        {"symbol that is no number", word("yes"), 0, 0, "yes: bad number"},
    };
    for (const Case &c : cases) {
        // Empty the console for each case, so that a warning found below belongs to this one.
        vorl::test::core_double().clear();
        understanding_box *x = make_understanding_box(c.answer);
        EXPECT_EQ(newex_knows(&x->ob, gensym("bang")), c.knows) << c.name;
        if (c.warning) {
            // Checked before the second question is asked, so the warning must have come from
            // newex_knows.
            EXPECT_TRUE(posted(c.warning)) << c.name;
        }
        EXPECT_EQ(jbox_get_understanding(reinterpret_cast<t_jbox *>(x), gensym("bang")), c.understanding) << c.name;
        object_free(x);
    }
}

TEST_F(PatcherUtilsTest, ABadObjectIsReportedAndIsNoBpatcher)
{
    vorl::test::core_double().clear();
    object stale{};  // no validity magic: freed, or never an object
    EXPECT_EQ(isbpatcher(&stale), 0);
    bool reported = false;
    // With position 0, rfind can match only at the start of the line, so this tests the prefix and
    // leaves the rest of the message open.
    for (const auto &line : vorl::test::core_double().lines())
        reported = reported || line.text.rfind("object_class_internal: bad object ", 0) == 0;
    EXPECT_TRUE(reported);
}

TEST_F(PatcherUtilsTest, ABoxMadeByALoadSeesTheLoadUnderWay)
{
    // Static because the constructor below is a lambda without captures and can reach no local
    // variable.
    static long seen = -1;
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            "testloadprobe", vorl::as_method(+[](symbol *, long argc, atom *argv) -> void * {
                // The question is asked inside the constructor, since the dictionary is bound only
                // while the box is being made.
                seen = is_loading_patcher_or_in_ui_command();
                return vorl::test::testdictbox_new(gensym("testdictbox"), argc, argv);
            }),
            nullptr, sizeof(vorl::test::test_box), nullptr, AT_VARARGS, 0);
        made->flags |= CLASS_FLAG_NEWDICTIONARY;
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    ASSERT_NE(c, nullptr);
    // Reset before the load, so that a 1 can only come from the constructor having run in it.
    seen = -1;
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[{"box":{"vorlclass":"testloadprobe","id":"obj-1"}}]}})");
    EXPECT_EQ(seen, 1) << "made while the patcher has no view";
    EXPECT_EQ(_common_symbols->s_pound_D->thing, nullptr) << "the binding ends with the construction";
    vorl::test::free_patcher(p);
}

}  // namespace
