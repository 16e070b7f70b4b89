// The event reporter's output and stack listing, and the global event notifier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/eventcontext.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Records each message it is sent as its selector followed by its atoms as text.
struct Listener {
    // The object header comes first, so a pointer to the Listener is also a pointer to its object.
    object ob;
    // Points at the fixture's vector, which must outlive the messages sent to this object.
    std::vector<std::string> *heard;
};

// Gives longs in decimal and symbols by name. Other types become "?", so an unexpected atom shows
// up as a mismatch instead of being read through the wrong union member.
std::string text_of(const atom &a)
{
    return a.type == AT_LONG ? std::to_string(a.value.longval) : a.type == AT_SYMBOL ? a.value.sym->name : "?";
}

// Selector and atoms go into one flat list, so an event with six atoms adds seven strings. Message
// boundaries are not kept, which is why tests that report more than once clear the list in
// between.
void listener_anything(Listener *x, symbol *s, long argc, atom *argv)
{
    std::vector<std::string> line{s->name};
    for (long i = 0; i < argc; ++i)
        line.push_back(text_of(argv[i]));
    for (const std::string &item : line)
        x->heard->push_back(item);
}

// The class is made on the first call and kept for the whole run. That call must come after
// obex_init(), as it does in SetUp.
vorlclass *listener_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("eventlistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(made, as_method(listener_anything), "anything", AT_VARARGS, 0);
        return made;
    }();
    return c;
}

// A patcher with a file name and a project with a name, as far as the reporter asks of them.
struct Named {
    object ob;
    symbol *filename;
    symbol *name;
    object *project;
};

// Makes a class whose three attributes read straight from the fields of Named by offset. Patcher
// and project share the layout, so only the class name tells them apart.
vorlclass *named_class(const char *class_name)
{
    vorlclass *c = class_new(class_name, nullptr, nullptr, sizeof(Named), nullptr, 0);
    class_addattr(c, static_cast<object *>(attr_offset_new("filename", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(Named, filename))));
    class_addattr(c, static_cast<object *>(attr_offset_new("name", _common_symbols->s_symbol, 0, nullptr, nullptr,
                                                           offsetof(Named, name))));
    class_addattr(c, static_cast<object *>(attr_offset_new("project", _common_symbols->s_object, 0, nullptr, nullptr,
                                                           offsetof(Named, project))));
    return c;
}

// Either call makes both classes, once per run. Every class name other than "jpatcher" gives a
// project object.
Named *new_named(const char *class_name, const char *filename, const char *name)
{
    static vorlclass *const patcher = named_class("jpatcher");
    static vorlclass *const project = named_class("project");
    auto *x = static_cast<Named *>(object_alloc(std::string(class_name) == "jpatcher" ? patcher : project));
    x->filename = gensym(filename);
    x->name = gensym(name);
    return x;
}

class EventReporterTest : public testing::Test {
protected:
    std::vector<std::string> heard;
    eventreporter *reporter = nullptr;
    Listener *listener = nullptr;
    // Objects handed to keep(), freed in TearDown.
    std::vector<object *> made;

    void SetUp() override
    {
        // The order matters: the object system comes first, then the reporter, then the listener,
        // whose list must be set before it is connected to the outlet and can receive messages.
        obex_init();
        eventreporter_init();
        reporter = eventreporter_new(nullptr, 0, nullptr);
        ASSERT_NE(reporter, nullptr);
        listener = static_cast<Listener *>(object_alloc(listener_class()));
        listener->heard = &heard;
        ASSERT_EQ(outlet_add(outlet_nth(reporter, 0), listener), 0);
    }
    void TearDown() override
    {
        // Open contexts may point at the objects freed below, so they are closed first. The
        // reporter then goes before the listener on its outlet.
        while (eventcontext_get())
            eventcontext_end();
        object_free(reporter);
        object_free(listener);
        for (object *x : made)
            object_free(x);
    }
    // Takes over the freeing of x and returns it as a plain object, the type that the project
    // field holds.
    object *keep(Named *x)
    {
        made.push_back(&x->ob);
        return &x->ob;
    }
    // Calls the reporter's handler directly, so the output has already reached the listener when
    // this returns.
    void report() { eventreporter_anything(reporter, gensym("bang"), 0, nullptr); }
};

TEST_F(EventReporterTest, WithoutAContextPostsAndOutputsNones)
{
    report();
    EXPECT_TRUE(was_posted("no event context"));
    EXPECT_EQ(heard, (std::vector<std::string>{"event", "<none>", "<none>", "0", "<none>", "<none>", "<none>"}));
}

