// super_test.cpp: calls to superclass methods through a chain of three classes, each overriding the
// method and calling its superclass's, and calls to the method of the class whose method is running.
#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "vorl/attribute.h"

namespace vorl::test {
namespace {

std::string g_trace;

void *foo_of(Probe *x, const char *name)
{
    g_trace += name;
    void *from_above = object_super_method(x, gensym("foo"));
    g_trace += "<";
    g_trace += from_above ? static_cast<const char *>(from_above) : "null";
    return const_cast<char *>(name);
}

void *root_foo(Probe *x) { return foo_of(x, "A"); }
void *middle_foo(Probe *x)
{
    g_trace += "[this:";
    object_this_method(x, gensym("bar"));
    g_trace += "]";
    return foo_of(x, "B");
}
void *leaf_foo(Probe *x) { return foo_of(x, "C"); }
void *middle_bar(Probe *) { g_trace += "Bbar"; return nullptr; }
void *leaf_bar(Probe *) { g_trace += "Cbar"; return nullptr; }

struct Chain {
    vorlclass *root, *middle, *leaf;
};

Chain make_chain()
{
    Chain chain{probe_class("super_root"), probe_class("super_middle"), probe_class("super_leaf")};
    class_addmethod(chain.root, as_method(root_foo), "foo", 0);
    class_subclass(chain.root, chain.middle);
    class_addmethod(chain.middle, as_method(middle_foo), "foo", 0);
    class_addmethod(chain.middle, as_method(middle_bar), "bar", 0);
    class_subclass(chain.middle, chain.leaf);
    class_addmethod(chain.leaf, as_method(leaf_foo), "foo", 0);
    class_addmethod(chain.leaf, as_method(leaf_bar), "bar", 0);
    return chain;
}

class Super : public DispatchTest {};

TEST_F(Super, EachSuperCallReachesTheNextClassUp)
{
    Chain chain = make_chain();
    Probe *x = new_probe(chain.leaf);
    g_trace.clear();
    EXPECT_STREQ(static_cast<const char *>(object_method(x, gensym("foo"))), "C");
    // The middle class's "this" call reaches its own "bar", not the leaf's.
    EXPECT_EQ(g_trace, "C[this:Bbar]BA<null<A<B");
    EXPECT_EQ(posted_texts_of_kind(POST_KIND_ERROR),
              std::vector<std::string>{"object_super_method: no super class or method for foo"});

    // Outside any method, the object's own class is the current one again.
    g_trace.clear();
    object_this_method(x, gensym("bar"));
    EXPECT_EQ(g_trace, "Cbar");
    EXPECT_EQ(object_super_getmethod(x, gensym("foo")), as_method(middle_foo));
    object_free(x);
}

// The class a super call runs in is the object's "class_stack" attribute, readable by anyone who
// asks the object while the call runs, and back to 0 once it has returned.
std::vector<long> g_class_stacks;

void *note_class_stack(Probe *x)
{
    g_class_stacks.push_back(object_attr_getlong(x, gensym("class_stack")));
    return nullptr;
}
void *note_and_go_up(Probe *x)
{
    note_class_stack(x);
    return object_super_method(x, gensym("note"));
}

TEST_F(Super, TheRunningClassIsTheObjectsClassStackAttribute)
{
    vorlclass *root = probe_class("stack_root"), *middle = probe_class("stack_middle"), *leaf = probe_class("stack_leaf");
    class_addmethod(root, as_method(note_class_stack), "note", 0);
    class_subclass(root, middle);
    class_addmethod(middle, as_method(note_and_go_up), "note", 0);
    class_subclass(middle, leaf);
    class_addmethod(leaf, as_method(note_and_go_up), "note", 0);
    Probe *x = new_probe(leaf);
    g_class_stacks.clear();
    object_method(x, gensym("note"));
    EXPECT_EQ(g_class_stacks, (std::vector<long>{0, reinterpret_cast<long>(middle), reinterpret_cast<long>(root)}));
    EXPECT_EQ(object_attr_getlong(x, gensym("class_stack")), 0);

    // A class_stack set from outside is where the next super call starts.
    object_class_stack_set(x, reinterpret_cast<long>(middle));
    g_class_stacks.clear();
    object_super_method(x, gensym("note"));
    EXPECT_EQ(g_class_stacks, std::vector<long>{reinterpret_cast<long>(root)});
    EXPECT_EQ(object_attr_getlong(x, gensym("class_stack")), reinterpret_cast<long>(middle));
    object_class_stack_set(x, 0);
    object_free(x);
}

TEST_F(Super, MissingMethodsAreReported)
{
    Chain chain = make_chain();
    Probe *x = new_probe(chain.leaf);
    const struct {
        const char *name;
        void *answer;
        const char *report;
    } cases[] = {
        {"super", object_super_method(x, gensym("absent")), "object_super_method: no super class or method for absent"},
        {"super getmethod", reinterpret_cast<void *>(object_super_getmethod(x, gensym("absent"))),
         "object_super_method: no super class or method for absent"},
        {"this", object_this_method(x, gensym("absent")), "object_this_method: no method for absent"},
    };
    const auto errors = posted_texts_of_kind(POST_KIND_ERROR);
    ASSERT_EQ(errors.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(errors[i], cases[i].report);
    }
    EXPECT_EQ(cases[0].answer, nullptr);
    EXPECT_EQ(cases[1].answer, reinterpret_cast<void *>(as_method(method_false)));
    EXPECT_EQ(cases[2].answer, nullptr);

    Probe *root = new_probe(chain.root);
    core_double().clear();
    EXPECT_EQ(object_super_method(root, gensym("foo")), nullptr);
    EXPECT_EQ(posted_texts_of_kind(POST_KIND_ERROR),
              std::vector<std::string>{"object_super_method: no super class or method for foo"});
    object_free(root);
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
