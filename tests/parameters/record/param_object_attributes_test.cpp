// The record's attributes that do more than store a value, on real boxes in parameter mode: the order
// and short name that ignore what does not fit, the learning mode the plug device answers, the
// automapping index another parameter of the hub already holds, the automation clients that hear the
// host's automation, the value a stored parameter keeps as atoms (its initial value first), and the
// flags a user meets.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "parameters/colors/param_global.h"
#include "parameters/record/param_object.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/core_double.h"
#include "support/parameters/param_owner.h"
#include "vorl/atomarray.h"
#include "vorl/atom.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::HubFixture;

// Fixture with three readers for the tests below: text_of goes through an attribute's getter,
// blob_text reads the record's kept atoms directly, and warnings counts console lines. Comparing
// the first two shows whether an attribute and the stored value agree.
class RecordAttributes : public HubFixture {
protected:
    static std::string text_of(_param_object *r, const char *name)
    {
        long ac = 0;
        atom *av = nullptr;
        char *text = nullptr;
        long size = 0;
        std::string result;
        // Starting from a zero count and a null pointer makes the getter allocate the atoms, which
        // are freed below. A failed read and an empty value both give an empty string.
        if (object_attr_getvalueof(r, gensym(name), &ac, &av) == 0 && ac > 0) {
            atom_gettext(ac, av, &size, &text, 0);
            result = text ? text : "";
        }
        sysmem_freeptr(text);
        sysmem_freeptr(av);
        return result;
    }
    static long warnings(const char *text)
    {
        long n = 0;
        // Only a line equal to the whole text counts. The total may include earlier lines, so
        // callers compare the counts before and after a step.
        for (const auto &line : vorl::test::core_double().lines())
            n += line.text == text ? 1 : 0;
        return n;
    }
    static std::string blob_text(_param_object *r)
    {
        long ac = 0;
        atom *av = nullptr;
        char *text = nullptr;
        long size = 0;
        // No array, a failed read and an empty array all count as no kept value. Unlike in text_of
        // the atoms are not freed, since they are the array's own storage.
        if (!r->blob_value || atomarray_getatoms(r->blob_value, &ac, &av) != 0 || ac == 0)
            return "(none)";
        atom_gettext(ac, av, &size, &text, 0);
        std::string result = text ? text : "";
        sysmem_freeptr(text);
        return result;
    }
};

TEST_F(RecordAttributes, OrderAndShortNameKeepWhatTheyHaveForAtomsThatDoNotFit)
{
    object *p = patcher_of(param_box("a", "Cutoff", R"(,"parameter_shortname":"Cut","parameter_order":3)"));
    _param_object *r = record(p, "a");
    ASSERT_NE(r, nullptr);
    atom a;
    // Each row sets the shared atom and then copies it through the comma operator, so the three
    // rows hold different values although they use one variable.
    const struct {
        atom value;
        long order;
    } orders[] = {{(atom_setfloat(&a, 7.5), a), 3}, {(atom_setsym(&a, gensym("x")), a), 3}, {(atom_setlong(&a, 9), a), 9}};
    // The rows build on each other: the float and the symbol leave the order of 3 from the box,
    // and only the integer changes it to 9.
    for (const auto &c : orders) {
        atom value = c.value;
        object_attr_setvalueof(r, gensym("parameter_order"), 1, &value);
        EXPECT_EQ(r->parameter_order, c.order);
    }
    // The empty name must leave "Low Pass" from the row before, so the order of the rows matters
    // here too.
    const struct {
        const char *text;
        const char *kept;
    } names[] = {{"Low Pass", "Low Pass"}, {"", "Low Pass"}, {"LP", "LP"}};
    for (const auto &c : names) {
        atom value;
        atom_setsym(&value, gensym(c.text));
        object_attr_setvalueof(r, gensym("parameter_shortname"), 1, &value);
        EXPECT_EQ(r->parameter_shortname, gensym(c.kept)) << c.text;
    }
    object_attr_setvalueof(r, gensym("parameter_shortname"), 0, nullptr);
    EXPECT_EQ(r->parameter_shortname, gensym("LP")) << "no atoms change nothing";

    // The host index is the hub's: users neither read nor write it; what a file parameter shows nobody sets.
    EXPECT_FALSE(object_attr_usercanset(r, gensym("parameter_index")));
    EXPECT_FALSE(object_attr_usercanget(r, gensym("parameter_index")));
    EXPECT_FALSE(object_attr_usercanset(r, gensym("parameter_fileref_path")));
    EXPECT_FALSE(object_attr_usercanset(r, gensym("parameter_learning_mode")));
    EXPECT_TRUE(object_attr_usercanset(r, gensym("parameter_noblobcache")));
    // This reads a property of the attribute itself, not a value of the record.
    EXPECT_EQ(object_attr_attr_getlong(r, gensym("parameter_mapping_index"), gensym("invisible")), 1);
}