TEST_F(EventReporterTest, NamesKindsAndVariants)
{
    struct Case {
        int64_t kind, variant;
        const char *kind_name, *variant_name;
    };
    // Pairs of kind and variant with the names expected for them. The last rows cover numbers
    // without a name of their own, such as 18 with 772 or -1 with 257, which must give
    // "class_other" and "variant_other".
    const Case cases[] = {
        {0, 0, "class_unknown", "variant_none"},        {1, 256, "class_startup", "variant_command"},
        {2, 512, "class_ui", "variant_mouse"},          {2, 768, "class_ui", "variant_keyboard"},
        {2, 769, "class_ui", "variant_entertext"},      {2, 770, "class_ui", "variant_paint"},
        {2, 771, "class_ui", "variant_window"},         {3, 0, "class_queue", "variant_none"},
        {4, 0, "class_scheduler", "variant_none"},      {5, 0, "class_sysqueue", "variant_none"},
        {6, 0, "class_audio", "variant_none"},          {7, 0, "class_midi", "variant_none"},
        {8, 1024, "class_loading", "variant_construction"}, {8, 1025, "class_loading", "variant_loadbang"},
        {8, 1026, "class_loading", "variant_vorltilde"},    {8, 1027, "class_loading", "variant_kvxd"},
        {9, 2304, "class_other", "variant_other"},      {18, 772, "class_other", "variant_other"},
        {-1, 257, "class_other", "variant_other"},
    };
    for (const Case &c : cases) {
        heard.clear();
        // The value 42 matches no kind or variant in the table, so the fourth item can only be the
        // context's value. Closing the context in each round keeps the stack from growing over the
        // cases.
        eventcontext_begin(c.kind, c.variant, 42, nullptr);
        report();
        eventcontext_end();
        EXPECT_EQ(heard, (std::vector<std::string>{"event", c.kind_name, c.variant_name, "42", "<none>", "<none>",
                                                   "<none>"}))
            << c.kind << " " << c.variant;
    }
}

TEST_F(EventReporterTest, NamesTheObjectsPatcherFileAndProject)
{
    Named *project = new_named("project", "", "Songs");
    Named *patcher = new_named("jpatcher", "song.vlp", "");
    // The reporter reaches the project's name through this link, from the context's object to its
    // project.
    patcher->project = keep(project);
    keep(patcher);
    eventcontext_begin(8, 1025, 0, patcher);
    report();
    EXPECT_EQ(heard, (std::vector<std::string>{"event", "class_loading", "variant_loadbang", "0", "jpatcher",
                                               "song.vlp", "Songs"}));

    heard.clear();
    patcher->filename = gensym("");
    project->name = gensym("");
    report();
    EXPECT_EQ(heard, (std::vector<std::string>{"event", "class_loading", "variant_loadbang", "0", "jpatcher",
                                               "patcher_untitled", "project_untitled"}));

    heard.clear();
    // With the patcher's link cut, the project name in the last report can only come from the
    // project object itself.
    patcher->project = nullptr;
    eventcontext_begin(0, 0, 0, project);
    report();
    EXPECT_EQ(heard, (std::vector<std::string>{"event", "class_unknown", "variant_none", "0", "project", "<none>",
                                               "project_untitled"}))
        << "a project names itself";
}

TEST_F(EventReporterTest, AnObjectOutsideAPatcherHasNoFileOrProject)
{
    eventcontext_begin(3, 0, 5, listener);
    report();
    EXPECT_EQ(heard, (std::vector<std::string>{"event", "class_queue", "variant_none", "5", "eventlistener", "<none>",
                                               "<none>"}));
}

TEST_F(EventReporterTest, PrintsTheStackFromTheInnermostOutward)
{
    eventcontext *outer = eventcontext_begin(1, 0, 0, nullptr);
    eventcontext *inner = eventcontext_begin(2, 512, 3, listener);
    eventreporter_printeventstack(reporter);
    // Numbering starts at 1 with the innermost context. Only a context with an object gets a
    // second line, so two contexts give three lines here. The ids are read from the records
    // because their counter runs on from test to test.
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{
                                  "1: id: " + std::to_string(inner->id) + " class: 2 variant: 512 flags: 3",
                                  "object class: eventlistener",
                                  "2: id: " + std::to_string(outer->id) + " class: 1 variant: 0 flags: 0",
                              }));
}

// Stands outside the fixture, so it has to start the object system itself.
TEST(GlobalEventNotifier, IsMadeOnceAndBound)
{
    obex_init();
    EXPECT_EQ(global_eventnotifier_init(), 1);
    // The notifier is found through its symbol: the thing field holds the one instance.
    auto *notifier = static_cast<object *>(gensym("##eventnotifier##")->thing);
    ASSERT_NE(notifier, nullptr);
    EXPECT_STREQ(object_classname(notifier)->name, "##global_eventnotifier##");
    EXPECT_EQ(global_eventnotifier_init(), 1);
    EXPECT_EQ(gensym("##eventnotifier##")->thing, notifier) << "the second call makes no other";

    // Clearing the binding while the instance still exists makes the next call answer 0; it does
    // not make a second notifier to fill the gap.
    gensym("##eventnotifier##")->thing = nullptr;
    EXPECT_EQ(global_eventnotifier_init(), 0) << "an instance without its binding";
    // The symbol is shared by the whole process, so the binding is restored, and the call after it
    // answers 1 again.
    gensym("##eventnotifier##")->thing = notifier;
    EXPECT_EQ(global_eventnotifier_init(), 1);
}

}  // namespace
}  // namespace vorl::test
