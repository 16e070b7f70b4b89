// The patcher as a snapshot owner: the methods an outermost patcher gets of its own, the payload it
// makes from its hub, what applying a payload (or none) reaches and announces, and the hub's return to
// its defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "osc_doubles.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_identity.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/services/jpatcher_snapshots.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {


std::vector<std::string> &events()
{
    static std::vector<std::string> heard;
    return heard;
}

// A box object that records the snapshots and restores it is told of, by its scripting name.
struct snaptarget {
    object ob;
    object *patcher;
};

std::string name_in_patcher(snaptarget *x)
{
    for (void *box : jpatcher_listitems(reinterpret_cast<_jpatcher *>(x->patcher)->boxes))
        if (jbox_getobject(static_cast<t_jbox *>(box)) == &x->ob)
            return jbox_get_varname(static_cast<t_jbox *>(box))->name;
    return "?";
}

void *snaptarget_new()
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_box, gensym("snaptarget"));
    auto *x = static_cast<snaptarget *>(object_alloc(c));
    if (x)
        x->patcher = static_cast<object *>(_common_symbols->s_pound_P->thing);
    return x;
}

void snaptarget_apply(snaptarget *x, _dictionary *d)
{
    long value = 0;
    dictionary_getlong(d, gensym("value"), &value);
    events().push_back(name_in_patcher(x) + ":applysnapshot " + std::to_string(value));
}

void snaptarget_after(snaptarget *x) { events().push_back(name_in_patcher(x) + ":aftersnapshotrestore"); }

// A client of the patcher that records what it hears, and the patcher's "snapshotvalid" as it heard it.
struct listener {
    object ob;
    _jpatcher *patcher;
};

void listener_notify(listener *x, symbol *, symbol *message, void *, void *)
{
    if (message == gensym("aftersnapshotrestore"))
        events().push_back("notify:aftersnapshotrestore (snapshotvalid " +
                           std::to_string(object_attr_getlong(x->patcher, gensym("snapshotvalid"))) + ")");
}

// A class of the test, registered in "nobox", answering one message.
vorlclass *class_answering(const char *name, long size, const char *selector, method fn)
{
    vorlclass *made = class_new(name, nullptr, nullptr, size, nullptr, 0);
    class_addmethod(made, fn, selector, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, made);
    return made;
}

vorlclass *listener_class()
{
    static vorlclass *const c =
        class_answering("snapshotlistener", sizeof(listener), "notify", as_method(listener_notify));
    return c;
}

// A snapshot list that writes one key when asked to write itself.
void list_append(object *, _dictionary *d) { dictionary_appendlong(d, gensym("snapshotlist_written"), 1); }

vorlclass *list_class()
{
    static vorlclass *const c =
        class_answering("recordinglist", sizeof(object), "appendtodictionary", as_method(list_append));
    return c;
}

class PatcherSnapshots : public OscPatcherTest {
protected:
    void SetUp() override
    {
        OscPatcherTest::SetUp();
        static const bool made = [] {
            vorlclass *c = class_new("snaptarget", as_method(snaptarget_new), nullptr, sizeof(snaptarget), nullptr, 0);
            class_addmethod(c, as_method(snaptarget_apply), "applysnapshot", AT_DIRECT, 0);
            class_addmethod(c, as_method(snaptarget_after), "aftersnapshotrestore", AT_DIRECT, 0);
            class_register(_common_symbols->s_box, c);
            return true;
        }();
        (void)made;
        events().clear();
    }

    void TearDown() override
    {
        if (listener_)
            object_free(listener_);
        OscPatcherTest::TearDown();
    }

    // The patcher with a "snapshotvalid" of its own (as its snapshot list gives it) and a listener.
    void watch(_jpatcher *p)
    {
        object_addattr(p, static_cast<object *>(attribute_new("snapshotvalid", _common_symbols->s_long, 0, nullptr,
                                                              nullptr)));
        object_attr_setlong(p, gensym("snapshotvalid"), 0);
        listener_ = static_cast<listener *>(object_alloc(listener_class()));
        listener_->patcher = p;
        object_attach_byptr(&listener_->ob, &p->p_ob);
    }

