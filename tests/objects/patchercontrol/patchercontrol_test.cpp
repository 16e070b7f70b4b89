// "thispatcher" and "pcontrol": messages reach the patcher on the main thread (at once there, queued
// from any other thread, in order), the older text form, and loading files by name once or again.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "objects/patchercontrol/patchercontrol.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/path.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::loaded_from;
using vorl::test::posted;

std::vector<atom> colour(double r, double g, double b, double a)
{
    std::vector<atom> atoms(4);
    atom_setfloat(&atoms[0], r);
    atom_setfloat(&atoms[1], g);
    atom_setfloat(&atoms[2], b);
    atom_setfloat(&atoms[3], a);
    return atoms;
}

void send(object *x, const char *message, std::vector<atom> atoms = {})
{
    object_method_typed(x, gensym(message), static_cast<long>(atoms.size()), atoms.data(), nullptr);
}

t_jrgba locked_bgcolor(object *patcher)
{
    t_jrgba c{};
    jpatcher_get_locked_bgcolor(patcher, &c);
    return c;
}

// Work that a queued call itself puts on the queue can be picked up by a later pass, so four
// passes allow for a short chain of such calls.
void run_main_queue()
{
    for (int pass = 0; pass < 4; ++pass)
        sched_dequeue();
}

// gtest builds a new fixture object for each test, so each one starts from a freshly loaded
// patcher. The box pointers are looked up inside top and are not freed by the tests.
class PatcherControl : public vorl::test::BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        // The base set-up comes before load and named, which the base provides. A failed ASSERT
        // here makes gtest skip the test body, so no test runs with a null top, tp or pc.
        BuiltinPatcherRun::SetUp();
        top = load("objects/patchercontrol/controls.vorlpat");
        ASSERT_NE(top, nullptr);
        tp = named(top, "tp");
        pc = named(top, "pc");
        ASSERT_NE(tp, nullptr);
        ASSERT_NE(pc, nullptr);
    }

    object *top = nullptr;
    object *tp = nullptr;
    object *pc = nullptr;
};

TEST_F(PatcherControl, BgcolorSetsTheLockedBackgroundAtOnceOnTheMainThread)
{
    // Quarters are exact in binary floating point, so no rounding can blur the comparison. The
    // queue is deliberately not run: the colour must be there as soon as send returns.
    send(tp, "bgcolor", colour(0.25, 0.5, 0.75, 1.0));
    const t_jrgba now = locked_bgcolor(top);
    EXPECT_DOUBLE_EQ(now.red, 0.25);
    EXPECT_DOUBLE_EQ(now.green, 0.5);
    EXPECT_DOUBLE_EQ(now.blue, 0.75);
    EXPECT_EQ(thispatcher_getoutlet1(), nullptr) << "still current after the message";
}

TEST_F(PatcherControl, MessagesFromAnotherThreadRunLaterOnTheMainThreadInOrder)
{
    // Sent on the main thread and therefore applied at once, this gives a known red of 0.0 to
    // compare with while the other thread's messages wait.
    send(tp, "bgcolor", colour(0.0, 0.0, 0.0, 1.0));
    std::thread sender([&] {
        send(tp, "bgcolor", colour(0.1, 0.1, 0.1, 1.0));
        // Both messages set the same colour, so the last one run wins: 0.9, 0.8, 0.7 shows the
        // order was kept, 0.1 throughout would show it reversed.
        send(tp, "bgcolor", colour(0.9, 0.8, 0.7, 1.0));
    });
    // Joining first means both messages have been sent before the colour is read, and the read
    // cannot race with the sender.
    sender.join();
    EXPECT_DOUBLE_EQ(locked_bgcolor(top).red, 0.0) << "ran on the sending thread";
    run_main_queue();
    const t_jrgba now = locked_bgcolor(top);
    EXPECT_DOUBLE_EQ(now.red, 0.9);
    EXPECT_DOUBLE_EQ(now.green, 0.8);
    EXPECT_DOUBLE_EQ(now.blue, 0.7);
}

