// Quitting: refused with an alert while the debugger holds a stopped message, cancelled when a window
// refuses to close (a quit asked for meanwhile returning at once), and otherwise told to the
// application object; cleaning reaches every window's patcher. The window class is a stand-in here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/quit.h"
#include "desktop_environment.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "kernel/object/object_test_support.h"
#include "support/kernel/class_stand_in.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"

namespace vorl::test {
namespace {

using vorl::as_method;

std::vector<std::string> g_events;
long g_refuse = 0;

// The global object's stand-in: its attribute "quitting", noted as it changes.
struct Global {
    object ob;
    char quitting;
};
// This setter replaces the plain store into the field, so it has to write the value itself. An
// empty argument list counts as 0.
vorl_err global_setquitting(Global *x, object *, long ac, atom *av)
{
    x->quitting = ac > 0 ? static_cast<char>(atom_getlong(av)) : 0;
    // to_string promotes the char to int, so the note reads "quitting 1" with a digit and not a
    // raw character.
    g_events.push_back("quitting " + std::to_string(x->quitting));
    return VORL_ERR_NONE;
}

// The window class's stand-in: closing all asks a quit again from inside (as a save question's answer
// could), then refuses or not.
long jwind_closeall()
{
    // Noted before the nested quit, so anything that quit did would appear after "closeall". If
    // the nested call did not return at once, it would ask to close all again, without end.
    g_events.push_back("closeall");
    wind_quit();
    return g_refuse;
}
struct Application {
    object ob;
};
void application_quit(Application *, long how) { g_events.push_back("application quit " + std::to_string(how)); }

struct Window {
    object ob;
    // May be null; the cleaning test has such a window.
    object *patcher;
};
struct Patcher {
    object ob;
    char dirty;
};
std::vector<Window *> g_windows;
// Calls fn with null, then the caller's argument, then the window, and ignores what fn returns.
long jwind_iterate(long (*fn)(object *, void *, object *), void *arg)
{
    for (Window *w : g_windows)
        fn(nullptr, arg, &w->ob);
    return 0;
}

// T sets the instance size. The lambdas passed as add capture nothing, so they convert to a plain
// function pointer; they also register the class where that is wanted.
template <class T>
vorlclass *make_class(const char *name, void (*add)(vorlclass *))
{
    vorlclass *c = class_new(name, nullptr, nullptr, sizeof(T), nullptr, 0);
    add(c);
    return c;
}

class Quit : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to run before the classes are made, as they use _common_symbols.
        objects_up();
        g_events.clear();
        g_refuse = 0;
        // The quit flag belongs to the process, so it is cleared before and after each test; a
        // quit that goes through leaves it at 1.
        g_vorl_quit.store(0);
        static vorlclass *const global_class = make_class<Global>("quit_test_global", [](vorlclass *c) {
            class_addattr(c, static_cast<object *>(attr_offset_new("quitting", _common_symbols->s_char, 0, nullptr,
                                                                   as_method(global_setquitting),
                                                                   offsetof(Global, quitting))));
            class_register(_common_symbols->s_nobox, c);
        });
        static vorlclass *const application_class = make_class<Application>("quit_test_app", [](vorlclass *c) {
            class_addmethod(c, as_method(application_quit), "quit", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, c);
        });
        global_ = static_cast<object *>(object_alloc(global_class));
        application_ = static_cast<object *>(object_alloc(application_class));
        // The code under test reaches both objects through these symbols, so they must be bound
        // before wind_quit is called.
        gensym("vorl")->thing = global_;
        gensym("vorlapplication")->thing = application_;
    }
    void TearDown() override
    {
        // The symbols are unbound before the objects are freed, so neither is left pointing at
        // freed memory.
        gensym("vorl")->thing = nullptr;
        gensym("vorlapplication")->thing = nullptr;
        object_free(global_);
        object_free(application_);
        g_vorl_quit.store(0);
    }
    // Kept out of SetUp because one test needs the window class to be absent. The class is built
    // once, but put in place on every call, since that test takes the name away.
    static void stand_in_windows()
    {
        static vorlclass *const c = [] {
            vorlclass *made = class_new("jwind", nullptr, nullptr, sizeof(Window), nullptr, 0);
            class_addmethod(made, as_method(jwind_closeall), "closeall", AT_DIRECT, 0);
            class_addmethod(made, as_method(jwind_iterate), "iterate", AT_DIRECT, 0);
            class_addattr(made, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                                      nullptr, offsetof(Window, patcher))));
            return made;
        }();
        ASSERT_EQ(stand_in_class(_common_symbols->s_nobox, c), VORL_ERR_NONE);
    }
    object *global_ = nullptr;
    object *application_ = nullptr;
};

