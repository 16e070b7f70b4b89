// The patcher's name, title, namespace and file suffix, the global name it may take, and the small
// questions other subsystems ask it (holding box, associated object, flags, named boxes, audio chain,
// hub, project, overridden prototypes).
#include <gtest/gtest.h>

#include "patcher/interface/interface_parameters.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/support/messages_support.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/loader.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::MessagesFixture;
using IdentityTest = MessagesFixture;

// A patcher holding another in the box "sub" (class "p").
constexpr const char *kNested = R"({"patcher":{"boxes":[
    {"box":{"id":"sub","vorlclass":"newobj","text":"p inner","patching_rect":[10,10,60,20],
            "patcher":{"boxes":[{"box":{"id":"deep","vorlclass":"newobj","text":"p deeper",
                                        "patching_rect":[10,10,60,20],"patcher":{"boxes":[]}}}]}}}]}})";

// Asks the box's object for its patcher with the "subpatcher" message instead of casting the
// object. An unknown id gives null. Each call goes down one level, so the bottom of kNested takes
// two: "sub", then "deep".
_jpatcher *inner(_jpatcher *p, const char *id)
{
    t_jbox *b = jpatcher_getboxfromid(p, gensym(id));
    return b ? reinterpret_cast<_jpatcher *>(object_method(jbox_getobject(b), gensym("subpatcher"), 0, nullptr))
             : nullptr;
}

TEST_F(IdentityTest, NameAndTitleMessagesStoreAndReadBack)
{
    _jpatcher *p = boxes({});
    object_method(p, gensym("setname"), gensym("mixer"));
    object_method(p, gensym("settitle"), gensym("Main Mixer"));
    EXPECT_EQ(p->name, gensym("mixer"));
    EXPECT_EQ(p->title, gensym("Main Mixer"));
    EXPECT_EQ(object_method(p, gensym("getname")), gensym("mixer"));
    // Title is read through its attribute as well, so the message, the field and the attribute
    // have to agree on one value.
    EXPECT_EQ(p->title, object_attr_getsym(p, gensym("title")));
    object_method(p, gensym("setclassnamespace"), gensym("dsp"));
    EXPECT_EQ(p->classnamespace, gensym("dsp"));
}

TEST_F(IdentityTest, NameTitleAndBackgroundLockAreAnnouncedToTheViews)
{
    _jpatcher *p = boxes({});
    vorl::test::recorder *view = make_recorder();
    // Put straight into the view list, the recorder hears what the patcher sends to its views. It
    // is taken out again below before its log is read, so the patcher doesn't keep it as a view.
    linklist_append(p->views, view);
    object_method(p, gensym("setname"), gensym("a"));
    object_method(p, gensym("settitle"), gensym("b"));
    send(p, "setbglock 1");
    send(p, "p named");
    linklist_chuckobject(p->views, view);
    // Four changes give four notices in the order sent. A new name is announced as "title" too,
    // both by "setname" and by "p named", so a view listening for "title" hears of either.
    EXPECT_EQ(heard(view), (std::vector<std::string>{"patchernotify title", "patchernotify title",
                                                     "patchernotify bglocked", "patchernotify title"}));
    EXPECT_EQ(p->name, gensym("named"));
}

TEST_F(IdentityTest, SetclassAndClearclassMarkTheWholeTree)
{
    _jpatcher *top = from_text(kNested);
    ASSERT_NE(top, nullptr);
    _jpatcher *mid = inner(top, "sub");
    ASSERT_NE(mid, nullptr);
    _jpatcher *bottom = inner(mid, "deep");
    ASSERT_NE(bottom, nullptr);
    // Marking starts at the patcher asked and goes down: mid and bottom become 1, while top, above
    // them, stays 0.
    object_method(mid, gensym("setclass"));
    EXPECT_EQ((std::vector<int>{top->abstraction, mid->abstraction, bottom->abstraction}),
              (std::vector<int>{0, 1, 1}));
    // Marking from the top first makes all three 1, so the clearing that follows has something to
    // undo at mid and bottom, and top shows that it doesn't climb.
    object_method(top, gensym("setclass"));
    object_method(mid, gensym("clearclass"));
    EXPECT_EQ((std::vector<int>{top->abstraction, mid->abstraction, bottom->abstraction}),
              (std::vector<int>{1, 0, 0}));
}

