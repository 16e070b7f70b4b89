// The patcher object: how each way of making it sets it up, what it keeps process-wide, the scheduler
// and load context it runs its construction in, and the order in which it is freed.
#include <gtest/gtest.h>

#include "patcher/boxes/jbox.h"
#include "patcher/boxes/jpatcher_classfactory.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/jpatcher_class.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/patcherutils.h"
#include "patcher/support/patcher_test_support.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/sched.h"

namespace {

using vorl::test::free_patcher;
using vorl::test::make_patcher;

class PatcherTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        patchers_at_start = vorl::patcher::patcher_instances();
        boxes_at_start = vorl::patcher::box_instances();
    }
    void TearDown() override
    {
        EXPECT_EQ(vorl::patcher::patcher_instances(), patchers_at_start) << "jpatcher_instances is back";
        EXPECT_EQ(vorl::patcher::box_instances(), boxes_at_start) << "jbox_instances is back";
    }
    long patchers_at_start = 0;
    long boxes_at_start = 0;
};

object *scheduler_of(_jpatcher *p)
{
    object *s = nullptr;
    object_obex_lookup(p, gensym("#S"), &s);
    return s;
}

TEST_F(PatcherTest, MadeWithNoArgumentsIsALockedHiddenBoxPatcher)
{
    _jpatcher *p = make_patcher();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(object_classname(p), gensym("jpatcher"));
    EXPECT_EQ(p->locked, 1);
    EXPECT_EQ(p->visviews, 0) << "not visible";
    EXPECT_EQ(p->classnamespace, gensym("box"));
    EXPECT_EQ(object_attr_getsym(p, gensym("classnamespace")), gensym("box"));
    for (const char *attr : {"title", "name", "filename"})
        EXPECT_EQ(object_attr_getsym(p, gensym(attr)), gensym("")) << attr;
    EXPECT_EQ(p->importing, 0);
    EXPECT_EQ(p->nextboxid, 1);
    EXPECT_EQ(_common_symbols->s_pound_P->thing, nullptr) << "#P is given back";
    EXPECT_TRUE(vorl::patcher::is_toplevel(&p->p_ob));
    EXPECT_EQ(jpatcher_frompatcherid(p->originid), p);
    symbol *ns = nullptr;
    symbol *name = nullptr;
    EXPECT_EQ(object_findregisteredbyptr(&ns, &name, &p->p_ob), 0);
    EXPECT_EQ(ns, gensym("nobox"));
    EXPECT_EQ(vorl::test::first_originid(), gensym("pat-1")) << "the first patcher of the process";
    symbol *origin = p->originid;
    free_patcher(p);
    EXPECT_EQ(jpatcher_frompatcherid(origin), nullptr);
}

TEST_F(PatcherTest, APatcherMakesItsControllerAndFreesIt)
{
    _jpatcher *p = make_patcher();
    ASSERT_NE(p->controller, nullptr);
    EXPECT_EQ(object_classname(p->controller), gensym("jpatchercontroller"));
    const auto *controller = reinterpret_cast<const _jpatchercontroller *>(p->controller);
    EXPECT_EQ(controller->patcher, &p->p_ob);
    EXPECT_STREQ(controller->logfile_name, "");
    free_patcher(p);
}

TEST_F(PatcherTest, OriginIdsRunOnFromOnePatcherToTheNext)
{
    _jpatcher *a = make_patcher();
    _jpatcher *b = make_patcher();
    long na = 0;
    long nb = 0;
    ASSERT_EQ(std::sscanf(a->originid->name, "pat-%ld", &na), 1);
    ASSERT_EQ(std::sscanf(b->originid->name, "pat-%ld", &nb), 1);
    EXPECT_EQ(nb, na + 1);
    free_patcher(b);
    free_patcher(a);
}

