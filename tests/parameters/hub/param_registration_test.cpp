// Registration of parameter records with their hub: unique long names (indexed names found among
// base[i]), renames that free the old name and say so, placeholders that deleted boxes leave (all
// settings back on undo, only the name otherwise, the last value after a re-creating edit), and the
// initial value, which waits for the hub's first gather while the top-level patcher loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "parameters/object/object_parameter.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::HubFixture;

class Registration : public HubFixture {
protected:
    static long remove_box(object *p, const char *id)
    {
        atom a;
        atom_setobj(&a, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym(id)));
        return jpatchercontroller_removeobjects(jpatcher_get_controller(p), 1, &a);
    }
    // A "ptest" box made through the controller with that id, in parameter mode with that long name.
    static t_jbox *create_box(object *p, const char *id, const char *longname)
    {
        _dictionary *d = dictionary_sprintf("@vorlclass newobj @text ptest @id %s @patching_rect 0 80 40 20", id);
        _dictionary *saved = dictionary_new();
        dictionary_appendlong(saved, gensym("parameter_enable"), 1);
        dictionary_appenddictionary(d, gensym("saved_object_attributes"), &saved->ob);
        _dictionary *properties = dictionary_new();
        dictionary_appendsym(properties, gensym("parameter_longname"), gensym(longname));
        dictionary_appendlong(properties, gensym("parameter_type"), 0);
        _dictionary *attributes = dictionary_new();
        dictionary_appenddictionary(attributes, gensym("valueof"), &properties->ob);
        dictionary_appenddictionary(d, gensym("saved_attribute_attributes"), &attributes->ob);
        return jpatchercontroller_createobject(jpatcher_get_controller(p), d, 0);
    }
};

TEST_F(Registration, ANameHeldByAnotherParameterBecomesTheFirstFreeIndexedName)
{
    const struct {
        std::vector<const char *> held;
        const char *asked;
        const char *given;
    } cases[] = {
        {{}, "Cutoff", "Cutoff"},
        {{"Cutoff"}, "Cutoff", "Cutoff[1]"},
        {{"Cutoff", "Cutoff[1]", "Cutoff[2]", "Gain", "Q", "Drive"}, "Cutoff", "Cutoff[3]"},
        {{"Cutoff[5]", "Cutoff"}, "Cutoff[5]", "Cutoff[1]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asked + std::string(" among ") + std::to_string(c.held.size()));
        std::string boxes;
        for (size_t i = 0; i < c.held.size(); ++i)
            boxes += param_box(("held-" + std::to_string(i)).c_str(), c.held[i]) + ",";
        object *p = patcher_of(boxes + plain_box("new"));
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < c.held.size(); ++i)
            EXPECT_EQ(record(p, ("held-" + std::to_string(i)).c_str())->parameter_longname, gensym(c.held[i]));
        name_parameter(p, "new", c.asked);
        _param_object *r = record(p, "new");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->parameter_longname, gensym(c.given));
        EXPECT_EQ(registered(p, c.given), r);
        EXPECT_EQ(r->registered, 1);
        free_patcher(p);
    }
}

// The hub's tables grow with their parameters: past thousands, every one is still found by its long
// name (as hosts and banks find them) and the gather lists each once.
TEST_F(Registration, ThousandsOfParametersAreEachFoundByTheirLongNames)
{
    constexpr int count = 3000;
    std::string boxes;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        std::string box = param_box(("b" + n).c_str(), ("p" + n).c_str());
        // A scripting name of its own, so that naming the boxes is not what the test waits for.
        box.insert(box.find(R"("vorlclass")"), R"("varname":"v)" + n + R"(",)");
        boxes += (i ? "," : "") + box;
    }
    object *p = patcher_of(boxes);
    _param_hub *hub = hub_of(p);
    ASSERT_NE(hub, nullptr);
    param_hub_gatherandswap(hub);
    EXPECT_EQ(hub->current->active_count, count);
    for (int i = 0; i < count; i += 7) {
        const std::string n = std::to_string(i);
        _param_object *r = record(p, ("b" + n).c_str());
        ASSERT_NE(r, nullptr) << n;
        EXPECT_EQ(registered(p, ("p" + n).c_str()), r) << n;
        EXPECT_EQ(param_hub_getnamedparameter(hub, gensym(("p" + n).c_str()), nullptr), r) << n;
    }
}

TEST_F(Registration, ARenameFreesTheOldNameAndIsAnnouncedWithIt)
{
    object *p = patcher_of(param_box("a", "Cutoff") + "," + param_box("b", "Gain"));
    _param_object *r = record(p, "a");
    ASSERT_EQ(registered(p, "Cutoff"), r);
    vorl::test::HubListener *listener = vorl::test::hub_listener_new(&r->ob);
    object_attr_setsym(object_of(p, "a"), gensym("_parameter_longname"), gensym("Freq"));
    EXPECT_EQ(registered(p, "Freq"), r);
    EXPECT_EQ(registered(p, "Cutoff"), nullptr);
    auto renames = vorl::test::heard(listener, "rename");
    ASSERT_EQ(renames.size(), 1u);
    EXPECT_EQ(renames[0].data, gensym("Cutoff"));
    // A taken name: the indexed one, and the name it left is free again.
    object_attr_setsym(object_of(p, "a"), gensym("_parameter_longname"), gensym("Gain"));
    EXPECT_EQ(r->parameter_longname, gensym("Gain[1]"));
    EXPECT_EQ(registered(p, "Freq"), nullptr);
    EXPECT_EQ(vorl::test::heard(listener, "rename").back().data, gensym("Freq"));
    object_free(listener);
}