struct ExtensionCase {
    long size;
    const char *expected;  // null: the buffer is left untouched
};

// The suffix with its terminator needs nine bytes; a smaller buffer gets the empty text and nothing is
// written past the size given.
TEST_F(IdentityTest, ExtensionWritesTheSuffixOnlyWhereItFits)
{
    const std::vector<ExtensionCase> cases = {
        {0, nullptr}, {1, ""}, {8, ""}, {9, ".vorlpat"}, {64, ".vorlpat"},
    };
    _jpatcher *p = boxes({});
    for (const ExtensionCase &c : cases) {
        // Eight guard bytes follow the size under test. They also keep the vector from being empty
        // at size 0, so data() points at real storage and buffer[0] can be read.
        std::vector<char> buffer(static_cast<size_t>(c.size) + 8, '#');
        object_method(p, gensym("extension"), buffer.data(), reinterpret_cast<void *>(c.size));
        if (c.expected)
            EXPECT_STREQ(buffer.data(), c.expected) << "size " << c.size;
        else
            EXPECT_EQ(buffer[0], '#') << "size " << c.size;
        // For size 8 the vector has 16 bytes, and bytes 8 to 15 must still be '#'. What lies
        // between the terminator and the size isn't checked.
        for (size_t i = static_cast<size_t>(c.size); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], '#') << "byte " << i << " written past a buffer of " << c.size;
    }
}

TEST_F(IdentityTest, UniqueGlobalPatcherNameSkipsNamesOtherPatchersHold)
{
    _jpatcher *holder = boxes({});
    _jpatcher *second = boxes({});
    _jpatcher *asker = boxes({});
    // The message answers with a symbol, which object_method hands back as an untyped pointer.
    const auto unique = [&](_jpatcher *p, const char *name) {
        return static_cast<symbol *>(object_method(p, gensym("uniqueglobalpatchername"), gensym(name)));
    };
    EXPECT_EQ(unique(asker, "msgs_free"), gensym("msgs_free"));
    object_attr_setsym(holder, gensym("globalpatchername"), gensym("msgs_taken"));
    // A taken name gets a number in brackets, starting at 1.
    EXPECT_EQ(unique(asker, "msgs_taken"), gensym("msgs_taken[1]"));
    EXPECT_EQ(unique(holder, "msgs_taken"), gensym("msgs_taken")) << "a patcher's own name is its own";
    // The second patcher takes the very name just offered to the asker, so the numbering has to
    // move on: "msgs_taken" and "msgs_taken[1]" are held, and "msgs_taken[2]" is the first one
    // free.
    object_attr_setsym(second, gensym("globalpatchername"), gensym("msgs_taken[1]"));
    EXPECT_EQ(unique(asker, "msgs_taken"), gensym("msgs_taken[2]"));
    // Both names are given up at the end, since a global name still held could change what a later
    // test is answered.
    object_attr_setsym(holder, gensym("globalpatchername"), _common_symbols->s_empty);
    object_attr_setsym(second, gensym("globalpatchername"), _common_symbols->s_empty);
}

TEST_F(IdentityTest, RelationsAndFlags)
{
    _jpatcher *top = from_text(kNested);
    _jpatcher *mid = inner(top, "sub");
    ASSERT_NE(mid, nullptr);
    // The holding patcher is found from inside the box; top lies in no box, so it has none.
    EXPECT_EQ(object_method(mid, gensym("getvnewobjparent")), top);
    EXPECT_EQ(object_method(top, gensym("getvnewobjparent")), nullptr);
    EXPECT_EQ(object_method(mid, gensym("getlocked")), nullptr);
    object *assoc = &make_recorder()->ob;
    object_method(top, gensym("setassoc"), assoc);
    EXPECT_EQ(object_method(top, gensym("getassoc")), assoc);
    // Taken back so that the patcher isn't left pointing at the recorder.
    object_method(top, gensym("setassoc"), nullptr);
    // Numbers travel through object_method as pointer-sized values, in both directions, hence the
    // casts. The 5 shows that any nonzero value is reduced to 1; passing 1 would prove nothing.
    object_method(top, gensym("setcompiledflag"), reinterpret_cast<void *>(5));
    EXPECT_EQ(top->compiled, 1) << "stored as 0 or 1";
    EXPECT_EQ(reinterpret_cast<long>(object_method(top, gensym("getcompiledflag"))), 1);
    EXPECT_EQ(reinterpret_cast<long>(object_method(top, gensym("getfreed"))), 0);
}

