// Assistance texts of an object without its own "assist": its first messages on inlet 1, what a typed
// inlet or outlet carries, the box's scripting name as a tag; an object's own text after the box's name,
// cut on a character boundary when it is too long.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_assist.h"
#include "patcher/support/patcher_test_support.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::test::make_box;
using vorl::test::test_box;

void nothing(object *) {}
void nothing_long(object *, long) {}
void own_assist(object *, t_jbox *, long, long, char *text)
{
    // 170 three-byte characters: 510 bytes, more than the longest text.
    std::string s;
    for (int i = 0; i < 170; ++i)
        s += "\xE2\x82\xAC";
    std::strcpy(text, s.c_str());
}

// A class named for the case, with the messages given in order (each a plain message unless its name
// starts with "!", which makes it one that no message can call).
vorlclass *assisted_class(const std::string &name, const std::vector<std::string> &messages, bool own = false)
{
    vorlclass *c = class_new(name.c_str(), nullptr, nullptr, sizeof(object), nullptr, 0);
    for (const std::string &m : messages) {
        if (m[0] == '!')
            class_addmethod(c, as_method(nothing), m.c_str() + 1, AT_DIRECT, 0);
        else if (m == "int")
            class_addmethod(c, as_method(nothing_long), m.c_str(), AT_LONG, 0);
        else
            class_addmethod(c, as_method(nothing), m.c_str(), 0);
    }
    if (own)
        class_addmethod(c, as_method(own_assist), "assist", AT_DIRECT, 0);
    return c;
}

class AssistTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::patcher_up();
        patcher = vorl::test::make_patcher();
    }
    void TearDown() override { vorl::test::free_patcher(patcher); }
    // An object box holding an object of the class, with a float inlet, an untyped inlet and an int
    // outlet beside its own.
    test_box *holding(vorlclass *c)
    {
        test_box *x = make_box(patcher, "testobjbox");
        object_free(x->held);
        x->held = static_cast<object *>(object_alloc(c));
        inlet_append(x->held, x->held, gensym("float"), gensym("float"));
        inlet_append(x->held, x->held, nullptr, nullptr);
        // Outlets are made right to left.
        outlet_new(x->held, nullptr);
        outlet_new(x->held, "int");
        x->box.object = x->held;
        return x;
    }
    static std::string text(test_box *x, long kind, long index)
    {
        char buffer[512];
        char cold = 1;
        assist_getstring(&x->box, kind, index, buffer, &cold);
        EXPECT_EQ(cold, 0);
        return buffer;
    }
    _jpatcher *patcher = nullptr;
};

TEST_F(AssistTest, InletOneListsTheFirstFourMessagesAUserCanSend)
{
    struct Case {
        const char *what;
        std::vector<std::string> messages;
        const char *expected;
    };
    const Case cases[] = {
        {"five messages", {"bang", "int", "float", "list", "set"}, "testobjbox inlet 1 (bang,int,float,list...)"},
        {"exactly four", {"bang", "int", "float", "list"}, "testobjbox inlet 1 (bang,int,float,list...)"},
        {"exactly three", {"bang", "int", "float"}, "testobjbox inlet 1 (bang,int,float)"},
        {"skipped names", {"!dsp", "preset", "ft1", "in2", "bang", "inlet"}, "testobjbox inlet 1 (bang,inlet)"},
        {"none to list", {"!dsp", "preset"}, "testobjbox inlet 1"},
    };
    int n = 0;
    for (const Case &c : cases) {
        test_box *x = holding(assisted_class("assisted" + std::to_string(n++), c.messages));
        EXPECT_EQ(text(x, ASSIST_INLET, 0), c.expected) << c.what;
    }
}

TEST_F(AssistTest, LaterInletsAndOutletsNameWhatTheyCarry)
{
    test_box *x = holding(assisted_class("carrier", {"bang"}));
    EXPECT_EQ(text(x, ASSIST_INLET, 1), "testobjbox inlet 2 (float)");
    EXPECT_EQ(text(x, ASSIST_INLET, 2), "testobjbox inlet 3 ") << "an untyped inlet ends in a blank";
    EXPECT_EQ(text(x, ASSIST_OUTLET, 0), "testobjbox outlet 1 (int)");
    EXPECT_EQ(text(x, ASSIST_OUTLET, 1), "testobjbox outlet 2 ");

    object_attr_setsym(&x->box.b_ob, gensym("varname"), gensym("v"));
    EXPECT_EQ(text(x, ASSIST_INLET, 0), "testobjbox (v) inlet 1 (bang)");
    EXPECT_EQ(text(x, ASSIST_OUTLET, 0), "testobjbox (v) outlet 1 (int)");
}

TEST_F(AssistTest, AnOwnTextTooLongIsCutOnACharacterBoundary)
{
    test_box *x = holding(assisted_class("ownassist", {"bang"}, true));
    const std::string t = text(x, ASSIST_INLET, 0);
    ASSERT_LE(t.size(), 500u);
    EXPECT_EQ(t.rfind("testobjbox: ", 0), 0u) << t;
    EXPECT_EQ((t.size() - std::strlen("testobjbox: ")) % 3, 0u) << "no half of a character at the end";
}

TEST_F(AssistTest, ABoxWithoutAnObjectGetsNothing)
{
    test_box *x = make_box(patcher, "testobjbox");
    object *held = x->box.object;
    x->box.object = nullptr;
    char buffer[512] = "old";
    char cold = 1;
    assist_getstring(&x->box, ASSIST_INLET, 0, buffer, &cold);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(cold, 0);
    x->box.object = held;
}

}  // namespace