TEST_F(RecordAttributes, TheLearningModeIsThePlugDevicesToSay)
{
    object *p = patcher_of(param_box("a", "Cutoff"));
    _param_object *r = record(p, "a");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(object_attr_getlong(r, gensym("parameter_learning_mode")), 0) << "no device";
    // The device is attached to the patcher, not to the record, which has to find it from there.
    vorl::test::PlugDevice *device = vorl::test::plug_device_new(p, "zarnowner");
    device->learning_mode = 2;
    r->plug_device_cached = 0;  // the device came after the record first looked
    EXPECT_EQ(object_attr_getlong(r, gensym("parameter_learning_mode")), 2);
    // The cache flag is not cleared this time: the record may remember the device, but it has to
    // ask for the mode on each read.
    device->learning_mode = 0;
    EXPECT_EQ(object_attr_getlong(r, gensym("parameter_learning_mode")), 0);
    // Both links to the device, the patcher's entry and the record's pointer, are removed before
    // it is freed, so neither is left dangling.
    object_obex_chuck(p, gensym("##plugdevice##"));
    r->plug_device = nullptr;
    object_free(device);
}

TEST_F(RecordAttributes, ObjectsInsideThePartnerHostsDeviceKnowIt)
{
    // What decides is the class name of the device: two of the names count, while the third is a
    // plug device that does not.
    const struct {
        const char *device;
        long inside;
    } cases[] = {{nullptr, 0}, {"zarnowner", 1}, {"kvz_device", 1}, {"vorltilde_plugdevice", 0}};
    for (const auto &c : cases) {
        // The parameter box sits one patcher down while the device is attached to the top one, so
        // the answer depends on a walk up through the parents.
        object *p = patcher_of(R"({"box":{"id":"sub","vorlclass":"newobj","text":"p inner","patching_rect":[0,0,60,20],)"
                               R"("patcher":{"boxes":[)" + param_box("a", "Deep") + "]}}}");
        vorl::test::PlugDevice *device = c.device ? vorl::test::plug_device_new(p, c.device) : nullptr;
        object *inner = static_cast<object *>(object_method(object_of(p, "sub"), gensym("subpatcher"), 0, nullptr));
        ASSERT_NE(inner, nullptr);
        object *deep = object_of(inner, "a");
        EXPECT_EQ(object_is_in_Zarn(deep), c.inside) << (c.device ? c.device : "none");
        EXPECT_EQ(object_is_in_Zarn(inner), c.inside) << "the patcher itself";
        // A top patcher that holds a device holds every box inside it at any depth.
        EXPECT_EQ(object_is_in_device(deep), 0);
        if (device) {
            auto *top = reinterpret_cast<_jpatcher *>(p);
            // The zero checked just above shows that an attached plug device is not enough for
            // object_is_in_device. The project pointer and the ##kvxd## entry are both set before
            // the answer turns to 1, for the box, its patcher and the top.
            top->project = &device->ob;
            object_obex_store(p, gensym("##kvxd##"), &device->ob);
            EXPECT_EQ(object_is_in_device(deep), 1);
            EXPECT_EQ(object_is_in_device(inner), 1);
            EXPECT_EQ(object_is_in_device(p), 1);
            // The project and the entry refer to the same device object, so both are undone before
            // it is freed.
            object_obex_chuck(p, gensym("##kvxd##"));
            top->project = nullptr;
        }
        if (device) {
            object_obex_chuck(p, gensym("##plugdevice##"));
            object_free(device);
        }
        free_patcher(p);
    }
}