TEST_F(Registration, ADeletedBoxComesBackWithAllItsSettingsOnUndoAndOnlyWithItsNameOtherwise)
{
    object *p = patcher_of(param_box("a", "Alpha") + "," + param_box("b", "Beta") + "," + plain_box("c"));
    _param_hub *hub = hub_of(p);
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(record(p, "b")->parameter_index, 1);
    const struct {
        bool undo;
        long state_after;
    } cases[] = {{true, 5}, {false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.undo ? "undo" : "new box");
        param_hub_gatherandswap(hub);
        record(p, "b")->parameter_automation_state = 5;
        ASSERT_EQ(remove_box(p, "b"), 0);
        _param_object *placeholder = registered(p, "Beta");
        ASSERT_NE(placeholder, nullptr);
        EXPECT_EQ(placeholder->parameter_bogus, 2);
        EXPECT_EQ(placeholder->bogus_boxpath, gensym("b"));
        if (c.undo) {
            ASSERT_EQ(jpatchercontroller_undo(jpatcher_get_controller(p)), 0);
        } else {
            name_parameter(p, "c", "Beta");
        }
        _param_object *back = record(p, c.undo ? "b" : "c");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(registered(p, "Beta"), back);
        EXPECT_EQ(back->parameter_bogus, 0);
        EXPECT_EQ(back->parameter_longname, gensym("Beta"));
        // Re-created before the next gather, it holds the placeholder's host index either way.
        EXPECT_EQ(back->parameter_index, 1);
        EXPECT_EQ(param_hub_active_at(hub, 1), back);
        EXPECT_EQ(back->parameter_automation_state, c.state_after);
    }
}

TEST_F(Registration, ABoxMadeAgainByAReplacingEditStartsAtTheValueItsPlaceholderKept)
{
    object *p = patcher_of(param_box("a", "Cutoff"));
    object *x = object_of(p, "a");
    object_attr_setfloat(x, gensym("valueof"), 64);
    ASSERT_DOUBLE_EQ(held(p, "a"), 64);
    object *controller = jpatcher_get_controller(p);
    jpatchercontroller_begintransaction(controller, "replace");
    remove_box(p, "a");
    jpatchercontroller_endtransaction(controller);
    _param_object *placeholder = registered(p, "Cutoff");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->parameter_bogus, 3);
    ASSERT_EQ(placeholder->bogus_value_count, 1);

    // The box made in its place finds the placeholder by its box path: name and value come back.
    jpatchercontroller_begintransaction(controller, "Paste Replace");
    ASSERT_NE(create_box(p, "a", "Fresh"), nullptr);
    jpatchercontroller_endtransaction(controller);
    _param_object *r = record(p, "a");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->parameter_longname, gensym("Cutoff"));
    EXPECT_EQ(registered(p, "Cutoff"), r);
    EXPECT_DOUBLE_EQ(held(p, "a"), 64);
}

TEST_F(Registration, TheInitialValueWaitsForTheFirstGatherWhileTheTopPatcherLoads)
{
    const std::string initial = R"(,"parameter_initial_enable":1,"parameter_initial":[42])";
    object *p = patcher_of(param_box("a", "Cutoff", initial) + "," + plain_box("b"));
    // After the load, the hub's set-up has given it its initial value.
    EXPECT_DOUBLE_EQ(held(p, "a"), 42);
    // A parameter registering inside the top-level load while the hub has not gathered keeps its value
    // ... (the hub's first gather is stood in for by a slot never gathered)
    _param_hub *hub = hub_of(p);
    param_hub_slot never_gathered;
    std::swap(*hub->current, never_gathered);
    eventcontext_begin(8, 0x401, 0, p);
    object *b = object_of(p, "b");
    object_attr_setlong(b, gensym("parameter_enable"), 1);
    atom seven;
    atom_setlong(&seven, 7);
    object_attr_setvalueof(b, gensym("_parameter_initial"), 1, &seven);
    object_attr_setsym(b, gensym("_parameter_longname"), gensym("Other"));
    EXPECT_EQ(registered(p, "Other"), record(p, "b"));
    EXPECT_DOUBLE_EQ(held(p, "b"), 0);
    // ... and takes its initial value when it registers once the hub has gathered.
    std::swap(*hub->current, never_gathered);
    object_attr_setsym(b, gensym("_parameter_longname"), gensym("Other2"));
    eventcontext_end();
    EXPECT_DOUBLE_EQ(held(p, "b"), 7);
    delete never_gathered.params;
    param_hub_gatherandswap(hub);
}

}  // namespace