TEST_F(PatcherTest, OldFormArgumentsKeepThePatcherBoundWhileImporting)
{
    using vorl::test::long_atom;
    _jpatcher *p = make_patcher({long_atom(10), long_atom(20), long_atom(300), long_atom(200), long_atom(0),
                                 long_atom(1)});
    ASSERT_NE(p, nullptr);
    double rect[4] = {};
    ASSERT_EQ(object_attr_getdouble_array(p, gensym("defrect"), 4, rect), 4);
    EXPECT_EQ(rect[0], 10);
    EXPECT_EQ(rect[1], 20);
    EXPECT_EQ(rect[2], 300);
    EXPECT_EQ(rect[3], 200);
    EXPECT_EQ(p->locked, 0);
    EXPECT_GT(p->visviews, 0) << "visible";
    EXPECT_EQ(p->importing, 1);
    EXPECT_EQ(p->legacyformat, 1);
    EXPECT_EQ(_common_symbols->s_pound_P->thing, p) << "#P still names it";
    free_patcher(p);
    EXPECT_NE(_common_symbols->s_pound_P->thing, p);
}

struct DictionaryCase {
    const char *name;
    const char *attributes;
    long locked;
    const char *boxidprefix;
};

class PatcherDictionaryTest : public PatcherTest, public testing::WithParamInterface<DictionaryCase> {};

TEST_P(PatcherDictionaryTest, TakesItsSettingsFromTheDictionary)
{
    const DictionaryCase &k = GetParam();
    _dictionary *d = dictionary_sprintf("%s", k.attributes);
    atom a;
    atom_setobj(&a, d);
    _jpatcher *p = make_patcher({a});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->locked, k.locked);
    EXPECT_EQ(p->boxidprefix, gensym(k.boxidprefix));
    EXPECT_EQ(p->legacyformat, 0);
    EXPECT_EQ(p->importing, 0);
    EXPECT_EQ(_common_symbols->s_pound_P->thing, nullptr);
    free_patcher(p);
    object_free(d);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatcherDictionaryTest,
                         testing::Values(DictionaryCase{"NoLockedIsLocked", "@title x", 1, ""},
                                         DictionaryCase{"LockedZeroUnlocks", "@locked 0", 0, ""},
                                         DictionaryCase{"BoxIdPrefixIsNotRead", "@boxidprefix ui @locked 1", 1, ""}),
                         vorl::test::CaseName());

TEST_F(PatcherTest, ADictionaryNamingAnotherNamespaceHasNoParameterConnectorAndItsOwnFactory)
{
    _dictionary *d = dictionary_sprintf("@classnamespace dsp.joxa");
    atom a;
    atom_setobj(&a, d);
    _jpatcher *p = make_patcher({a});
    _jpatcher *q = make_patcher({a});
    EXPECT_EQ(p->classnamespace, gensym("dsp.joxa"));
    EXPECT_EQ(p->paramconnector, nullptr);
    object *factory = jpatcher_getclassfactory(p);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(jpatcher_getclassfactory(q), factory) << "one factory per namespace";
    _jpatcher *boxpatcher = make_patcher();
    EXPECT_EQ(jpatcher_getclassfactory(boxpatcher), _common_symbols->s_pound_N->thing);
    EXPECT_EQ(jpatcher_getclassfactory(nullptr), _common_symbols->s_pound_N->thing);
    free_patcher(boxpatcher);
    free_patcher(q);
    free_patcher(p);
    object_free(d);
}

TEST_F(PatcherTest, ATopLevelPatcherOwnsASchedulerChainedToTheGlobalOne)
{
    scheduler *before = scheduler_get();
    _jpatcher *p = make_patcher();
    ASSERT_NE(scheduler_of(p), nullptr);
    EXPECT_NE(reinterpret_cast<scheduler *>(scheduler_of(p)), before);
    EXPECT_EQ(object_attr_getobj(scheduler_of(p), gensym("owner")), &p->p_ob) << "freed after the patcher";
    EXPECT_EQ(scheduler_get(), before) << "the previous scheduler is current again";
    EXPECT_EQ(eventcontext_insideclass(8), 0) << "the load context is ended";
    free_patcher(p);
}