TEST_F(IdentityTest, BoxNamesAndNamedBoxes)
{
    // The third box has no varname, so it must be missing from the list of names.
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
        {"box":{"id":"obj-1","vorlclass":"newobj","text":"fan b","varname":"alpha","patching_rect":[0,0,40,20]}},
        {"box":{"id":"obj-2","vorlclass":"newobj","text":"fan b","varname":"beta","patching_rect":[0,40,40,20]}},
        {"box":{"id":"obj-3","vorlclass":"newobj","text":"fan b","patching_rect":[0,80,40,20]}}]}})");
    long count = 0;
    symbol **names = nullptr;
    ASSERT_EQ(jpatcher_getboxnames(p, &count, &names), 0);
    std::vector<std::string> got;
    for (long i = 0; i < count; ++i)
        got.push_back(names[i]->name);
    // The array belongs to the caller. Its names were copied into strings first, so nothing below
    // reads it.
    sysmem_freeptr(names);
    // Sorted because the order in which the names come isn't part of the check.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(object_method(p, gensym("getnamedbox"), gensym("beta")), box(p, "obj-2"));
    EXPECT_EQ(object_method(p, gensym("getnamedbox"), gensym("gamma")), nullptr);
    // With nowhere to put the count the call fails with -1.
    EXPECT_EQ(jpatcher_getboxnames(p, nullptr, &names), -1);
}

TEST_F(IdentityTest, TheAudioChainIsTheNearestOneUpTheTree)
{
    _jpatcher *top = from_text(kNested);
    _jpatcher *mid = inner(top, "sub");
    _jpatcher *bottom = inner(mid, "deep");
    vorl::test::recorder *chain = make_recorder();
    // Asked before any chain is set, so that the answers below can be put down to the calls that
    // set one.
    EXPECT_EQ(jpatcher_getdspchain(bottom), nullptr);
    // Set on top alone: bottom has to climb through mid to find it.
    object_method(top, gensym("setdspchain"), chain);
    EXPECT_EQ(object_method(bottom, gensym("getdspchain")), chain) << "through the holding boxes";
    // The chain is told which patcher now refers to it, and the recorder logs that patcher's
    // address as a number.
    EXPECT_EQ(heard(chain), (std::vector<std::string>{"refpatcher " + std::to_string(reinterpret_cast<intptr_t>(top))}));
    object_method(top, gensym("setdspchain"), chain);
    EXPECT_EQ(heard(chain).size(), 1u) << "the same chain again changes nothing";

    vorl::test::recorder *own = make_recorder();
    // Now mid has a chain of its own, which is nearer to bottom than the one on top and wins.
    jpatcher_setdspchain(mid, &own->ob);
    EXPECT_EQ(jpatcher_getdspchain(bottom), &own->ob);
    // Setting null tells the old chain that the patcher has let go, which balances the reference
    // it was told of.
    jpatcher_setdspchain(mid, nullptr);
    EXPECT_EQ(heard(own).back(), "derefpatcher " + std::to_string(reinterpret_cast<intptr_t>(mid)));

    // The symbol is shared by the whole process, so its pointer has to be set to null again below,
    // or it would still be in force for later lookups.
    gensym("__poly~__")->thing = chain;
    _jpatcher *loose = boxes({});
    EXPECT_EQ(jpatcher_getdspchain(loose), nullptr) << "no chain while a poly instance is made";
    gensym("__poly~__")->thing = nullptr;

    // The recorder answers 42 to what it is sent, so a 42 from the patcher shows that the chain's
    // answer is handed back unchanged. The chain gets the message under another name, with the
    // patcher as its first argument.
    own->answer = reinterpret_cast<void *>(42);
    jpatcher_setdspchain(loose, &own->ob);
    EXPECT_EQ(object_method(loose, gensym("signal_getcpuusage"), reinterpret_cast<void *>(7), nullptr),
              reinterpret_cast<void *>(42));
    EXPECT_EQ(heard(own).back(), "getcpuusage_forpatcher " + std::to_string(reinterpret_cast<intptr_t>(loose)));
    jpatcher_setdspchain(loose, nullptr);
    // With its chain gone, the patcher has nobody to ask and answers null.
    EXPECT_EQ(jpatcher_signal_getcpuusage(loose, nullptr, nullptr), nullptr);
    jpatcher_setdspchain(top, nullptr);
}

