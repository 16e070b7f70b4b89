// What an object in parameter mode asks beyond itself: the context-menu items and actions its plug
// device offers (only for an automated parameter), its info-view title (of the record), its hub asked to show it
// active, the hub found through its patchers, its "param_connect" through the patcher's parameter
// connector, and the partner host's help text cleared for the object under the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/hub_doubles.h"
#include "../support/hub_fixture.h"
#include "../support/ptest.h"
#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/method_cast.h"
#include "parameters/api/parameter_api.h"
#include "parameters/object/object_parameter.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::HubFixture;

// The partner host's kernel: keeps the devices it is told to clear the help text of.
struct HelpKernel {
    // The header comes first, so a HelpKernel pointer and a pointer to its ob are the same
    // address; the cast of object_alloc's result in helpkernel_new depends on that.
    object ob;
    // Held by pointer because class_new is told just a size: no C++ constructor runs for this
    // memory, so a vector stored by value would be used unconstructed.
    std::vector<object *> *cleared;
};

// Stores the device as it comes, null included. That keeps a call made for no device, {nullptr},
// apart from no call at all, {}, which the cases of the help text test tell apart.
void helpkernel_clearhelptext(HelpKernel *x, object *device) { x->cleared->push_back(device); }

HelpKernel *helpkernel_new()
{
    // Built by the first call and reused by later ones, so the class name is registered once in
    // the process.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("services_helpkernel", nullptr, nullptr, sizeof(HelpKernel), nullptr, 0);
        class_addmethod(k, vorl::as_method(helpkernel_clearhelptext), "clearhelptext", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<HelpKernel *>(object_alloc(c));
    // The class has no free method, so object_free leaves this vector alone; whoever made the
    // kernel deletes it before freeing the object.
    x->cleared = new std::vector<object *>;
    return x;
}

// The application's answer to what lies under the pointer.
class PointerOver final : public interface_vorlpatcher {
public:
    // Answers with whatever the test put in under; null stands for an empty spot.
    object *object_under_mouse() override { return under; }
    object *under = nullptr;
};

class ObjectServices : public HubFixture {
protected:
    // Gives the box itself, where object_of gives the object the box holds. The id must name a box
    // of p, since the lookup's result is used unchecked.
    static object *box(object *p, const char *id)
    {
        return &jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym(id))->b_ob;
    }
};

