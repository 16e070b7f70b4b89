// The messages every box answers: passing a message on to its object, hearing its own notifications,
// and the requests it makes of its patcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes_support.h"
#include "patcher/boxes/jbox_messages.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/model/jpatcher.h"
#include "support/files/json_text.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxesFixture;
using vorl::test::f;
using vorl::test::json_dictionary;
using vorl::test::l;
using vorl::test::o;
using vorl::test::s;
using BoxMessages = BoxesFixture;
using Lines = std::vector<std::string>;

// The two boxes hold their objects differently. A is its own object and records what it receives,
// while hello is an object box whose text creates a separate poster object. Only hello has a
// varname, so boxdump is tried with a filled and an empty name.
constexpr char kTwoBoxes[] = R"({"patcher":{"boxes":[
{"box":{"id":"A","vorlclass":"boxtestbox","patching_rect":[0,0,20,20]}},
{"box":{"id":"hello","vorlclass":"newobj","text":"poster hello","varname":"pp","patching_rect":[0,30,80,20]}}]}})";

// The atoms travel as arguments of "message", so the selector that finally arrives is picked from
// the atoms by the box. An empty vector sends a count of 0, and the answer is dropped.
void send_message(t_jbox *box, std::vector<atom> atoms)
{
    object_method_typed(box, gensym("message"), static_cast<long>(atoms.size()), atoms.data(), nullptr);
}

TEST_F(BoxMessages, MessagePassesTheAtomsOnAsAMessageOfTheirKind)
{
    _jpatcher *p = from_text(kTwoBoxes);
    ASSERT_NE(p, nullptr);
    struct Case {
        const char *name;
        std::vector<atom> atoms;
        Lines received;
    };
    // A single number arrives as int or float by its type, and several atoms led by a number
    // arrive as a list. A leading symbol becomes the selector: foo 1 bar arrives as foo with the
    // arguments 1 and bar. A lone object atom, or no atoms, delivers nothing.
    const Case cases[] = {
        {"two numbers", {l(1), l(2)}, {"A list 1 2"}},
        {"one float", {f(0.5)}, {"A float 0.5"}},
        {"one long", {l(7)}, {"A int 7"}},
        {"a selector", {s("foo"), l(1), s("bar")}, {"A foo 1 bar"}},
        {"a float then a word", {f(1.5), s("bar")}, {"A list 1.5 bar"}},
        {"one object", {o(p)}, {}},
        {"nothing", {}, {}},
    };
    for (const Case &c : cases) {
        // All cases share one box and one record, so lines left from the case before would break
        // the comparison.
        received().clear();
        send_message(box(p, "A"), c.atoms);
        EXPECT_EQ(received(), c.received) << c.name;
    }
    // An object box passes the message to the object it holds.
    clear_console();
    send_message(box(p, "hello"), {l(1), l(2)});
    EXPECT_EQ(console(), std::vector{vorl::test::posted("poster", "hello: 1 2")});
}

TEST_F(BoxMessages, BoxdumpPostsTheNameClassAndLayer)
{
    _jpatcher *p = from_text(kTwoBoxes);
    ASSERT_NE(p, nullptr);
    // Only A moves to the background, so the two dumps must differ in that field. The console is
    // cleared afterwards to leave just the dump lines in it.
    jbox_set_background(box(p, "A"), 1);
    clear_console();
    object_method(box(p, "hello"), gensym("boxdump"));
    object_method(box(p, "A"), gensym("boxdump"));
    Lines texts;
    for (const auto &line : console())
        texts.push_back(line.text);
    // The class shown for hello is poster, that of the object it holds, not the newobj of its box.
    EXPECT_EQ(texts, (Lines{"jbox: varname=[pp] vorlclass=[poster] background=[0]",
                            "jbox: varname=[] vorlclass=[boxtestbox] background=[1]"}));
}

// The box-view table of a test, installed while it lives: notes what it was asked.
class BoxViewDouble final : public interface_jboxview {
public:
    // Installing the table returns the one it replaces, which the destructor puts back. Nested
    // doubles must therefore end in reverse order of creation.
    BoxViewDouble() : previous_(set_jboxview_interface(this)) {}
    ~BoxViewDouble() override { set_jboxview_interface(previous_); }
    // A copy would run the destructor's restoring step a second time, so copying is ruled out.
    BoxViewDouble(const BoxViewDouble &) = delete;
    BoxViewDouble &operator=(const BoxViewDouble &) = delete;
    void notifybgcolor(object *) override { asked.push_back("bgcolor"); }
    void updatescrollbars(object *) override { asked.push_back("scrollbars"); }
    Lines asked;

private:
    interface_jboxview *previous_;
};