TEST_F(IdentityTest, HubAndProjectAreAskedOfTheirProviders)
{
    _jpatcher *top = from_text(kNested);
    _jpatcher *mid = inner(top, "sub");
    EXPECT_EQ(jpatcher_gethub(mid, 1), nullptr) << "no parameter system installed";
    struct HubTable : interface_parameters {
        object *kept = nullptr;
        // Answers only when asked to create, so the two calls below show that the flag reaches the
        // provider: 1 gives the hub, 0 gives null.
        object *hub(object *, long create) override { return create ? kept : nullptr; }
    } table;
    table.kept = &make_recorder()->ob;
    // The installed interface is shared and table lives on this function's stack, so the former
    // one has to be put back before the test returns.
    interface_parameters *previous = set_parameters_interface(&table);
    EXPECT_EQ(object_method(mid, gensym("gethub"), reinterpret_cast<void *>(1)), table.kept);
    EXPECT_EQ(object_method(mid, gensym("gethub"), nullptr), nullptr);
    set_parameters_interface(previous);

    vorl::test::recorder *project = make_recorder();
    // Set on top but asked of mid, so the answer has to come from up the tree. It is cleared at
    // the end so that top doesn't keep the recorder.
    top->project = &project->ob;
    EXPECT_EQ(object_method(mid, gensym("getproject")), &project->ob);
    object_method(mid, gensym("showproject"));
    EXPECT_EQ(selectors(project), (std::vector<std::string>{"vis"}));
    top->project = nullptr;
}

TEST_F(IdentityTest, OverriddenPrototypesAreMadeOnceByTheDefaultsObject)
{
    _jpatcher *p = boxes({});
    EXPECT_EQ(jpatcher_getoverriddenprototype(p, gensym("toggle")), nullptr) << "no defaults object";
    vorl::test::recorder *defaults = make_recorder();
    vorl::test::recorder *prototype = make_recorder();
    defaults->answer = prototype;
    object_obex_storeflags(p, gensym("defaults"), &defaults->ob, 1);
    // The defaults object makes the prototype on this first request; the message and the plain
    // function must then give the same one.
    EXPECT_EQ(object_method(p, gensym("getoverriddenprototype"), gensym("toggle")), &prototype->ob);
    EXPECT_EQ(jpatcher_getoverriddenprototype(p, gensym("toggle")), &prototype->ob);
    EXPECT_EQ(heard(defaults).size(), 1u) << "the second answer comes from the table";
    // The table must not free the recorder it lends out.
    object_obex_chuck(p, gensym("defaults"));
    object *table = nullptr;
    // The table hangs on the patcher itself, under its own key, and is indexed by the class name
    // that was asked for.
    ASSERT_EQ(object_obex_lookup(p, gensym("overriddenprototypes"), &table), 0);
    hashtab_chuckkey(reinterpret_cast<_hashtab *>(table), gensym("toggle"));
}

TEST_F(IdentityTest, TheDontShowSwitchAndTheNextPrototypeTable)
{
    _jpatcher *p = boxes({});
    EXPECT_EQ(object_method(p, gensym("getdontshowsubpatcher")), nullptr);
    // Set through one patcher but read with no patcher given: it is one switch for all of them, so
    // it is put back to 0 afterwards.
    object_method(p, gensym("setdontshowsubpatcher"), reinterpret_cast<void *>(1));
    EXPECT_EQ(jpatcher_getdontshowsubpatcher(), 1);
    jpatcher_setdontshowsubpatcher(0);
    _hashtab *table = hashtab_new(0);
    // The setter returns the table it replaces. That one is put back before the new table is
    // freed; the other way round, the global would for a moment point at freed memory.
    _hashtab *previous = jpatcher_setnextobexprototype(table);
    EXPECT_EQ(jpatcher_getnextobexprototype(), table);
    jpatcher_setnextobexprototype(previous);
    object_free(table);
}

}  // namespace
