// Gathering and swapping: the hub's list sorted by order and then by long name byte by byte, host
// indices only for active parameters, the old slot answering until the host swaps, placeholders pruned
// at a gather, a freed parameter gone from the list at once, the patcher interface's counts, and a
// patcher that holds its own hub freeing what its hub gathered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::HubFixture;

// Tests here look at the slot the hub currently answers from, so a gather without a swap leaves
// their view unchanged.
class HubGather : public HubFixture {
protected:
    // Reads only the current slot. The answer is empty when there is no slot, when the slot has no
    // list and when the list holds nothing, so an empty result alone does not tell these cases
    // apart.
    static std::vector<std::string> list_names(_param_hub *hub)
    {
        std::vector<std::string> names;
        if (hub->current && hub->current->params)
            for (_param_object *r : *hub->current->params)
                names.push_back(r->parameter_longname->name);
        return names;
    }
};

TEST_F(HubGather, EqualOrdersSortByLongNameByteByByte)
{
    // Cherry has order -1 and comes before the three boxes that give no order. Among those the
    // bytes decide: 'B' (0x42), 'D' (0x44), then 'a' (0x61), so apple comes last, where an order
    // blind to case would put it before Banana.
    object *p = patcher_of(param_box("a", "apple") + "," + param_box("b", "Banana") + "," +
                           param_box("c", "cherry", R"(,"parameter_order":-1)") + "," + param_box("d", "Date"));
    _param_hub *hub = hub_of(p);
    ASSERT_NE(hub, nullptr);
    param_hub_gatherandswap(hub);
    EXPECT_EQ(list_names(hub), (std::vector<std::string>{"cherry", "Banana", "Date", "apple"}));
    EXPECT_EQ(record(p, "c")->parameter_index, 0);
    EXPECT_EQ(record(p, "b")->parameter_index, 1);
    EXPECT_EQ(record(p, "a")->parameter_index, 3);
    // The four parameters are all active, so the place in the gathered list and the host index are
    // the same number here. The next test has gathered parameters for which they differ.
    EXPECT_EQ(record(p, "a")->gather_index, 3);
}

TEST_F(HubGather, OnlyActiveParametersGetAHostIndex)
{
    // Row i becomes the box "x" followed by i, so the second loop finds its record again from the
    // row number alone. Only the first row expects an index.
    const struct {
        const char *what;
        std::string properties;
        long index;
    } cases[] = {
        {"automated", "", 0},
        {"stored only", R"(,"parameter_invisible":1)", -1},
        {"hidden", R"(,"parameter_invisible":2)", -1},
        {"blob", R"(,"parameter_type":3)", -1},
        {"file", R"(,"parameter_type":4)", -1},
    };
    std::string boxes;
    for (size_t i = 0; i < std::size(cases); ++i)
        boxes += (i ? "," : "") + param_box(("x" + std::to_string(i)).c_str(), cases[i].what, cases[i].properties);
    object *p = patcher_of(boxes + "," + param_box("off", "switched off"));
    // The parameter is switched off before the first gather, and the record must still be there
    // afterwards: marked bogus, listed, and without a host index.
    object_attr_setlong(object_of(p, "off"), gensym("parameter_enable"), 0);
    _param_hub *hub = hub_of(p);
    param_hub_gatherandswap(hub);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        _param_object *r = record(p, ("x" + std::to_string(i)).c_str());
        EXPECT_EQ(r->parameter_index, cases[i].index);
    }
    EXPECT_EQ(record(p, "off")->parameter_bogus, 1);
    EXPECT_EQ(record(p, "off")->parameter_index, -1);
    // Five rows and the switched off box make six gathered entries, of which one is active.
    EXPECT_EQ(list_names(hub).size(), std::size(cases) + 1) << "every one of them is gathered";
    EXPECT_EQ(hub->current->active_count, 1);
}

TEST_F(HubGather, UntilTheSwapEveryGetterAnswersFromTheOldSlot)
{
    object *p = patcher_of(param_box("a", "Alpha") + "," + param_box("b", "Beta") + "," + plain_box("c"));
    _param_hub *hub = hub_of(p);
    param_hub_gatherandswap(hub);
    // The new parameter gets order -1 so that it belongs in front of Alpha. If the gather leaked
    // into the current slot, index 0 would change hands before the swap.
    name_parameter(p, "c", "Aardvark");
    object_attr_setlong(object_of(p, "c"), gensym("_parameter_order"), -1);
    param_hub_gather(hub, 0);
    // The result starts as null, so a name the hub does not find reads as null here even if the
    // hub leaves the output alone.
    const auto named = [hub](const char *name) {
        object *out = nullptr;
        object_method(hub, gensym("getnamedparameter"), gensym(name), &out);
        return out;
    };
    EXPECT_EQ(param_hub_get_param_index(&hub->ob, gensym("Alpha")), 0);
    EXPECT_EQ(param_hub_active_at(hub, 0), record(p, "a"));
    EXPECT_EQ(named("Alpha"), &record(p, "a")->ob);
    EXPECT_EQ(named("Aardvark"), nullptr);
    EXPECT_EQ(hub->current->active_count, 2);
    param_hub_swap(hub);
    EXPECT_EQ(param_hub_active_at(hub, 0), record(p, "c"));
    // Aardvark with order -1 takes index 0 at the swap and pushes Alpha from 0 to 1.
    EXPECT_EQ(param_hub_get_param_index(&hub->ob, gensym("Alpha")), 1);
    EXPECT_EQ(named("Aardvark"), &record(p, "c")->ob);
}