TEST_F(PatcherControl, AScriptFromAnotherThreadRunsLaterOnTheMainThread)
{
    t_jbox *box = jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(top), gensym("pc"));
    ASSERT_NE(box, nullptr);
    // The box must start visible, or the last check could pass without the script having done
    // anything.
    ASSERT_EQ(box->hidden, 0);
    std::vector<atom> words(2);
    atom_setsym(&words[0], gensym("hide"));
    atom_setsym(&words[1], gensym("pc"));
    std::thread sender([&] { send(tp, "script", words); });
    sender.join();
    EXPECT_EQ(box->hidden, 0) << "ran on the sending thread";
    run_main_queue();
    EXPECT_EQ(box->hidden, 1);
}

// Each message the patcher received through a thispatcher, with the left outlet current meanwhile.
struct Heard {
    std::string message;
    outlet *current;
};
// One entry is added per call, so the size counts how often the methods ran. It is global because
// a class method has no access to the test's locals.
std::vector<Heard> g_heard;

// The selector arrives as an argument, which lets this one function serve both messages and still
// record which came.
void note_heard(object *, symbol *s, long, atom *) { g_heard.push_back({s->name, thispatcher_getoutlet1()}); }

TEST_F(PatcherControl, WindowClosingIsAlwaysQueuedAndTheSenderIsCurrentWhileItRuns)
{
    // A static initializer runs once per process, so repeating the test does not add the methods
    // again. The class is shared by all patchers and keeps them afterwards.
    static const bool added = [] {
        vorlclass *c = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher);
        class_addmethod(c, vorl::as_method(note_heard), "wclose", AT_VARARGS, 0);
        class_addmethod(c, vorl::as_method(note_heard), "controltestnote", AT_VARARGS, 0);
        return true;
    }();
    (void)added;
    outlet *left = outlet_nth(tp, 0);
    const struct {
        const char *message;
        bool at_once;
    } cases[] = {{"controltestnote", true}, {"wclose", false}};
    for (const auto &c : cases) {
        g_heard.clear();
        send(tp, c.message);
        // For "controltestnote" the size is 1 here and must still be 1 after the queue has run, so
        // it is not delivered twice. For "wclose" it goes from 0 to 1.
        EXPECT_EQ(g_heard.size(), c.at_once ? 1u : 0u) << c.message;
        run_main_queue();
        ASSERT_EQ(g_heard.size(), 1u) << c.message;
        EXPECT_EQ(g_heard[0].message, c.message);
        EXPECT_EQ(g_heard[0].current, left) << c.message;
    }
}

TEST_F(PatcherControl, SavingWritesTheOlderTextForm)
{
    // The flag's line is written only when it is set: 0 leaves just the opening and end lines, 1
    // puts one more between them.
    const struct {
        long savewindow;
        const char *expected;
    } cases[] = {
        {0, "#N thispatcher;\r#Q end;\r"},
        {1, "#N thispatcher;\r#Q savewindow 1;\r#Q end;\r"},
    };
    for (const auto &c : cases) {
        // An untyped method call passes its arguments as pointer-sized words, so the long travels
        // as a void *.
        object_method(tp, gensym("savewindow"), reinterpret_cast<void *>(c.savewindow));
        binbuf *b = binbuf_new();
        object_method(tp, gensym("save"), b);
        char **text = nullptr;
        long size = 0;
        ASSERT_EQ(binbuf_totext(b, &text, &size), 0);
        // The length comes from size, so no terminating zero is needed. The text is copied into
        // the string before the handle is freed.
        EXPECT_EQ(std::string(*text, static_cast<size_t>(size)), c.expected) << c.savewindow;
        sysmem_freehandle(text);
        object_free(b);
    }
}

// A "remove" that names one box twice, sent from a patcher, frees that box once.
TEST_F(PatcherControl, RemoveNamingABoxTwiceFreesItOnce)
{
    object *patcher = load("objects/patchercontrol/remove_twice.vorlpat");
    ASSERT_NE(patcher, nullptr);
    // Without this check, the null expected at the end would also fit a patcher that never held
    // the box.
    ASSERT_NE(named(patcher, "gone"), nullptr);
    object_method(named(patcher, "rm"), _common_symbols->s_bang);
    run_main_queue();
    EXPECT_EQ(named(patcher, "gone"), nullptr);
    EXPECT_NE(named(patcher, "rm"), nullptr);
}

// The patchers that received "dblclick", standing in for showing their windows.
std::vector<object *> g_shown;

void note_shown(object *patcher) { g_shown.push_back(patcher); }