// The serial a context opened now gets; two calls differ by one when no context was opened between.
int64_t next_context_serial()
{
    eventcontext *probe = eventcontext_begin(3, 0, 0, nullptr);
    const int64_t id = probe->id;
    eventcontext_end();
    return id;
}

TEST_F(PatcherTest, ASubpatcherMadeDuringItsParentsLoadSharesItsSchedulerAndOpensNoContext)
{
    _jpatcher *parent = make_patcher();
    eventcontext_begin(8, 1024, 0, parent);
    _common_symbols->s_pound_P->thing = parent;
    const int64_t before = next_context_serial();
    _jpatcher *child = make_patcher();
    const int64_t after = next_context_serial();
    _common_symbols->s_pound_P->thing = nullptr;
    eventcontext_end();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(scheduler_of(child), scheduler_of(parent));
    EXPECT_EQ(after, before + 1) << "no event context was opened";
    EXPECT_FALSE(vorl::patcher::is_toplevel(&child->p_ob));
    EXPECT_EQ(child->savedpatcherbinding, nullptr);
    free_patcher(child);
    free_patcher(parent);
}

TEST_F(PatcherTest, ASubpatcherMadeOutsideALoadOpensItsOwnContext)
{
    _jpatcher *parent = make_patcher();
    _common_symbols->s_pound_P->thing = parent;
    const int64_t before = next_context_serial();
    _jpatcher *child = make_patcher();
    const int64_t after = next_context_serial();
    _common_symbols->s_pound_P->thing = nullptr;
    EXPECT_EQ(after, before + 2);
    EXPECT_EQ(scheduler_of(child), scheduler_of(parent));
    free_patcher(child);
    free_patcher(parent);
}

TEST_F(PatcherTest, ATopLevelPatcherMadeInsideAnotherLoadIsNotOutermost)
{
    eventcontext_begin(8, 1024, 0, nullptr);
    _jpatcher *inner = make_patcher();
    eventcontext_end();
    _jpatcher *outer = make_patcher();
    EXPECT_FALSE(vorl::patcher::is_toplevel(&inner->p_ob));
    EXPECT_TRUE(vorl::patcher::is_toplevel(&outer->p_ob));
    free_patcher(outer);
    free_patcher(inner);
    EXPECT_FALSE(vorl::patcher::is_toplevel(&outer->p_ob)) << "freeing removes it from the list";
}

TEST_F(PatcherTest, FreeingFreesTheCordsBeforeTheBoxes)
{
    _jpatcher *p = make_patcher();
    vorl::test::make_box(p, "testbox", "@id first");
    vorl::test::make_box(p, "testbox", "@id second");
    jpatcher_linkline(p, vorl::test::make_cord("cord-a"));
    jpatcher_linkline(p, vorl::test::make_cord("cord-b"));
    free_patcher(p);
    const std::vector<std::string> expected = {"cord-b", "cord-a", "second", "first"};
    EXPECT_EQ(vorl::test::freed_log(), expected) << "cords first, then boxes from the head of the list";
}