TEST_F(HubGather, PlaceholdersArePrunedAtTheNextGatherAndAFreedParameterLeavesAtOnce)
{
    object *p = patcher_of(param_box("a", "Alpha") + "," + param_box("b", "Beta"));
    _param_hub *hub = hub_of(p);
    param_hub_gatherandswap(hub);
    atom b;
    atom_setobj(&b, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("b")));
    // Removing the box does not shorten the list: two names remain until the next gather and swap,
    // and the hub still says that it has parameters.
    ASSERT_EQ(jpatchercontroller_removeobjects(jpatcher_get_controller(p), 1, &b), 0);
    EXPECT_EQ(list_names(hub), (std::vector<std::string>{"Alpha", "Beta"})) << "the placeholder stays";
    EXPECT_EQ(object_method(hub, gensym("hasparameters")), reinterpret_cast<void *>(1));
    param_hub_gatherandswap(hub);
    EXPECT_EQ(list_names(hub), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(registered(p, "Beta"), nullptr);
    // A record freed outright leaves the list, the active array and the change buffers at once.
    _param_object *a = record(p, "a");
    // The listener is attached before the record is freed, since it can only count what is sent
    // after it exists. One freed record is expected to be heard as two "param_remove" notices.
    vorl::test::HubListener *listener = vorl::test::hub_listener_new(&hub->ob);
    // The registry entry and the owner's "_parameter" entry are taken out first, so neither still
    // points at the record once it is freed. No gather follows, so the empty list must come from
    // the free itself.
    hashtab_chuckkey(param_hub_registry(hub), gensym("Alpha"));
    object_obex_chuck(object_of(p, "a"), gensym("_parameter"));
    object_free(a);
    EXPECT_TRUE(list_names(hub).empty());
    EXPECT_EQ(param_hub_active_at(hub, 0), nullptr);
    EXPECT_EQ(vorl::test::heard_count(listener, "param_remove"), 2);
    object_free(listener);
}

TEST_F(HubGather, ThePatcherInterfaceCountsOnlyWithTheLowFlagsSet)
{
    object *p = patcher_of(param_box("a", "Alpha") + "," + param_box("b", "Beta", R"(,"parameter_type":3)"));
    _param_hub *hub = hub_of(p);
    // Flags 0 and 16 count nothing, while 1 and 8 each count both parameters. Beta is a blob and
    // has no host index, yet it is part of the count of two.
    const struct {
        long flags;
        long count;
    } cases[] = {{16, 0}, {0, 0}, {1, 2}, {8, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(reinterpret_cast<long>(object_method(hub, gensym("api_getparamcount"),
                                                       reinterpret_cast<void *>(c.flags))),
                  c.count)
            << c.flags;
    // The array of names belongs to the caller, who frees it.
    auto *names = static_cast<_atomarray *>(object_method(hub, gensym("api_getparamnames"), reinterpret_cast<void *>(1)));
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(atomarray_getsize(names), 2);
    object_free(names);
    EXPECT_EQ(object_method(hub, gensym("api_verify_paramname"), gensym("Alpha")), reinterpret_cast<void *>(1));
    EXPECT_EQ(object_method(hub, gensym("api_verify_paramname"), gensym("Beta")), nullptr) << "a blob";
    EXPECT_EQ(object_method(hub, gensym("api_box_fromparamname"), gensym("Alpha")),
              jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("a")));
}

TEST_F(HubGather, APatcherHoldingItsOwnHubFreesWhatItGathered)
{
    object *p = patcher_of(param_box("a", "Alpha") + "," + param_box("b", "Beta") + "," + param_box("c", "Gamma"));
    _param_hub *hub = hub_of(p);
    param_hub_gatherandswap(hub);
    // This gather is not followed by a swap, so both slots refer to the same three records when
    // the patcher goes.
    param_hub_gather(hub, 0);  // the spare slot holds the same parameters again
    atom c;
    atom_setobj(&c, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("c")));
    // No gather comes after this removal, so Gamma is still a placeholder in the lists when the
    // patcher is freed.
    jpatchercontroller_removeobjects(jpatcher_get_controller(p), 1, &c);  // and a placeholder
    // Alpha's record sits in both slots. Hearing "free" exactly once shows that the second slot
    // did not free it again. The listener outlives the patcher and is freed by the test.
    vorl::test::HubListener *listener = vorl::test::hub_listener_new(&record(p, "a")->ob);
    free_patcher(p);
    // Each record went once: the listener heard its record's free, and the checkers see no leak.
    EXPECT_EQ(vorl::test::heard_count(listener, "free"), 1);
    object_free(listener);
}

}  // namespace