TEST_F(BoxMessages, ABoxAnswersItsOwnAttributeChanges)
{
    _jpatcher *p = from_text(kTwoBoxes);
    ASSERT_NE(p, nullptr);
    watch(p);
    BoxViewDouble views;
    t_jbox *a = box(p, "A");
    struct Case {
        const char *attribute;
        Lines notified;
        Lines asked;
        bool redrawn;
    };
    // Each row sets one attribute to 1 and lists its effects: a notification to the patcher's
    // views, a call to the box-view table, a redraw, or a mix. For example, border notifies and
    // redraws, while enablehscroll only asks for the scrollbars.
    const Case cases[] = {
        {"paintme", {}, {}, true},
        {"border", {"inletoutlet A"}, {}, true},
        {"viewvisibility", {"viewvisibilitychanged A"}, {}, false},
        {"locked_bgcolor", {}, {"bgcolor"}, true},
        {"enablehscroll", {}, {"scrollbars"}, false},
    };
    for (const Case &c : cases) {
        notified().clear();
        views.asked.clear();
        // The redraw bit must start clear, or the one set by border would still be seen in the
        // viewvisibility case, which expects none.
        a->redrawflags = 0;
        object_attr_setlong(a, gensym(c.attribute), 1);
        EXPECT_EQ(notified(), c.notified) << c.attribute;
        EXPECT_EQ(views.asked, c.asked) << c.attribute;
        // Only bit 2 is examined, so other flags may be set without failing the case.
        EXPECT_EQ((a->redrawflags & 2) != 0, c.redrawn) << c.attribute;
    }
    // The same change told by another sender is not the box's own.
    notified().clear();
    a->redrawflags = 0;
    // The border attribute is used because, coming from the box itself, it causes both a
    // notification and a redraw. With the patcher as sender, both must stay away.
    jbox_notify(a, gensym("box"), _common_symbols->s_attr_modified, p, object_attr_get(a, gensym("border")));
    EXPECT_TRUE(notified().empty());
    EXPECT_EQ(a->redrawflags, 0);
}

TEST_F(BoxMessages, ContainedViewNotificationsAndRequestsReachThePatchersViews)
{
    _jpatcher *p = from_text(kTwoBoxes);
    ASSERT_NE(p, nullptr);
    watch(p);
    t_jbox *a = box(p, "A");
    object_notify(a, gensym("freecontainedview"), nullptr);
    object_notify(a, gensym("rebuildcontainedview"), nullptr);
    // An unknown name is sent between the known ones to show that it is not passed on: the list
    // below has no entry for it.
    object_notify(a, gensym("somethingelse"), nullptr);
    jbox_show_annotation(a);
    jbox_clear_annotation(a);
    jbox_show_caption(a);
    jbox_hide_caption(a);
    EXPECT_EQ(notified(), (Lines{"freecontainedview A", "rebuildcontainedview A", "showannotation A",
                                 "clearannotation A", "showcaption A", "hidecaption A"}));
    // A freed box hears its own "free" too; the views are told of it once.
    notified().clear();
    object_free(a);
    EXPECT_EQ(notified(), Lines{"free A"});
}

TEST_F(BoxMessages, SwapmeReplacesTheBoxInItsPatcher)
{
    _jpatcher *p = from_text(kTwoBoxes);
    ASSERT_NE(p, nullptr);
    _dictionary *d =
        json_dictionary(R"({"boxes":[{"box":{"vorlclass":"boxplainbox","patching_rect":[0,0,30,30]}}]})");
    ASSERT_NE(d, nullptr);
    // The dictionary has the "boxes" layout of a patcher and stays with the caller, who frees it
    // after the call.
    jbox_swapme(box(p, "A"), d);
    object_free(d);
    // The new box is looked up afresh instead of through an old pointer. Its dictionary gave no
    // id, yet it is found as "A", so it took over the id of the box it replaced.
    ASSERT_NE(box(p, "A"), nullptr);
    EXPECT_EQ(object_classname(box(p, "A")), gensym("boxplainbox"));
}

TEST_F(BoxMessages, BpupdateAsksTheObjectOnlyWhenItAnswersPupdate)
{
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"A","vorlclass":"boxtestbox","patching_rect":[0,0,20,20]}},
{"box":{"id":"P","vorlclass":"boxplainbox","patching_rect":[0,30,20,20]}}]}})");
    ASSERT_NE(p, nullptr);
    char values[2] = {};
    // The expected answer, values + 1, is neither null nor the pointer passed in, so it shows that
    // the object's own reply comes back. The plain box gives null instead.
    EXPECT_EQ(object_method(box(p, "A"), gensym("bpupdate"), values), values + 1);
    EXPECT_EQ(jbox_bpupdate(box(p, "P"), values), nullptr);
}

}  // namespace