TEST_F(RecordAttributes, AnAutomappingIndexAnotherParameterHoldsIsTakenWithAWarning)
{
    object *p = patcher_of(param_box("a", "Cutoff") + "," + param_box("b", "Resonance"));
    _param_object *a = record(p, "a");
    _param_object *b = record(p, "b");
    ASSERT_TRUE(a && b);
    // The rows run in order on the same two records. With a at 5 and b at 6, moving b to 5 warns
    // but is stored. Once a goes to 0, setting b to 5 again is silent, because a record does not
    // clash with its own index.
    const struct {
        _param_object *r;
        long index;
        bool warned;
    } cases[] = {{a, 5, false}, {b, 6, false}, {b, 5, true}, {a, 0, false}, {b, 5, false}};
    for (const auto &c : cases) {
        const long before = warnings("Automapping index exists.");
        object_attr_setlong(c.r, gensym("parameter_mapping_index"), c.index);
        EXPECT_EQ(c.r->parameter_mapping_index, c.index) << "stored in every case";
        EXPECT_EQ(warnings("Automapping index exists.") - before, c.warned ? 1 : 0) << c.index;
    }
    atom text;
    // The symbol reads like a number, yet it is not converted: the call returns -1 and the index
    // of 0 from the table stays.
    atom_setsym(&text, gensym("7"));
    EXPECT_EQ(object_attr_setvalueof(a, gensym("parameter_mapping_index"), 1, &text), -1) << "a symbol is refused";
    EXPECT_EQ(a->parameter_mapping_index, 0);
}

TEST_F(RecordAttributes, OnlyAnnouncedAutomationClientsHearTheHostsAutomation)
{
    object *p = patcher_of(param_box("a", "Cutoff"));
    _param_object *r = record(p, "a");
    ASSERT_NE(r, nullptr);
    // Attaching as a listener is not enough to hear automation; the record passes it on only after
    // parameter_autoclient_add.
    vorl::test::HubListener *client = vorl::test::hub_listener_new(&r->ob);
    int data = 0;
    for (const char *message : {"param_automate", "param_clipmodulate", "param_parammodulate"})
        object_method(r, gensym(message), &data);
    EXPECT_EQ(vorl::test::heard_count(client, "param_automate"), 0) << "no client announced itself";
    object_method(r, gensym("parameter_autoclient_add"));
    for (const char *message : {"param_automate", "param_clipmodulate", "param_parammodulate"})
        object_method(r, gensym(message), &data);
    for (const char *message : {"param_automate", "param_clipmodulate", "param_parammodulate"}) {
        // A count of exactly 1 also shows that the messages sent before the announcement were not
        // kept and delivered later.
        ASSERT_EQ(vorl::test::heard_count(client, message), 1) << message;
        // The address is compared, not the contents: listeners get the caller's own pointer, so it
        // is good only while the caller's data lives.
        EXPECT_EQ(vorl::test::heard(client, message)[0].data, &data);
    }
    object_method(r, gensym("parameter_autoclient_remove"));
    object_method(r, gensym("param_automate"), &data);
    // The count stays at the 1 from before, so the message sent after the removal did not arrive.
    EXPECT_EQ(vorl::test::heard_count(client, "param_automate"), 1);
    object_free(client);
}

