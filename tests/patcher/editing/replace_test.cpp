// "replace": a box made from a box dictionary takes the place of each target box, with its id, cords,
// position, drawing-order place and, when asked, its appearance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/connections_support.h"
#include "support/files/json_text.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::ConnectionsFixture;
using vorl::test::box_ids;
using vorl::test::l;
using vorl::test::s;
using Replace = ConnectionsFixture;

using vorl::test::json_dictionary;

// Wraps a dictionary as the first argument of a replace message. The tests still own the
// dictionary and free it themselves after the call.
atom dictionary_atom(_dictionary *d)
{
    atom a;
    atom_setobj(&a, d);
    return a;
}

TEST_F(Replace, TheNewBoxTakesTheTargetsIdPlaceSizeAndCords)
{
    _jpatcher *p = patch({"A", "B", "X"}, {"A0>B0", "B0>X1"}, "io.a 0");
    ASSERT_NE(p, nullptr);
    // Gives B a place and size that differ from those in the dictionary, so the result shows which
    // side each value came from.
    t_rect at{30, 40, 60, 20};
    jbox_set_patching_rect(box(p, "B"), &at);
    _dictionary *d = json_dictionary(R"({"boxes":[{"box":{"vorlclass":"newobj","text":"io.b 5","patching_rect":[0,0,80,30]}}]})");
    // The temporary vector lives until the end of the full expression, so the pointer from data()
    // stays valid during the call.
    ASSERT_EQ(jpatcher_replace(p, gensym("replace"), 2, std::vector<atom>{dictionary_atom(d), s("B")}.data()), 0);
    t_jbox *now = box(p, "B");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(object_classname(jbox_getobject(now)), gensym("io.b"));
    // B keeps its middle place in the drawing order. A box that was simply deleted and added again
    // would stand at one end.
    EXPECT_EQ(box_ids(p), (std::vector<std::string>{"X", "B", "A"}));
    // The position comes from the target and the size from the dictionary: (30, 40) with 80 by 30,
    // not the old 60 by 20.
    EXPECT_EQ(now->patching_rect.x, 30);
    EXPECT_EQ(now->patching_rect.y, 40);
    EXPECT_EQ(now->patching_rect.width, 80);
    EXPECT_EQ(now->patching_rect.height, 30);
    // Compared as a multiset, so the order of the cords does not matter but a cord restored twice
    // would be noticed.
    const std::vector<std::string> restored = cords(p);
    EXPECT_EQ(std::multiset<std::string>(restored.begin(), restored.end()),
              (std::multiset<std::string>{"A0>B0", "B0>X1"}));
    // The dictionary is left as it came, without the cords it carried meanwhile.
    EXPECT_FALSE(dictionary_hasentry(d, gensym("lines")));
    object_free(d);
}

TEST_F(Replace, WithoutASizeOnlyThePositionIsTakenAndPresentationFollowsTheTarget)
{
    _jpatcher *p = patch({"A", "B"}, {}, "io.a 0");
    ASSERT_NE(p, nullptr);
    t_rect shown{5, 6, 60, 20};
    // Only A is put in the presentation. B stays out of it, so the test can tell whether each new
    // box follows its own target.
    object_attr_setlong(box(p, "A"), _common_symbols->s_presentation, 1);
    jbox_set_presentation_rect(box(p, "A"), &shown);
    // Makes sure that the rectangle was really set; otherwise the same check after the replacement
    // would prove nothing.
    ASSERT_EQ(box(p, "A")->presentation_rect.x, 5);
    _dictionary *d = json_dictionary(R"({"boxes":[{"box":{"vorlclass":"newobj","text":"io.b 1"}}]})");
    // One dictionary serves two targets, so it has to be usable again after the first replacement.
    ASSERT_EQ(jpatcher_replace(p, gensym("replace"), 3, std::vector<atom>{dictionary_atom(d), s("A"), s("B")}.data()), 0);
    // 0 and 100 are the x positions the two boxes had before the replacement.
    for (const auto &[id, x] : {std::pair{"A", 0.0}, {"B", 100.0}}) {
        t_jbox *now = box(p, id);
        ASSERT_NE(now, nullptr) << id;
        EXPECT_EQ(object_classname(jbox_getobject(now)), gensym("io.b")) << id;
        EXPECT_EQ(now->patching_rect.x, x) << id;
        EXPECT_EQ(now->patching_rect.y, 0) << id;
    }
    EXPECT_EQ(box(p, "A")->presentation, 1);
    EXPECT_EQ(box(p, "A")->presentation_rect.x, 5);
    EXPECT_EQ(box(p, "A")->presentation_rect.y, 6);
    EXPECT_EQ(box(p, "B")->presentation, 0);
    object_free(d);
}

TEST_F(Replace, TheFlagKeepsTheTargetsAppearanceAndTheNameAlwaysPasses)
{
    // The number between the dictionary and the target is the flag. It doubles as the expected
    // value below: with 0 the new box has neither background nor hidden set, with 1 it takes both
    // from the target.
    for (const long keep : {0L, 1L}) {
        _jpatcher *p = patch({"A"}, {}, "io.a 0");
        ASSERT_NE(p, nullptr);
        jbox_set_background(box(p, "A"), 1);
        jbox_set_hidden(box(p, "A"), 1);
        jbox_set_varname(box(p, "A"), gensym("adder"));
        _dictionary *d = json_dictionary(R"({"boxes":[{"box":{"vorlclass":"newobj","text":"io.b 1"}}]})");
        ASSERT_EQ(jpatcher_replace(p, gensym("replace"), 3, std::vector<atom>{dictionary_atom(d), l(keep), s("A")}.data()),
                  0);
        t_jbox *now = box(p, "A");
        ASSERT_NE(now, nullptr);
        // The scripting name must lead to the new box with either flag, or messages sent to that
        // name would lose their receiver.
        EXPECT_EQ(jpatcher_getnamedbox(p, gensym("adder")), now) << keep;
        EXPECT_EQ(now->background, keep) << keep;
        EXPECT_EQ(now->hidden, keep) << keep;
        object_free(d);
    }
}

TEST_F(Replace, MissingArgumentsAndTargetsReplaceNothing)
{
    _jpatcher *p = patch({"A"}, {}, "io.a 0");
    ASSERT_NE(p, nullptr);
    t_jbox *old = box(p, "A");
    _dictionary *d = json_dictionary(R"({"boxes":[{"box":{"vorlclass":"newobj","text":"io.b 1"}}]})");
    _dictionary *empty = json_dictionary(R"({"boxes":[]})");
    // Four calls that cannot be carried out: no target, a dictionary without a box, an id that no
    // box has, and a first argument that is not a dictionary. Each must answer -1.
    EXPECT_EQ(jpatcher_replace(p, gensym("replace"), 1, std::vector<atom>{dictionary_atom(d)}.data()), -1);
    EXPECT_EQ(jpatcher_replace(p, gensym("replace"), 2, std::vector<atom>{dictionary_atom(empty), s("A")}.data()), -1);
    EXPECT_EQ(jpatcher_replace(p, gensym("replace"), 2, std::vector<atom>{dictionary_atom(d), s("nobody")}.data()), -1);
    EXPECT_EQ(jpatcher_replace(p, gensym("replace"), 2, std::vector<atom>{s("A"), s("A")}.data()), -1);
    // Compares pointers, so a new box under the same id would also fail the check.
    EXPECT_EQ(box(p, "A"), old);
    object_free(d);
    object_free(empty);
}

}  // namespace
