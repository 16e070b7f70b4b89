// The global object's own families: its fields as hidden attributes, which of its messages are listed,
// the identity and target messages with their replies by name, the messages it accepts and ignores,
// quitting through the desktop's quit procedure, and the video extension's placeholder.
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

#include "app/core/palloxdummy.h"
#include "global_object.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/core/quittask.h"
#include "support/kernel/core_double.h"
#include "support/platform/child_process.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/sched.h"

namespace {

using vorl::test::GlobalObject;
using vorl::test::global_object;
using vorl::test::L;
using vorl::test::S;

using vorl::test::g_heard;
using vorl::test::recorder;

// Fixture that binds a recording object to the name "globalobject_listener", so a message that
// replies by name leaves its reply as text in g_heard. Messages that answer by their return value
// go through direct() instead.
class GlobalObjectFamilies : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        // g_heard is shared by the recorders, so what an earlier test heard is dropped before this
        // one compares the whole list.
        g_heard.clear();
        listener_ = recorder("globalobject_listener");
    }
    void TearDown() override
    {
        // The symbol outlives the test, so it is unbound before the listener is freed; a later
        // message sent by that name would otherwise reach freed memory.
        gensym("globalobject_listener")->thing = nullptr;
        object_free(listener_);
    }
    static long direct(const char *message)
    {
        // The method's returned pointer is read as a plain number, which suits the target messages
        // that answer with flag bits.
        return reinterpret_cast<long>(object_method(global_object(), gensym(message)));
    }
    object *listener_ = nullptr;
};

TEST_F(GlobalObjectFamilies, FieldsAreHiddenAttributesAndThoseOfCodeRefuseMessages)
{
    object *x = global_object();
    for (const char *name : {"activewindow", "eventinterval", "fontpanelfontcolor", "mixerlatency", "quitting",
                             "pbs_is_no_attribute", "quickrecord_state", "vorlurlproxy"}) {
        object *attr = static_cast<object *>(object_attr_get(x, gensym(name)));
        // This name must find nothing, which shows that the non-null answers for the other names
        // mean something.
        if (std::string(name) == "pbs_is_no_attribute") {
            EXPECT_EQ(attr, nullptr);
            continue;
        }
        ASSERT_NE(attr, nullptr) << name;
        // Being hidden is itself an attribute, set on the attribute object and not on the global
        // object.
        EXPECT_EQ(object_attr_getlong(attr, gensym("invisible")), 1) << name;
    }
    EXPECT_EQ(object_attr_getlong(x, gensym("mixerlatency")), 30);
    EXPECT_EQ(object_attr_getlong(x, gensym("isruntime")), 1);
    EXPECT_EQ(object_attr_getsym(x, gensym("vorlurlproxy")), gensym(""));

    send("quitting", {L(1)});  // kept by code only
    EXPECT_EQ(object_attr_getlong(x, gensym("quitting")), 0);
    send("locked", {L(0)});
    EXPECT_EQ(object_attr_getlong(x, gensym("locked")), 0);
    // Unlike "quitting", this field did take the message, so it is set to 1 from code for whatever
    // uses the global object next.
    object_attr_setlong(x, gensym("locked"), 1);

    // Code can set the object-valued field, and reading the struct directly shows that the
    // attribute and the field are the same storage.
    object_attr_setobj(x, gensym("activewindow"), listener_);
    EXPECT_EQ(reinterpret_cast<t_vorl *>(x)->activewindow, listener_);
    // TearDown frees the listener, so the field must not go on pointing at it.
    object_attr_setobj(x, gensym("activewindow"), nullptr);
}