TEST_F(ObjectServices, TheContextMenuOffersTheDevicesItemsForAnAutomatedParameter)
{
    // Box b has parameter_type 3, a blob, and serves as the parameter that is not automated.
    object *p = patcher_of(param_box("a", "Level") + "," + param_box("b", "Label", R"(,"parameter_type":3)"));
    ASSERT_NE(p, nullptr);
    vorl::test::PlugDevice *device = vorl::test::plug_device_new(p, "zarnowner");
    param_hub_gatherandswap(hub_of(p));
    // told is the exact list of messages the device receives. The closing 1 of "contextmenu_action
    // 0 1" is the item number given to object_parameter_contextaction, which is "Unmap".
    const struct {
        const char *id;
        long count;
        std::vector<std::string> told;
    } cases[] = {{"a", 2, {"contextmenu_items 0", "contextmenu_action 0 1"}}, {"b", 0, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        device->told->clear();
        std::vector<symbol *> names(4, nullptr);
        // Shortcuts and checks start with values the call has to overwrite, so the later null and
        // 0 prove that it wrote them and did not just leave the slots as they were.
        std::vector<symbol *> shortcuts(4, gensym("x"));
        std::vector<char> checks(4, 1);
        // The last argument is the room in the arrays, 4, and the answer is the number of slots
        // used, 2 for box a.
        EXPECT_EQ(object_parameter_getcontextmenuitems(box(p, c.id), names.data(), shortcuts.data(), checks.data(), 4),
                  c.count);
        // For box b nothing is chosen, so the empty told list shows that merely asking for its
        // items does not reach the device.
        if (c.count) {
            EXPECT_EQ(names[0], gensym("Map"));
            EXPECT_EQ(names[1], gensym("Unmap"));
            EXPECT_EQ(shortcuts[0], nullptr);
            EXPECT_EQ(checks[1], 0);
            object_parameter_contextaction(box(p, c.id), 1);
        }
        EXPECT_EQ(*device->told, c.told);
    }
    // No device, no items.
    object *alone = patcher_of(param_box("a", "Level"));
    param_hub_gatherandswap(hub_of(alone));
    std::vector<symbol *> names(4, nullptr);
    EXPECT_EQ(object_parameter_getcontextmenuitems(box(alone, "a"), names.data(), nullptr, nullptr, 4), 0);
}

TEST_F(ObjectServices, TheInfoTitleIsTheAnnotationNameTheLongNameOrTheDescription)
{
    // Box b holds no parameter, so it has no long name to fall back on and its title has to come
    // from the description.
    object *p = patcher_of(param_box("a", "Level") + "," + plain_box("b"));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(object_addattr_format(box(p, "b"), "description", _common_symbols->s_symbol, 0, "s",
                                    gensym("a plain box")),
              0);
    // The order of the rows matters, as both rows for a work on one object: an empty annotation
    // name falls back to "Level", then "Volume" takes over. A null annotation leaves the attribute
    // unset.
    const struct {
        const char *id;
        const char *annotation;
        const char *title;
    } cases[] = {{"a", "", "Level"}, {"a", "Volume", "Volume"}, {"b", nullptr, "a plain box"}};
    for (const auto &c : cases) {
        object *x = object_of(p, c.id);
        if (c.annotation)
            object_attr_setsym(x, gensym("annotation_name"), gensym(c.annotation));
        // Starts at 0, so the 1 checked below has to come from the call.
        long visible = 0;
        const char *title = object_parameter_get_effective_annotation_name(x, &visible);
        EXPECT_STREQ(title ? title : "<null>", c.title) << c.id;
        EXPECT_EQ(visible, 1);
    }
    // An object made outside a patcher has no box to take a title from, and the answer is null,
    // not an empty string.
    vorl::test::PTest *loose = vorl::test::ptest_new();
    long visible = 0;
    EXPECT_EQ(object_parameter_get_effective_annotation_name(&loose->ob, &visible), nullptr) << "no box";
    object_free(loose);
}

TEST_F(ObjectServices, AnObjectIsServedByTheHubOfItsHubHolder)
{
    object *p = patcher_of(R"({"box":{"id":"sub","vorlclass":"newobj","text":"p inner","patching_rect":[0,0,60,20],)"
                           R"("patcher":{"boxes":[)" + param_box("a", "Level") + "]}}}");
    ASSERT_NE(p, nullptr);
    object *inner = object_of(p, "sub");
    ASSERT_NE(inner, nullptr);
    // The object in box sub is itself a patcher, so it can be searched for its own box a.
    t_jbox *b = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(inner), gensym("a"));
    ASSERT_NE(b, nullptr);
    object *hub = &hub_of(p)->ob;
    EXPECT_EQ(object_parameter_get_hub(jbox_get_object(b)), hub) << "a box's object, through its patchers";
    EXPECT_EQ(object_parameter_get_hub(inner), hub) << "a subpatcher";
    EXPECT_EQ(object_parameter_get_hub(p), hub);
    // Asked after the three lookups, so null also shows that they left no hub behind on the
    // subpatcher.
    EXPECT_EQ(parameter_get_hub_for_patcher(inner, 0), nullptr) << "none is made on the way";
}

