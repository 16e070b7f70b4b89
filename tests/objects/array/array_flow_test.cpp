// Values flowing through array operations: an output fed back into its own object on the same thread
// (its input conversion busy), nested arrays iterated as reference symbols that resolve while they
// leave, and nested arrays flattened into a list only on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/objects/box_probe.h"
#include "support/objects/builtin_patcher_run.h"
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

// "array.thin" sends nested values as reference symbols; once its output has returned nothing of its
// own may hold them, so a nested array goes with the input that held it and its name resolves no more.
TEST(NestedOutput, ThinnedNestedArraysGoWithTheirInput)
{
    BoxProbe thin("array.thin");
    thin.send("list 1 emptyarray 1");
    const std::vector<std::string> heard = thin.heard();
    const std::string prefix = "0: list 1 obj:array:";
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].rfind(prefix, 0), 0u) << heard[0];
    symbol *name = gensym(heard[0].substr(prefix.size()).c_str());
    object *nested = arrayobj_findregistered_retain(name);
    ASSERT_NE(nested, nullptr) << "the input still holds the nested array";
    arrayobj_release(nested);
    thin.send("list 2");
    EXPECT_EQ(arrayobj_findregistered_retain(name), nullptr) << "a reference taken for the output was kept";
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

// An array holding a single nested array, depth levels deep, with 7 innermost, registered under the
// name and freed at the end.
class DeepArray : public vorl::test::BuiltinPatcherRun {
protected:
    void make(long depth)
    {
        atom a;
        atom_setlong(&a, 7);
        _atomarray *top = atomarray_new(1, &a);
        for (long i = 1; i < depth; ++i) {
            atomarray_flags(top, ATOMARRAY_FLAG_FREECHILDREN);
            atom_setobj(&a, &top->ob);
            top = atomarray_new(1, &a);
        }
        atomarray_flags(top, ATOMARRAY_FLAG_FREECHILDREN);
        name_ = gensym("array_flow_test_deep");
        top_ = arrayobj_register(&top->ob, &name_);
    }
    void TearDown() override
    {
        arrayobj_release(top_);
        BuiltinPatcherRun::TearDown();
    }
    // What a flattening "array.tolist" sends, with the console read while the box lives.
    std::vector<std::string> flatten()
    {
        BoxProbe box("array.tolist @flatten 1");
        const std::string message = std::string("array ") + name_->name;
        box.send(message.c_str());
        posted_ = console();
        return box.heard();
    }

    symbol *name_ = nullptr;
    object *top_ = nullptr;
    std::vector<vorl::test::ConsoleLine> posted_;
};

TEST_F(DeepArray, FlattenOpensAnArray256LevelsDeep)
{
    make(256);
    EXPECT_EQ(flatten(), std::vector<std::string>{"0: int 7"});
    EXPECT_EQ(posted_, std::vector<vorl::test::ConsoleLine>{});
}

TEST_F(DeepArray, FlattenStopsAtAnArray257LevelsDeepWithAnError)
{
    make(257);
    EXPECT_EQ(flatten(), std::vector<std::string>{});
    EXPECT_EQ(posted_, (std::vector<vorl::test::ConsoleLine>{
                             {"array.tolist", "flatten: arrays nested deeper than 256 levels", 1}}));
}

}  // namespace