TEST_F(GlobalObjectFamilies, OnlyTheListedMessagesOfTheOlderFamiliesAreListed)
{
    vorlclass *c = object_class(global_object());
    struct Case {
        const char *message;
        long undocumented;
    } cases[] = {{"getruntime", 0}, {"quit", 0},       {"clean", 0},       {"enablepathcache", 0},
                 {"setillustrationmode", 0}, {"printversion", 1}, {"quitnow", 1}, {"setpbs", 1},
                 {"showdebugger", 1}, {"v2", 1}};
    for (const Case &c_ : cases) {
        object *m = class_getmethod_object(c, gensym(c_.message));
        ASSERT_NE(m, nullptr) << c_.message;
        // 0 stands for a listed message and 1 for one that exists but is left out of the listing;
        // the check above makes sure that both kinds can be found.
        EXPECT_EQ(object_attr_getlong(m, gensym("undocumented")), c_.undocumented) << c_.message;
    }
}

TEST_F(GlobalObjectFamilies, IdentityRepliesGoToTheNamedObject)
{
    // The recorder notes an integer reply as "int" and its value, and a symbol reply as the bare
    // name. The version 0x905 is therefore heard as "int 2309", while "printversion" below posts
    // the same version as "9.0.5", one hex digit for each part.
    struct Case {
        const char *message;
        std::string heard;
    } cases[] = {{"getruntime", "int 1"}, {"getsystem", "macintosh"}, {"getarch", "x64"},
                 {"getversion", "int " + std::to_string(0x905)}};
    for (const Case &c : cases) {
        g_heard.clear();
        send(c.message, {S("globalobject_listener")});
        EXPECT_EQ(g_heard, std::vector<std::string>{c.heard}) << c.message;
        g_heard.clear();
        // With nothing bound to the name there is no one to reply to, and the message must pass
        // without a reply reaching the listener.
        send(c.message, {S("globalobject_nobody")});
        EXPECT_TRUE(g_heard.empty()) << c.message;
    }
    vorl::test::core_double().clear();
    send("printversion", {});
    EXPECT_EQ(vorl::test::posted_texts(), std::vector<std::string>{"9.0.5"});
}

TEST_F(GlobalObjectFamilies, TargetAnswersFollowTheFlagsButTheRuntimeIsAlwaysThere)
{
    // The flags belong to the whole process, so they are put back at the end; the checks in the
    // loop are all EXPECTs, which do not leave the test early.
    const int before = vorl_target_flags_get();
    for (int flags : {0x1, 0x6, 0x8 | 0x10, 0x20, 0x41, 0x2}) {
        vorl_target_flags_exchange(flags);
        g_heard.clear();
        send("getruntime", {S("globalobject_listener")});
        EXPECT_EQ(g_heard, std::vector<std::string>{"int 1"}) << flags;
        EXPECT_EQ(direct("gettargetflags"), flags);
        // The answer is the masked bits and not 0 or 1: flags 0x20 answer 32, flags 0x41 answer 1
        // because 0x40 is outside the mask, and flags 0x6 answer 0.
        EXPECT_EQ(direct("gettargeteditor"), flags & 0x21) << flags;
        EXPECT_EQ(direct("gettargetrtapp"), flags & 2) << flags;
        EXPECT_EQ(direct("gettargetrtany"), flags & 4) << flags;
        EXPECT_EQ(direct("gettargetkvz"), flags & 8) << flags;
    }
    vorl_target_flags_exchange(before);
}

TEST_F(GlobalObjectFamilies, PackageServerIsProductionUnlessDevelopment)
{
    auto *x = reinterpret_cast<t_vorl *>(global_object());
    // Each other value follows "development", so falling back to "production" shows as a change
    // and not as a value left over.
    for (const char *server : {"development", "anything", "development", "production"}) {
        send("setpbs", {S(server)});
        const char *expected = std::string(server) == "development" ? "development" : "production";
        EXPECT_EQ(x->pbs, gensym(expected)) << server;
        EXPECT_EQ(static_cast<symbol *>(object_method(global_object(), gensym("getpbs"))), gensym(expected));
    }
    symbol *name = nullptr;
    // "postname" answers through the pointer it is given, while "getpbs" and "getpattr_separator"
    // answer by their returned value, which the caller casts.
    object_method(global_object(), gensym("postname"), &name);
    EXPECT_EQ(name, gensym("vorl"));
    EXPECT_STREQ(static_cast<const char *>(object_method(global_object(), gensym("getpattr_separator"))), "::");
}

