// Values flowing through array operations: an output fed back into its own object on the same thread
// (its input conversion busy), nested arrays iterated as reference symbols that resolve while they
// leave, and nested arrays flattened into a list only on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/objects/box_probe.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/outlet.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::test::BoxProbe;

// A receiver that sends one list back into the object it hears from, the first time only, and then
// records what it hears.
struct Feedback {
    object ob;
    void *target;
    std::vector<std::string> *heard;
};

void feedback_anything(Feedback *x, symbol *s, long argc, atom *argv)
{
    x->heard->push_back(std::string(s->name) + " " + vorl::test::atoms_text(argc, argv));
    if (!x->target)
        return;
    void *target = x->target;
    x->target = nullptr;
    atom again[2];
    atom_setlong(&again[0], 9);
    atom_setlong(&again[1], 8);
    typedmess(target, _common_symbols->s_list, 2, again);
}

TEST(Reentrance, AnOutputFedBackIntoItsObjectConvertsCorrectly)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("array_test_feedback", nullptr, nullptr, sizeof(Feedback), nullptr, 0);
        class_addmethod(made, as_method(feedback_anything), "list", AT_VARARGS, 0);
        class_addmethod(made, as_method(feedback_anything), "anything", AT_VARARGS, 0);
        return made;
    }();
    BoxProbe box("array.reverse");
    std::vector<std::string> heard;
    auto *receiver = static_cast<Feedback *>(object_alloc(c));
    receiver->target = box.get();
    receiver->heard = &heard;
    outlet_add(outlet_nth(box.get(), 0), receiver);
    box.send("list 1 2 3");
    EXPECT_EQ(heard, (std::vector<std::string>{"list 3 2 1", "list 8 9"}));
    outlet_rm(outlet_nth(box.get(), 0), receiver);
    object_free(&receiver->ob);
}

// A receiver that resolves each reference symbol it hears and records the size of what it names.
struct Resolver {
    object ob;
    std::vector<long> *sizes;
};

void resolver_anything(Resolver *x, symbol *s, long, atom *)
{
    symbol *space = nullptr;
    symbol *name = nullptr;
    if (reg_object_singlesym_split_resolve(s, &space, &name, nullptr) != VORL_ERR_NONE) {
        x->sizes->push_back(-1);
        return;
    }
    object *value = arrayobj_findregistered_retain(name);
    x->sizes->push_back(value ? atomarray_getsize(reinterpret_cast<_atomarray *>(value)) : -1);
    if (value)
        arrayobj_release(value);
}

TEST(NestedOutput, IteratedNestedArraysResolveWhileTheyLeave)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("array_test_resolver", nullptr, nullptr, sizeof(Resolver), nullptr, 0);
        class_addmethod(made, as_method(resolver_anything), "anything", AT_VARARGS, 0);
        return made;
    }();
    BoxProbe inner("array 1 2 3 @name array_support_test_inner");
    BoxProbe outer("array");
    outer.send("list 1 emptyarray");
    outer.send("replace 0 array array_support_test_inner");
    BoxProbe iter("array.iter");
    std::vector<long> sizes;
    auto *receiver = static_cast<Resolver *>(object_alloc(c));
    receiver->sizes = &sizes;
    outlet_add(outlet_nth(iter.get(), 0), receiver);
    symbol *name = object_attr_getsym(outer.get(), gensym("name"));
    std::string message = std::string("array ") + name->name;
    iter.send(message.c_str());
    EXPECT_EQ(sizes, (std::vector<long>{3, 0}));
    outlet_rm(outlet_nth(iter.get(), 0), receiver);
    object_free(&receiver->ob);
}

TEST(Flatten, TolistOpensNestedArraysOnlyWhenAsked)
{
    BoxProbe inner("array 2 3 @name array_support_test_flat");
    BoxProbe outer("array 1");
    outer.send("append array array_support_test_flat");
    const std::string message = std::string("array ") + object_attr_getsym(outer.get(), gensym("name"))->name;
    BoxProbe flat("array.tolist @flatten 1");
    flat.send(message.c_str());
    EXPECT_EQ(flat.heard(), std::vector<std::string>{"0: list 1 2 3"});
    BoxProbe nested("array.tolist");
    nested.send(message.c_str());
    const std::vector<std::string> heard = nested.heard();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].rfind("0: list 1 obj:array:", 0), 0u) << heard[0];
}

}  // namespace