TEST_F(ObjectServices, TheActiveStateAndTheConnectionGoWhereTheyBelong)
{
    object *p = patcher_of(param_box("a", "Level"));
    ASSERT_NE(p, nullptr);
    vorl::test::PlugDevice *device = vorl::test::plug_device_new(p, "zarnowner");
    hub_of(p)->plug_device = &device->ob;
    param_hub_gatherandswap(hub_of(p));
    EXPECT_EQ(object_parameter_set_active_state(object_of(p, "a"), 1), 0);
    // told is not cleared after the gather, so a list of one entry also shows that gathering sent
    // the device nothing.
    EXPECT_EQ(*device->told, std::vector<std::string>{"setparamactive 0 1"});
    EXPECT_EQ(object_parameter_is_in_vorltilde(object_of(p, "a")), 0);
    EXPECT_EQ(object_parameter_is_in_Zarn(object_of(p, "a")), 1);
    // Without a box connected (the stand-in connector) or without a connector, the connection is empty.
    vorl::test::PTest *loose = vorl::test::ptest_new();
    // The same answers are expected from an object in a patcher and from one that stands in no
    // patcher.
    for (object *x : {object_of(p, "a"), &loose->ob}) {
        long ac = 0;
        atom *av = nullptr;
        // An empty connection is still one atom, the empty symbol, and not a count of 0. The array
        // is made by the call and freed by the caller.
        ASSERT_EQ(object_parameter_connect_get(x, nullptr, &ac, &av), 0);
        ASSERT_EQ(ac, 1);
        EXPECT_EQ(atom_getsym(av), gensym(""));
        sysmem_freeptr(av);
        atom a;
        atom_setsym(&a, gensym("Level"));
        // Setting succeeds although there is nothing to connect to, and "Level" is not kept: the
        // string read next is still empty.
        EXPECT_EQ(object_parameter_connect_set(x, nullptr, 1, &a), 0);
        EXPECT_EQ(object_parameter_connect_string(x), gensym(""));
    }
    object_free(loose);
}

}  // namespace

namespace {

TEST_F(ObjectServices, TheHostsHelpTextIsClearedForTheDeviceOfWhatLiesUnderThePointer)
{
    object *p = patcher_of(R"({"box":{"id":"sub","vorlclass":"newobj","text":"p inner","patching_rect":[0,0,60,20],)"
                           R"("patcher":{"boxes":[)" + param_box("a", "Level") + "]}}}," + param_box("b", "Gain"));
    ASSERT_NE(p, nullptr);
    object *inner = object_of(p, "sub");
    ASSERT_NE(inner, nullptr);
    vorl::test::PlugDevice *device = vorl::test::plug_device_new(p, "zarnowner");
    // A second top patcher without a device, for the case of an object that no host serves.
    object *alone = patcher_of(param_box("c", "Pan"));
    ASSERT_NE(alone, nullptr);
    HelpKernel *kernel = helpkernel_new();
    // Lives on the stack, so the interface has to be set back to null before the test returns.
    PointerOver pointer;
    vorlpatcher_set_interface(&pointer);
    symbol *kernel_name = gensym("kvz_kernel");
    const struct {
        object *under;
        bool bound;
        std::vector<object *> cleared;
    } cases[] = {
        {object_of(p, "b"), true, {&device->ob}},  // a box: the device of its patcher tree
        {inner, true, {&device->ob}},              // a subpatcher: its hub holder's device
        {p, true, {&device->ob}},
        {object_of(alone, "c"), true, {nullptr}},  // nothing hosts it
        {nullptr, true, {nullptr}},                // nothing under the pointer
        {object_of(p, "b"), false, {}},            // no partner host: nobody is asked
    };
    for (const auto &c : cases) {
        kernel->cleared->clear();
        pointer.under = c.under;
        // The kernel is found through the thing of this symbol, so a null thing plays the absent
        // partner host.
        kernel_name->thing = c.bound ? &kernel->ob : nullptr;
        object_parameter_zarninfo_clear();
        EXPECT_EQ(*kernel->cleared, c.cleared) << (c.under ? object_classname(c.under)->name : "nothing");
    }
    // Unbound before the kernel is freed, so the symbol, which outlives the test, does not keep a
    // dangling pointer.
    kernel_name->thing = nullptr;
    vorlpatcher_set_interface(nullptr);
    delete kernel->cleared;
    object_free(kernel);
}

}  // namespace