TEST_F(Quit, WithoutWindowsTheApplicationIsToldToQuit)
{
    free_class_name(_common_symbols->s_nobox, gensym("jwind"));
    wind_quit();
    // There is no "closeall" between the two events: without a window class nobody is asked.
    EXPECT_EQ(g_events, (std::vector<std::string>{"quitting 1", "application quit 1"}));
    EXPECT_EQ(g_vorl_quit.load(), 1);
    EXPECT_EQ(wind_allclean(), nullptr);  // no window class: nothing to clean
}

TEST_F(Quit, AWindowRefusingCancelsTheQuitAndAQuitFromInsideReturnsAtOnce)
{
    // jwind_closeall asks for a quit again in both cases, yet "closeall" appears once, which shows
    // that the inner quit returned at once. The refusal comes first, so the second case also shows
    // that a cancelled quit does not block the next one.
    stand_in_windows();
    struct Case {
        long refuse;
        std::vector<std::string> events;
    } cases[] = {
        {1, {"quitting 1", "closeall", "quitting 0"}},
        {0, {"quitting 1", "closeall", "application quit 1"}},
    };
    for (const Case &c : cases) {
        g_events.clear();
        g_refuse = c.refuse;
        wind_quit();
        EXPECT_EQ(g_events, c.events) << c.refuse;
        EXPECT_EQ(g_vorl_quit.load(), c.refuse ? 0 : 1);
    }
}

TEST_F(Quit, WhileDebuggingQuittingIsRefusedWithAnAlertAndNothingElse)
{
    stand_in_windows();
    // The real list is set aside and replaced by one with a single entry, which makes the debugger
    // appear to hold a stopped message. It is put back before the checks.
    _linklist *held = s_traceloop_list;
    s_traceloop_list = linklist_new();
    int loop = 0;
    linklist_append(s_traceloop_list, &loop);
    std::string message;
    juce::StringArray buttons;
    // Set before wind_quit, which opens the alert. The captured locals outlive the callback
    // because it runs inside that call.
    when_modal_is<juce::AlertWindow>([&](juce::AlertWindow &alert) {
        message = alert.getName().toStdString();
        buttons = button_texts(alert);
        alert.exitModalState(1000);
    });
    wind_quit();
    // The list's one entry is the address of a local int, so nothing may free it as an object.
    linklist_chuck(s_traceloop_list);
    s_traceloop_list = held;
    // Not even "quitting 1" was noted: the refusal comes before the global object or the windows
    // are told anything.
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(g_vorl_quit.load(), 0);
    EXPECT_EQ(buttons, juce::StringArray("OK"));
    EXPECT_EQ(message, "Quitting is not possible now");
}

TEST_F(Quit, CleaningClearsTheDirtyMarkOfEveryWindowsPatcher)
{
    stand_in_windows();
    static vorlclass *const patcher_class = make_class<Patcher>("quit_test_patcher", [](vorlclass *c) {
        class_addattr(c, static_cast<object *>(attr_offset_new("dirty", _common_symbols->s_char, 0, nullptr, nullptr,
                                                               offsetof(Patcher, dirty))));
        // As a real patcher: cleaning is its "clean", its "dirty" takes no value from outside.
        class_addmethod(c, vorl::as_method(+[](Patcher *x) { x->dirty = 0; }), "clean", 0);
        class_register(_common_symbols->s_nobox, c);
    });
    auto *first = static_cast<Patcher *>(object_alloc(patcher_class));
    auto *second = static_cast<Patcher *>(object_alloc(patcher_class));
    first->dirty = second->dirty = 1;
    vorlclass *window_class = class_findbyname(_common_symbols->s_nobox, gensym("jwind"));
    Window *windows[3];
    for (Window *&w : windows)
        w = static_cast<Window *>(object_alloc(window_class));
    windows[0]->patcher = &first->ob;
    windows[1]->patcher = nullptr;  // a window without a patcher is passed over
    windows[2]->patcher = &second->ob;
    // The list borrows these pointers. It is emptied again before the windows are freed, so
    // jwind_iterate cannot reach a freed window.
    g_windows.assign(std::begin(windows), std::end(windows));
    wind_allclean();
    // The first patcher alone would not prove enough: the second is reached only if the walk
    // continues past the window that has none.
    EXPECT_EQ(first->dirty, 0);
    EXPECT_EQ(second->dirty, 0);
    g_windows.clear();
    for (Window *w : windows)
        object_free(w);
    object_free(first);
    object_free(second);
}

}  // namespace
}  // namespace vorl::test
