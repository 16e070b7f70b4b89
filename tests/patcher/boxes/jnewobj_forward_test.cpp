// The object box's messages that stand for its object: a double-click reaches the object's "dblclick"
// or else its "mousedoubleclick", the object's own menu is built and answered by the object, and the box
// answers for completion and for being shown itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "newobj_test_support.h"
#include "patcher/boxes/jnewobj.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// "clicked" answers "dblclick"; "pointed" answers "mousedoubleclick" and its own menu messages.
struct clicked {
    // The two classes share this layout and keep no state of their own; what they receive goes
    // into heard().
    object ob;
};

// The list outlives the single test, so SetUp empties it before each one.
std::vector<std::string> &heard()
{
    static std::vector<std::string> calls;
    return calls;
}

vorlclass *g_clicked = nullptr;
vorlclass *g_pointed = nullptr;

// One constructor serves both classes and picks by the name it was called with; a name other than
// "pointed" gives a "clicked".
void *clicked_new(symbol *name, long, atom *)
{
    return object_alloc(name == gensym("pointed") ? g_pointed : g_clicked);
}

void clicked_dblclick(clicked *) { heard().push_back("dblclick"); }

// Records the whole call as text, so one comparison covers every argument. std::to_string writes a
// double with six decimals, hence "3.000000" in the expected line.
void pointed_mousedoubleclick(clicked *, object *view, t_pt pt, long modifiers)
{
    heard().push_back("mousedoubleclick " + std::to_string(view != nullptr) + " " + std::to_string(pt.x) + " " +
                      std::to_string(pt.y) + " " + std::to_string(modifiers));
}

// Hands back its argument, so one check shows that the box passes on both the argument and the
// result.
void *pointed_enumerate(clicked *, void *a) { return a; }

class ForwardTest : public NewobjTest {
protected:
    void SetUp() override
    {
        NewobjTest::SetUp();
        static const bool made = [] {
            // Each class has only one of the two click messages, so each case proves one route by
            // itself.
            g_clicked = class_new("clicked", as_method(clicked_new), nullptr, sizeof(clicked), nullptr, AT_VARARGS, 0);
            class_addmethod(g_clicked, as_method(clicked_dblclick), "dblclick", AT_DIRECT, 0);
            class_register(_common_symbols->s_box, g_clicked);
            g_pointed = class_new("pointed", as_method(clicked_new), nullptr, sizeof(clicked), nullptr, AT_VARARGS, 0);
            class_addmethod(g_pointed, as_method(pointed_mousedoubleclick), "mousedoubleclick", AT_DIRECT, 0);
            class_addmethod(g_pointed, as_method(pointed_enumerate), "objectspecific_enumerate", AT_DIRECT, 0);
            class_register(_common_symbols->s_box, g_pointed);
            return true;
        }();
        (void)made;
        heard().clear();
    }
    static void double_click(t_jnewobj *x, object *view, t_pt pt, long modifiers)
    {
        // The method is looked up and called through its exact type, since the point travels by
        // value. The cast has to match the order object, view, point, modifiers.
        method m = zgetfn(&x->box.b_ob, gensym("mousedoubleclick"));
        ASSERT_NE(m, nullptr);
        vorl::as_fn<void (*)(object *, object *, t_pt, long)>(m)(&x->box.b_ob, view, pt, modifiers);
    }
};

struct ClickCase {
    const char *name;
    const char *text;
    std::vector<std::string> heard;
};

class DoubleClickTest : public ForwardTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClickTest, ReachesTheObject)
{
    _jpatcher *p = with_box(GetParam().text);
    // The patcher only stands in as a view that is not null; the receiver records no more about it
    // than that.
    double_click(box(p), &p->p_ob, {3.0, 4.0}, 16);
    EXPECT_EQ(heard(), GetParam().heard);
    object_free(p);
}

// The last two rows expect an empty list: a double-click on an object with neither message, or on
// a placeholder, passes without a call.
INSTANTIATE_TEST_SUITE_P(
    Objects, DoubleClickTest,
    testing::Values(ClickCase{"Dblclick", "clicked", {"dblclick"}},
                    ClickCase{"Mousedoubleclick", "pointed", {"mousedoubleclick 1 3.000000 4.000000 16"}},
                    ClickCase{"NeitherOrNoObject", "int 1", {}}, ClickCase{"Placeholder", "nosuchclass", {}}),
    CaseName());

TEST_F(ForwardTest, TheObjectsMenuIsTheObjects)
{
    _jpatcher *p = with_box("pointed");
    int marker = 0;
    // Only the address of marker matters; its value is not read.
    EXPECT_EQ(object_method(box(p), gensym("objectspecific_enumerate"), &marker), &marker);
    EXPECT_EQ(object_method(box(p), gensym("objectspecific_itemchosen"), &marker), nullptr) << "it has none";
    object_free(p);
}

TEST_F(ForwardTest, TheBoxAnswersForItself)
{
    _jpatcher *p = with_box("int 1");
    object *completer = nullptr;
    // The answer is written through the pointer argument, so the method's own result is ignored
    // here.
    object_method(box(p), gensym("autocompletion"), &completer);
    EXPECT_EQ(completer, &box(p)->box.b_ob);
    EXPECT_NE(object_method(box(p), gensym("noautolockunselected")), nullptr) << "no view shows it";
    EXPECT_EQ(object_method(box(p), gensym("getimage")), nullptr);
    object_free(p);
}

}  // namespace
}  // namespace vorl::test
