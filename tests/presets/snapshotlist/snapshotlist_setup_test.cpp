// An object of any class made snapshot-able through the exported set-up: it gains the list's messages
// (marked as the list's) and attributes, its list goes when it goes, a class's own "embedsnapshot" and
// the "autosave" come from its document, and the hosted edition marks a snapshot no longer current only
// for classes that declare they cache no state.
#include <gtest/gtest.h>

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "parameters/symbols/parameter_symtab.h"
#include "presets/snapshotlist/snapshotlist.h"
#include "presets/support/knob_client.h"
#include "presets/support/snapshot_dictionaries.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/snapshot.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::dictionary_of_json;
using vorl::test::Knob;
using vorl::test::knob_class_named;

// Hears the "free" of the object it is attached to.
struct FreeWatch {
    // The object header comes first because the allocated object is cast to FreeWatch and its
    // address is passed on as an object.
    object ob;
    bool heard_free;
};

void freewatch_notify(FreeWatch *x, symbol *, symbol *message, object *, void *)
{
    // Other notifications are ignored, so the flag can only come from a "free".
    if (message == _common_symbols->s_free)
        x->heard_free = true;
}

FreeWatch *new_freewatch()
{
    // The static is filled on the first call, so the class is registered once however many watches
    // are made.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("snapshotsetup_freewatch", nullptr, nullptr, sizeof(FreeWatch), nullptr, 0);
        class_addmethod(made, vorl::as_method(freewatch_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<FreeWatch *>(object_alloc(c));
}

// Whether the object's own method of that name carries the list's mark.
bool marked_as_snapshot(object *x, const char *selector)
{
    // False in two cases: the object has no method object of that name, or it has one whose
    // "snapshot" attribute is not 1.
    auto *m = static_cast<object *>(object_getmethod_object(x, gensym(selector)));
    return m && object_attr_getlong(m, gensym("snapshot")) == 1;
}

// Adds nothing to the knob fixture; it gives these tests their own suite name.
class SnapshotSetup : public vorl::test::KnobFixture {};

TEST_F(SnapshotSetup, AnObjectOfAnyClassGainsTheListsMessagesAndItsListGoesWithIt)
{
    // Allocated directly, since the test itself frees this knob to see what becomes of its list.
    auto *outside = static_cast<Knob *>(object_alloc(knob_class_named("snapshotsetup_outside")));
    symbol *types[] = {gensym("knob"), gensym("list")};
    // The name "mine" and the origin "elsewhere" differ on purpose from what the list ends up
    // with, so the checks below can tell an ignored argument from a used one. Two types go in and
    // one is counted.
    _snapshotlist *made =
        snapshotlist_setup(&outside->ob, gensym("mine"), gensym("elsewhere"), 2, types, nullptr, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->client, &outside->ob);
    EXPECT_EQ(made->name, gensym("snapshotlist")) << "the name given is not used";
    EXPECT_EQ(made->origin, gensym("snapshotsetup_outside")) << "the origin is the class's name";
    EXPECT_EQ(made->typecount, 1) << "\"list\" is left out of the types";
    EXPECT_EQ(object_attr_getlong(outside, gensym("autosave")), 1);
    EXPECT_EQ(object_attr_attr_getsym(outside, gensym("autosave"), gensym("label")), gensym("Autosave Snapshot"));
    EXPECT_EQ(object_attr_attr_getsym(outside, gensym("autosave"), gensym("category")), gensym("Snapshot"));
    EXPECT_EQ(object_method(outside, gensym("snapshotlist")), made);

    for (const char *message : {"snapshot", "addsnapshot", "restore", "deletesnapshot", "exportsnapshot",
                                "importsnapshot", "setsnapshotname", "movesnapshot", "setembedsnapshot"})
        EXPECT_TRUE(marked_as_snapshot(&outside->ob, message)) << message;
    for (const char *code : {"getnumsnapshots", "proposename", "applysnapshot"})
        EXPECT_FALSE(marked_as_snapshot(&outside->ob, code)) << code << " is for code, not a message";

    outside->value = 6;
    // No document was given, so the list starts empty and this one snapshot makes the count 1.
    object_method_typed(outside, gensym("addsnapshot"), 0, nullptr, nullptr);
    forget_files_of(made);
    // An untyped call returns a pointer-sized value, so the count is compared as a pointer.
    EXPECT_EQ(object_method(outside, gensym("getnumsnapshots")), reinterpret_cast<void *>(1));

    FreeWatch *watch = new_freewatch();
    // The watch has to be attached before the knob is freed, or it would miss the notification.
    // After the free neither the knob nor the list may be touched; the watch is a separate object
    // and is freed on its own.
    object_attach_byptr_register(&watch->ob, &made->ob, _common_symbols->s_nobox);
    object_free(outside);
    EXPECT_TRUE(watch->heard_free) << "the object's store owns its list";
    object_free(watch);
}

TEST_F(SnapshotSetup, TheDocumentGivesAClassItsOwnEmbedsnapshotAndTheAutosave)
{
    vorlclass *embedding = knob_class_named("snapshotsetup_embedding");
    // The check keeps the attribute from being added a second time when the class already has it.
    // The attribute is bound to the offset of Knob's embed field, so the test can read the result
    // straight from the field.
    if (!class_attr_get(embedding, gensym("embedsnapshot")))
        class_addattr(embedding, static_cast<object *>(attr_offset_new("embedsnapshot", _common_symbols->s_long, 0,
                                                                        nullptr, nullptr, offsetof(Knob, embed))));
    // An embed of 7 means the document left the attribute alone, and a missing "autosave" gives 1.
    // For example {"embedsnapshot": 0} ends as embed 0 and autosave 1.
    struct Case {
        const char *document;
        long embed, autosave;
    } cases[] = {
        {R"({"embedsnapshot": 1, "autosave": 0})", 1, 0},
        {R"({"embedsnapshot": 0})", 0, 1},
        {R"({"autosave": 1})", 7, 1},
        {R"({})", 7, 1},
    };
    for (const Case &c : cases) {
        _dictionary *document = dictionary_of_json(c.document);
        Knob *k = make_knob(embedding);
        // 7 is a value no document here holds, and it must be set before make_list, which applies
        // the document.
        k->embed = 7;
        make_list(k, document);
        EXPECT_EQ(k->embed, c.embed) << c.document;
        EXPECT_EQ(object_attr_getlong(k, gensym("autosave")), c.autosave) << c.document;

        // The same document on a class without the attribute: the autosave is still taken from it,
        // while "embedsnapshot" must not appear on the object.
        Knob *plain = make_knob();
        make_list(plain, document);
        EXPECT_EQ(object_attr_getlong(plain, gensym("autosave")), c.autosave) << c.document;
        EXPECT_FALSE(object_attr_get(plain, gensym("embedsnapshot"))) << "a class without it gets none";
        // Freed after both lists have been made from it.
        object_free(document);
    }
}

TEST_F(SnapshotSetup, TheHostedEditionMarksASnapshotNoLongerCurrentOnlyForClassesThatCacheNoState)
{
    parameter_symtab_init();
    vorlclass *uncached = knob_class_named("snapshotsetup_uncached");
    vorlclass *cached = knob_class_named("snapshotsetup_cached");
    atom one, zero;
    atom_setlong(&one, 1);
    atom_setlong(&zero, 0);
    // One class declares the setting as 1 and the other as 0; the plain knob declares nothing,
    // which the table expects to act like 0.
    ASSERT_EQ(class_parameter_setinfo(uncached, 38, 1, &one), 0);  // "parameter_noblobcache"
    ASSERT_EQ(class_parameter_setinfo(cached, 38, 1, &zero), 0);
    // valid_after is the flag left after a change is reported: 0 when the snapshot was marked, 1
    // when the report was ignored. In the hosted edition the class with 1 ends at 0, while the
    // class with 0 and the plain knob stay at 1; outside it the result is 0 whatever the class
    // declares.
    struct Case {
        vorlclass *c;
        bool hosted;
        char valid_after;
    } cases[] = {
        {nullptr, false, 0}, {nullptr, true, 1}, {uncached, true, 0}, {cached, true, 1}, {cached, false, 0},
    };
    for (const Case &c : cases) {
        // The exchange returns the flags that were set. They cover both the making of the list and
        // the reported change, and are put back before the next case.
        const long flags = vorl_target_flags_exchange(c.hosted ? VORL_TARGET_HOSTED : VORL_TARGET_EDITOR);
        Knob *k = make_knob(c.c);
        _snapshotlist *l = make_list(k, nullptr);
        object_method(k, gensym("devalidatesnapshot"));
        vorl_target_flags_exchange(flags);
        EXPECT_EQ(l->snapshotvalid, c.valid_after)
            << (c.c ? class_nameget(c.c)->name : "plain knob") << (c.hosted ? ", hosted" : "");
    }
}

}  // namespace