    listener *listener_ = nullptr;
};

TEST_F(PatcherSnapshots, AnOutermostPatcherHasTheMethodsOfItsOwnUnlessHosted)
{
    auto *p = reinterpret_cast<_jpatcher *>(load("patcher/osc/snapshot_targets.vorlpat"));
    ASSERT_TRUE(p);
    auto *sub = reinterpret_cast<_jpatcher *>(named(&p->p_ob, "sub"));
    ASSERT_TRUE(sub);
    for (const char *name : {"cansnapshot", "snapshotname", "createsnapshotpayload", "applysnapshotpayload",
                             "getsearchdata", "getsnapshotlist"}) {
        EXPECT_NE(zgetfn(p, gensym(name)), nullptr) << name;
        EXPECT_EQ(zgetfn(sub, gensym(name)), nullptr) << name << " is the outermost patcher's own, not its class's";
    }
    symbol *name = nullptr, *type = nullptr;
    object_method(p, gensym("getsearchdata"), nullptr, &name, &type);
    EXPECT_EQ(type, gensym("patcher"));
    EXPECT_EQ(name, p->name);
    vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_HOSTED);
    _jpatcher *hosted = make();
    EXPECT_EQ(zgetfn(hosted, gensym("cansnapshot")), nullptr);
}

TEST_F(PatcherSnapshots, APayloadHoldsTheHubsValuesAndNoHubGivesNone)
{
    _jpatcher *p = make();
    object_attr_setsym(p, gensym("name"), gensym("synth"));
    symbol *type = nullptr, *subtype = nullptr, *name = nullptr;
    _dictionary *payload = reinterpret_cast<_dictionary *>(&p->p_ob);  // anything but null
    jpatcher_createsnapshotpayload(p, &type, &subtype, &name, &payload);
    EXPECT_EQ(payload, nullptr);
    EXPECT_EQ(jpatcher_cansnapshot(p), nullptr);
    EXPECT_EQ(jpatcher_backtodefault(p, nullptr), nullptr);

    fake_hub *hub = give_hub(p, 1);
    EXPECT_NE(jpatcher_cansnapshot(p), nullptr);
    jpatcher_createsnapshotpayload(p, &type, &subtype, &name, &payload);
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(type, gensym("patcher"));
    EXPECT_EQ(subtype, gensym("Undefined"));
    EXPECT_EQ(name, p->name);
    object *values = nullptr;
    ASSERT_EQ(dictionary_getdictionary(payload, gensym("valuedictionary"), &values), 0);
    long volume = 0;
    EXPECT_EQ(dictionary_getlong(reinterpret_cast<_dictionary *>(values), gensym("volume"), &volume), 0);
    EXPECT_EQ(volume, 7);
    EXPECT_EQ(jpatcher_backtodefault(p, nullptr), &hub->ob);
    EXPECT_EQ(*hub->asked, (std::vector<std::string>{"hasparameters", "getvaluedictionary", "backtodefault"}));
    object_free(payload);
}

TEST_F(PatcherSnapshots, ANullPayloadStillAnnouncesTheRestoreAndThenMarksTheSnapshotValid)
{
    _jpatcher *p = reinterpret_cast<_jpatcher *>(load("patcher/osc/snapshot_targets.vorlpat"));
    ASSERT_TRUE(p);
    watch(p);
    events().clear();
    jpatcher_applysnapshotpayload(p, nullptr);
    EXPECT_EQ(events(), (std::vector<std::string>{"notify:aftersnapshotrestore (snapshotvalid 0)",
                                                  "outer:aftersnapshotrestore"}))
        << "the patcher's own boxes only";
    EXPECT_EQ(object_attr_getlong(p, gensym("snapshotvalid")), 0) << "later, on the main thread";
    sched_dequeue();
    EXPECT_EQ(object_attr_getlong(p, gensym("snapshotvalid")), 1);
}