TEST_F(GlobalObjectFamilies, SystemAndRuntimeForwardOnlyWhenTheirFirstAtomPasses)
{
    auto *x = reinterpret_cast<t_vorl *>(global_object());
    // The first atom is the condition, the second the message to forward and the rest its
    // arguments. Nothing is forwarded when the condition fails, when no message follows it, or
    // when what follows is a number, as in 1 2. For "runtime" the symbol "yes" does not count as
    // 1.
    struct Case {
        std::vector<vorl::test::AtomValue> atoms;
        const char *message;
        const char *pbs;  // after "setpbs production" then the message
    } cases[] = {
        {{S("macintosh"), S("setpbs"), S("development")}, "system", "development"},
        {{S("windows"), S("setpbs"), S("development")}, "system", "production"},
        {{S("macintosh")}, "system", "production"},
        {{L(1), S("setpbs"), S("development")}, "runtime", "development"},
        {{L(0), S("setpbs"), S("development")}, "runtime", "production"},
        {{S("yes"), S("setpbs"), S("development")}, "runtime", "production"},
        {{L(1), L(2)}, "runtime", "production"},
    };
    for (const Case &c : cases) {
        // Every case starts from "production", so only a forwarded "setpbs" can lead to
        // "development".
        send("setpbs", {S("production")});
        send(c.message, c.atoms);
        EXPECT_EQ(x->pbs, gensym(c.pbs)) << c.message;
    }
}

TEST_F(GlobalObjectFamilies, SendattrSendsTheAttributeByItsName)
{
    send("sendattr", {S("globalobject_listener"), S("eventinterval")});
    // The listener hears the attribute's name as the message and its value as the argument.
    EXPECT_EQ(g_heard, std::vector<std::string>{"eventinterval 2"});
}

TEST_F(GlobalObjectFamilies, IgnoredMessagesAreAcceptedWithoutAnError)
{
    vorl::test::core_double().clear();
    send("showdebugger", {S("anything"), L(3)});
    send("v2", {});
    send("setvorlwindowsize", {L(1), L(2), L(3), L(4)});
    send("stop", {});
    send("setencrypt", {S("key")});
    send("importfontscale", {vorl::test::F(1.5)});
    EXPECT_TRUE(vorl::test::posted_texts().empty());
}

TEST_F(GlobalObjectFamilies, QuitMessagesEndTheApplicationThroughItsObject)
{
    // The recorder takes the place of the application object, so a quit is noted as "quit 1" and
    // the test program goes on running.
    object *application = recorder("vorlapplication");
    struct Case {
        const char *message;
        std::vector<vorl::test::AtomValue> atoms;
        bool queued;  // quits only once the main queue runs
        bool quits;
    } cases[] = {
        {"runtime", {L(0), S("quit")}, true, false},
        {"runtime", {L(1), S("quit")}, true, true},
        {"quit", {}, true, true},
        {"quitnow", {}, false, true},
    };
    for (const Case &c : cases) {
        g_heard.clear();
        send(c.message, c.atoms);
        if (c.queued) {
            EXPECT_TRUE(g_heard.empty()) << c.message;
            // "quit", sent directly or forwarded by "runtime", waits for the main queue, which
            // runs here; "quitnow" must have been heard without it.
            sched_dequeue();
        }
        EXPECT_EQ(g_heard, c.quits ? std::vector<std::string>{"quit 1"} : std::vector<std::string>{}) << c.message;
        EXPECT_EQ(object_attr_getlong(global_object(), gensym("quitting")), 1 * c.quits) << c.message;
        // The quit leaves the field at 1. It is reset from code, since the message "quitting" is
        // refused, so that the next case starts from 0.
        object_attr_setlong(global_object(), gensym("quitting"), 0);
    }
    gensym("vorlapplication")->thing = nullptr;
    object_free(application);
}

