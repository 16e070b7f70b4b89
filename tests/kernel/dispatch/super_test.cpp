// super_test.cpp: calls to superclass methods through a chain of three classes, each overriding the
// method and calling its superclass's, and calls to the method of the class whose method is running.
#include <string>

#include "dispatch_fixture.h"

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
    EXPECT_EQ(posted_of_kind(POST_KIND_ERROR),
              std::vector<std::string>{"object_super_method: no super class or method for foo"});

    // Outside any method, the object's own class is the current one again.
    g_trace.clear();
    object_this_method(x, gensym("bar"));
    EXPECT_EQ(g_trace, "Cbar");
    EXPECT_EQ(object_super_getmethod(x, gensym("foo")), as_method(middle_foo));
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
    const auto errors = posted_of_kind(POST_KIND_ERROR);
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
    EXPECT_EQ(posted_of_kind(POST_KIND_ERROR),
              std::vector<std::string>{"object_super_method: no super class or method for foo"});
    object_free(root);
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