TEST_F(PatcherSnapshots, APayloadReachesTheHubAndTheObjectsItsBoxPathsName)
{
    _jpatcher *p = reinterpret_cast<_jpatcher *>(load("patcher/osc/snapshot_targets.vorlpat"));
    ASSERT_TRUE(p);
    fake_hub *hub = give_hub(p);
    _dictionary *payload = dictionary_new();
    _dictionary *values = dictionary_new();
    dictionary_appendlong(values, gensym("volume"), 3);
    dictionary_appenddictionary(payload, gensym("valuedictionary"), reinterpret_cast<object *>(values));
    _dictionary *children = dictionary_new();
    struct Child {
        const char *key;
        const char *boxpath;  // null: no box path
        long value;
    };
    for (const Child &c : {Child{"a", "obj-2::obj-1", 1}, Child{"b", "obj-9", 2}, Child{"c", nullptr, 3},
                           Child{"d", "obj-1", 4}}) {
        _dictionary *child = dictionary_new();
        if (c.boxpath)
            dictionary_appendsym(child, gensym("boxpath"), gensym(c.boxpath));
        dictionary_appendlong(child, gensym("value"), c.value);
        dictionary_appenddictionary(children, gensym(c.key), reinterpret_cast<object *>(child));
    }
    dictionary_appendlong(children, gensym("e"), 5);
    dictionary_appenddictionary(payload, gensym("childsnapshots"), reinterpret_cast<object *>(children));
    jpatcher_applysnapshotpayload(p, payload);
    EXPECT_EQ(*hub->asked, std::vector<std::string>{"setvaluedictionary volume 3"});
    std::vector<std::string> applied;
    for (const std::string &e : events())
        if (e.find(":applysnapshot") != std::string::npos)
            applied.push_back(e);
    std::sort(applied.begin(), applied.end());
    EXPECT_EQ(applied, (std::vector<std::string>{"inner:applysnapshot 1", "outer:applysnapshot 4"}))
        << "inside the subpatcher too; names that resolve to nothing reach nobody";
    object_free(payload);
    sched_dequeue();
}

TEST_F(PatcherSnapshots, TheSnapshotListWritesItselfIntoThePatcherDictionary)
{
    _jpatcher *p = make();
    _dictionary *d = dictionary_new();
    jpatcher_snapshot_appendtodictionary(p, d);
    EXPECT_EQ(dictionary_getentrycount(d), 0) << "no list, nothing written";
    auto *list = static_cast<object *>(object_alloc(list_class()));
    p->snapshots = list;
    EXPECT_EQ(jpatcher_get_snapshotlist(p), list);
    jpatcher_snapshot_appendtodictionary(p, d);
    EXPECT_TRUE(dictionary_hasentry(d, gensym("snapshotlist_written")));

    _dictionary *file = dictionary_new();
    ASSERT_EQ(jpatcher_appendtodictionary(p, file), 0);
    object *written = nullptr;
    ASSERT_EQ(dictionary_getdictionary(file, gensym("patcher"), &written), 0);
    EXPECT_TRUE(dictionary_hasentry(reinterpret_cast<_dictionary *>(written), gensym("snapshotlist_written")))
        << "saving the patcher writes its snapshot list's keys";
    object_free(file);
    p->snapshots = nullptr;
    object_free(list);
    object_free(d);
}

TEST_F(PatcherSnapshots, WithoutAHubTheValuesAreIgnored)
{
    _jpatcher *p = make();
    _dictionary *payload = dictionary_new();
    dictionary_appenddictionary(payload, gensym("valuedictionary"), reinterpret_cast<object *>(dictionary_new()));
    jpatcher_applysnapshotpayload(p, payload);
    EXPECT_EQ(jpatcher_gethub(p, 0), nullptr);
    object_free(payload);
    sched_dequeue();
}

}  // namespace
}  // namespace vorl::test