// The newest quit task, which "quitonprocessclose" installs to end its watcher, run as the quit runs
// it (the others, which earlier tests installed, are left for the program's end).
struct NewestQuitTask {
    // The head of the list is copied at construction, so this must be built right after the
    // message that installs the task, before another one is added. With an empty list both fields
    // are null and run() fails its assertion.
    NewestQuitTask() : fn(g_quittasks ? g_quittasks->fn : nullptr), arg(g_quittasks ? g_quittasks->arg : nullptr) {}
    void run()
    {
        ASSERT_NE(fn, nullptr);
        // Taken off the list before it runs, so the program's end does not run it again with the
        // same argument.
        quittask_remove2(fn, arg);
        fn(arg);
    }
    void *(*fn)(void *);
    void *arg;
};

// The application quits once the watched process has ended, on the main thread.
TEST_F(GlobalObjectFamilies, QuitOnProcessCloseQuitsWhenTheProcessEnds)
{
    object *application = recorder("vorlapplication");
    g_heard.clear();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        usleep(200 * 1000);
        // _exit ends the child without the exit handlers and output buffers it copied from the
        // test program.
        _exit(0);
    }
    send("quitonprocessclose", {L(child)});
    // Noted now, while the watcher's task is still the newest; it is run only after the quit has
    // been heard.
    NewestQuitTask watcher_end;
    sched_dequeue();
    EXPECT_TRUE(g_heard.empty()) << "the process still runs";
    // Waits at most 100 rounds of 50 ms, about 5 seconds, and stops at the first thing heard. The
    // queue has to be run in each round, because the watcher's quit arrives through it.
    for (int wait = 0; wait < 100 && g_heard.empty(); ++wait) {
        usleep(50 * 1000);
        sched_dequeue();
    }
    EXPECT_EQ(g_heard, std::vector<std::string>{"quit 1"});
    // The quit that follows joins the watcher's thread, which has ended by now.
    watcher_end.run();
    object_attr_setlong(global_object(), gensym("quitting"), 0);
    gensym("vorlapplication")->thing = nullptr;
    object_free(application);
}

// Quitting first ends the watcher's thread and joins it: the process ending afterwards asks nothing.
TEST_F(GlobalObjectFamilies, AQuitBeforeTheProcessEndsJoinsTheWatcherAndAsksNothingMore)
{
    object *application = recorder("vorlapplication");
    g_heard.clear();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child stays until it is ended below, so it surely outlives the watcher.
        pause();
        _exit(0);
    }
    send("quitonprocessclose", {L(child)});
    NewestQuitTask{}.run();
    vorl::test::end_child(child, "watched process");
    // Gives a watcher that was still alive time to notice the end and queue a quit, which the next
    // line would then deliver.
    usleep(300 * 1000);
    sched_dequeue();
    EXPECT_TRUE(g_heard.empty());
    gensym("vorlapplication")->thing = nullptr;
    object_free(application);
}

TEST_F(GlobalObjectFamilies, ThePlaceholderStandsForTheVideoExtensionUnderBothNames)
{
    void *bound = gensym("pallox")->thing;
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(gensym("plq")->thing, bound);
    EXPECT_EQ(object_classname(bound), gensym("palloxdummy"));
    // Asking for a new placeholder gives back the one already bound, not a second object.
    EXPECT_EQ(palloxdummy_new(), bound);
    // Without the extension on the search path a message changes nothing and reports nothing.
    vorl::test::core_double().clear();
    typedmess(static_cast<object *>(bound), gensym("matrix"), 0, nullptr);
    EXPECT_TRUE(vorl::test::posted_texts().empty());
}

}  // namespace