TEST_F(PatcherTest, ThePrototypeTableIsHandedDownTheTree)
{
    symbol *const next = gensym("##nextobexprototype##");
    _hashtab *table = hashtab_new(0);
    auto *handed = reinterpret_cast<object *>(dictionary_new());
    auto *local = reinterpret_cast<object *>(dictionary_new());
    hashtab_storeflags(table, gensym("handed"), handed, 0x200);
    hashtab_storeflags(table, gensym("local"), local, 0);
    // Neither owned nor an object: copying must keep it unowned, never turn it into an owned block.
    static long plain = 7;
    hashtab_storeflags(table, gensym("plain"), reinterpret_cast<object *>(&plain), 3);
    next->thing = table;
    _jpatcher *top = make_patcher();
    EXPECT_EQ(next->thing, table) << "the binding is given back";
    object *found = nullptr;
    EXPECT_EQ(object_obex_lookup(top, gensym("handed"), &found), 0);
    EXPECT_EQ(found, handed);
    EXPECT_EQ(object_obex_lookup(top, gensym("local"), &found), 0);
    EXPECT_EQ(found, local);
    EXPECT_EQ(object_obex_lookup(top, gensym("plain"), &found), 0);
    EXPECT_EQ(found, reinterpret_cast<object *>(&plain));
    object *own = nullptr;
    ASSERT_EQ(object_obex_lookup(top, gensym("##obexprototype##"), &own), 0);
    EXPECT_EQ(hashtab_getsize(reinterpret_cast<_hashtab *>(own)), 1) << "only the entries flagged 0x200";

    next->thing = nullptr;
    _common_symbols->s_pound_P->thing = top;
    _jpatcher *child = make_patcher();
    _common_symbols->s_pound_P->thing = nullptr;
    EXPECT_EQ(object_obex_lookup(child, gensym("handed"), &found), 0);
    EXPECT_EQ(found, handed);
    EXPECT_NE(object_obex_lookup(child, gensym("local"), &found), 0) << "not handed down";
    object *inherited = nullptr;
    EXPECT_EQ(object_obex_lookup(child, gensym("##obexprototype##"), &inherited), 0);
    EXPECT_EQ(inherited, own) << "the parent's table itself";
    free_patcher(child);
    free_patcher(top);
    object_free(table);  // the values were never the patchers' to free
}

// An object that stands for the patcher's associated object, its audio chain and a view, recording
// what it is told.
struct listener {
    object ob;
    object *told;
    std::vector<std::string> *log;
};

void listener_pclose(listener *x, object *patcher)
{
    x->log->push_back("pclose");
    x->told = patcher;
}

void listener_derefpatcher(listener *x, object *patcher)
{
    x->log->push_back("derefpatcher");
    x->told = patcher;
}

TEST_F(PatcherTest, FreeingTellsTheAssociatedObjectAndTheAudioChainAndLeavesTheViews)
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("testlistener", nullptr, nullptr, sizeof(listener), nullptr, 0);
        class_addmethod(k, vorl::as_method(listener_pclose), "pclose", AT_OBJECT, 0);
        class_addmethod(k, vorl::as_method(listener_derefpatcher), "derefpatcher", AT_OBJECT, 0);
        return k;
    }();
    std::vector<std::string> log;
    auto *assoc = static_cast<listener *>(object_alloc(c));
    auto *chain = static_cast<listener *>(object_alloc(c));
    auto *view = static_cast<listener *>(object_alloc(c));
    assoc->log = chain->log = view->log = &log;
    _jpatcher *p = make_patcher();
    p->assoc = &assoc->ob;
    p->dspchain = &chain->ob;
    linklist_append(p->views, view);
    free_patcher(p);
    const std::vector<std::string> expected = {"pclose", "derefpatcher"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(assoc->told, &p->p_ob);
    EXPECT_EQ(chain->told, &p->p_ob);
    EXPECT_FALSE(object_isnogood(view)) << "views are not freed with the patcher";
    for (listener *x : {assoc, chain, view})
        object_free(x);
}

TEST_F(PatcherTest, GlobalPatcherNamesAreKeptInTheirTable)
{
    _jpatcher *p = make_patcher();
    object_attr_setsym(p, gensym("globalpatchername"), gensym("mixer"));
    EXPECT_EQ(p->globalpatchername, gensym("mixer"));
    auto *table = reinterpret_cast<_hashtab *>(object_findregistered(gensym("nobox"), gensym("__pattr_marker_tab")));
    ASSERT_NE(table, nullptr);
    object *found = nullptr;
    EXPECT_EQ(hashtab_lookup(table, gensym("mixer"), &found), 0);
    EXPECT_EQ(found, &p->p_ob);
    object_attr_setsym(p, gensym("globalpatchername"), gensym("desk"));
    EXPECT_NE(hashtab_lookup(table, gensym("mixer"), &found), 0) << "the old name is gone";
    free_patcher(p);
    EXPECT_NE(hashtab_lookup(table, gensym("desk"), &found), 0) << "freeing removes the name";
}

}  // namespace