TEST_F(RecordAttributes, StoredParametersKeepTheirValueAsAtoms)
{
    // Type 3 keeps its value as atoms even when it is automated, while the plain number does so
    // only when it is stored only.
    object *p = patcher_of(param_box("a", "Level") + "," + param_box("b", "Label", R"(,"parameter_type":3)"));
    _param_object *number = record(p, "a");
    _param_object *blob = record(p, "b");
    ASSERT_TRUE(number && blob);
    atom values[2];
    atom_setsym(&values[0], gensym("hello"));
    atom_setlong(&values[1], 3);
    const struct {
        _param_object *r;
        long invisible;
        const char *kept;
    } cases[] = {
        {number, 0, "(none)"},   // automated: the value is the number
        {number, 1, "hello 3"},  // stored only
        {number, 2, "(none)"},   // hidden: never
        {blob, 0, "hello 3"},
    };
    for (const auto &c : cases) {
        if (c.r->blob_value)
            object_free(c.r->blob_value);
        // The pointer is cleared after the free, because the setter called below would otherwise
        // meet a freed array. It also keeps the "hello 3" of one row from passing for the result
        // of the next.
        c.r->blob_value = nullptr;
        object_attr_setlong(c.r, gensym("parameter_invisible"), c.invisible);
        param_object_parameter_setblobval(c.r, 2, values);
        EXPECT_EQ(blob_text(c.r), c.kept) << c.invisible;
    }
    // Objects are copied: the kept value does not share the caller's dictionary.
    _dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("k"), 1);
    atom holder;
    atom_setobj(&holder, d);
    param_object_parameter_setblobval(blob, 1, &holder);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(atomarray_getatoms(blob->blob_value, &ac, &av), 0);
    ASSERT_EQ(ac, 1);
    EXPECT_NE(atom_getobj(av), d);
    // The caller's dictionary is freed before the kept one is read, so k can come only from the
    // copy.
    object_free(d);
    long k = 0;
    EXPECT_EQ(dictionary_getlong(static_cast<_dictionary *>(atom_getobj(av)), gensym("k"), &k), 0);
    EXPECT_EQ(k, 1);
    // Without a first argument the function refuses with -1, even though source and destination
    // are valid atoms.
    EXPECT_EQ(param_object_atomlist_fix_objects(nullptr, 1, values, values, 0), -1);
}

TEST_F(RecordAttributes, AnInitialValueGivenBeforeRegistrationIsTheStoredValue)
{
    vorl::test::ParamOwner *owner = vorl::test::param_owner_new();
    _param_object *r = param_object_new(&owner->ob);  // not registered with any hub
    ASSERT_NE(r, nullptr);
    // The type is set before the initial value because it decides whether that value is kept as
    // atoms or cut down to one number.
    object_attr_setlong(r, gensym("parameter_type"), 3);
    atom values[2];
    atom_setsym(&values[0], gensym("one"));
    atom_setsym(&values[1], gensym("two"));
    object_attr_setvalueof(r, gensym("parameter_initial"), 2, values);
    EXPECT_EQ(text_of(r, "parameter_initial"), "one two");
    // Setting the initial value also fills the kept value, although no hub has registered the
    // record.
    EXPECT_EQ(blob_text(r), "one two");

    // An atom array is the initial value itself; a number keeps its first atom only.
    _atomarray *list = atomarray_new(2, values);
    atom holder;
    atom_setobj(&holder, list);
    object_attr_setvalueof(r, gensym("parameter_initial"), 1, &holder);
    EXPECT_EQ(text_of(r, "parameter_initial"), "one two");
    // The text was read while the array still existed, so this shows only that the array is
    // unpacked, not that its atoms were copied.
    object_free(list);
    object_attr_setlong(r, gensym("parameter_type"), 0);
    atom numbers[2];
    atom_setfloat(&numbers[0], 4.5);
    atom_setfloat(&numbers[1], 9);
    // Of 4.5 and 9 the number type keeps 4.5, and the "one two" still held from type 3 has to go.
    object_attr_setvalueof(r, gensym("parameter_initial"), 2, numbers);
    EXPECT_EQ(text_of(r, "parameter_initial"), "4.5");
    EXPECT_EQ(blob_text(r), "(none)") << "an automated number keeps no atoms, and drops those it kept";
    // The record was made for this owner, so it is freed first, while the owner still exists.
    object_free(r);
    object_free(owner);
}

}  // namespace