TEST_F(PatcherControl, OpenReachesOnlyThePatchersConnectedBelow)
{
    static const bool added = [] {
        vorlclass *c = class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher);
        class_addmethod(c, vorl::as_method(note_shown), "dblclick", 0);
        return true;
    }();
    (void)added;
    object *targets = load("objects/patchercontrol/pcontrol_targets.vorlpat");
    ASSERT_NE(targets, nullptr);
    g_shown.clear();
    send(named(targets, "pc"), "open");
    EXPECT_TRUE(g_shown.empty()) << "ran before the main thread's queue";
    run_main_queue();
    // Comparing whole lists fixes the count as well: one patcher, reached once.
    EXPECT_EQ(g_shown, std::vector<object *>{named(targets, "sub")});
    EXPECT_EQ(console(), std::vector<ConsoleLine>{}) << "the print box was not sent anything";
}

// A window list of one window showing a file, standing in for the editor's windows.
struct window_double {
    // The object header has to be the first member, so that a pointer to the window and a pointer
    // to its header are the same address.
    object ob;
    symbol *filepath;
    object *patcher;
};

// Null stands for an empty window list. The pointer does not own the window, so the test must
// reset it before freeing the object.
window_double *g_open_window = nullptr;

// The callback's result is passed back, and 0 is returned when there is no window to visit.
long iterate_windows(long (*fn)(object *, void *, object *), void *arg)
{
    return g_open_window ? fn(&g_open_window->ob, arg, &g_open_window->ob) : 0;
}

window_double *new_window()
{
    // The class is made and registered on the first call only, while each call allocates a new
    // window that the caller frees.
    static vorlclass *const window_class = [] {
        vorlclass *c = class_new("jwind", nullptr, nullptr, sizeof(window_double), nullptr, 0);
        class_addmethod(c, vorl::as_method(iterate_windows), "iterate", AT_DIRECT, 0);
        // Offset attributes read straight from the struct, so whatever the test stores in filepath
        // and patcher is what a lookup by attribute name finds.
        class_addattr(c, static_cast<object *>(attr_offset_new("filepath", _common_symbols->s_symbol, 0, nullptr,
                                                               nullptr, offsetof(window_double, filepath))));
        class_addattr(c, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(window_double, patcher))));
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    return static_cast<window_double *>(object_alloc(window_class));
}

TEST_F(PatcherControl, LoaduniqueOpensNoSecondCopyOfAnOpenFile)
{
    const std::string folder = std::string(VORL_TEST_DATA_DIR) + "/objects/patchercontrol/pcontrol_loaded.vorlpat";
    short path = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(folder.c_str(), &path, name), 0);
    // The messages below give a bare file name, so the folder holding the file is made the default
    // one to search.
    path_setdefault(path, 0);
    object *first = load("objects/patchercontrol/pcontrol_loaded.vorlpat");
    ASSERT_NE(first, nullptr);
    // Loading this file posts a line, as the last expectation shows. Clearing it here leaves the
    // console to report later copies only.
    clear_console();

    window_double *shown = new_window();
    char filepath[VORL_PATH_CHARS] = {};
    // The path is rebuilt from its folder and name, so it has the spelling path_topathname gives
    // and not the one the test put together.
    ASSERT_EQ(path_topathname(path, name, filepath), 0);
    shown->filepath = gensym(filepath);
    shown->patcher = first;
    g_open_window = shown;

    atom file;
    atom_setsym(&file, gensym("pcontrol_loaded.vorlpat"));
    object_method_typed(pc, gensym("loadunique"), 1, &file, nullptr);
    run_main_queue();
    EXPECT_EQ(console(), std::vector<ConsoleLine>{}) << "a second copy loaded";

    // The list is emptied before the window is freed, so that iterate cannot hand out a dead
    // object.
    g_open_window = nullptr;
    object_free(shown);
    object_method_typed(pc, gensym("loadunique"), 1, &file, nullptr);
    run_main_queue();
    // The first patcher is still loaded at this point, so it is the window list, and not the set
    // of loaded patchers, that decides whether a file counts as open.
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("loaded", "bang")}) << "no copy loaded once closed";
    for (object *copy : loaded_from("pcontrol_loaded.vorlpat"))
        if (copy != first)
            object_free(copy);
}

}  // namespace
