// What a box tells about itself: the messages its object knows, the patchers it holds, its summary,
// its path through nested patchers, and the kinds of object it holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes_support.h"
#include "patcher/boxes/jbox_queries.h"
#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxesFixture;
using vorl::test::l;
using vorl::test::s;
using BoxQueries = BoxesFixture;

// A patcher whose box obj-7 ("p sub") holds a subpatcher with the boxes obj-3 ("poster x") and inner
// (a boxtestbox); beside obj-7 a "poster hello" box obj-1 and a "poster hello" box named pp, obj-2.
constexpr char kNested[] = R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"newobj","text":"poster hello","patching_rect":[0,0,80,20]}},
{"box":{"id":"obj-2","vorlclass":"newobj","text":"poster hello","varname":"pp","patching_rect":[0,30,80,20]}},
{"box":{"id":"obj-7","vorlclass":"newobj","text":"p sub","patching_rect":[0,60,80,20],"patcher":{"boxes":[
  {"box":{"id":"obj-3","vorlclass":"newobj","text":"poster x","patching_rect":[0,0,60,20]}},
  {"box":{"id":"inner","vorlclass":"boxtestbox","patching_rect":[0,30,20,20]}}]}}}]}})";

_jpatcher *subpatcher_of(t_jbox *box) { return reinterpret_cast<_jpatcher *>(box->object); }

std::string summary(t_jbox *box)
{
    _string *text = nullptr;
    if (jbox_summary(box, &text) != 0 || !text)
        return "<none>";
    std::string out = string_getptr(text) ? string_getptr(text) : "";
    object_free(text);
    return out;
}

atom ask(t_jbox *box, const char *question, std::vector<atom> atoms)
{
    atom answer;
    atom_setlong(&answer, -99);
    object_method_typed(box, gensym(question), static_cast<long>(atoms.size()), atoms.data(), &answer);
    return answer;
}

TEST_F(BoxQueries, ABoxUnderstandsWhatItsObjectHasAMethodFor)
{
    _jpatcher *p = from_text(kNested);
    ASSERT_NE(p, nullptr);
    _jpatcher *sub = subpatcher_of(box(p, "obj-7"));
    struct Case {
        const char *box;
        std::vector<atom> atoms;
        long known;
    };
    const Case cases[] = {
        {"inner", {s("list")}, 1},
        {"inner", {s("getvalueof")}, 1},
        {"inner", {s("nosuchmessage")}, 0},
        {"inner", {}, 0},
        {"inner", {l(3)}, 0},
        {"obj-3", {s("bang")}, 1},  // the poster object's own method, not the object box's
        {"obj-3", {s("getindex")}, 0},
    };
    for (const Case &c : cases) {
        const atom answer = ask(box(sub, c.box), "understands", c.atoms);
        EXPECT_EQ(atom_gettype(&answer), AT_LONG) << c.box;
        EXPECT_EQ(atom_getlong(&answer), c.known) << c.box;
    }
    EXPECT_EQ(jbox_get_understanding(box(sub, "inner"), gensym("float")), 1);
}

TEST_F(BoxQueries, SubpatcherAnswersTheNthPatcherTheObjectHolds)
{
    _jpatcher *p = from_text(kNested);
    ASSERT_NE(p, nullptr);
    t_jbox *holder = box(p, "obj-7");
    _jpatcher *sub = subpatcher_of(holder);
    atom first = ask(holder, "subpatcher", {});
    EXPECT_EQ(atom_getobj(&first), static_cast<void *>(sub));
    atom again = ask(holder, "subpatcher", {l(0)});
    EXPECT_EQ(atom_getobj(&again), static_cast<void *>(sub));
    atom second = ask(holder, "subpatcher", {l(1)});
    EXPECT_EQ(atom_getobj(&second), nullptr);
    // A box that holds nothing but itself holds no patcher.
    atom none = ask(box(sub, "inner"), "subpatcher", {});
    EXPECT_EQ(atom_getobj(&none), nullptr);
}

TEST_F(BoxQueries, SummariesNameTheObjectAndWhatItShows)
{
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"poster","vorlclass":"newobj","text":"poster hello","patching_rect":[0,0,80,20]}},
{"box":{"id":"named","vorlclass":"newobj","text":"poster hello","varname":"pp","patching_rect":[0,30,80,20]}},
{"box":{"id":"value","vorlclass":"boxtestbox","patching_rect":[0,60,20,20]}},
{"box":{"id":"novalue","vorlclass":"boxtestbox","varname":"nv","patching_rect":[0,90,20,20]}},
{"box":{"id":"described","vorlclass":"boxsummarybox","patching_rect":[0,120,20,20]}},
{"box":{"id":"silent","vorlclass":"boxsummarybox","patching_rect":[0,150,20,20]}},
{"box":{"id":"plain","vorlclass":"boxplainbox","varname":"pl","patching_rect":[0,180,20,20]}}]}})");
    ASSERT_NE(p, nullptr);
    test(p, "value")->value = "voices12";
    test(p, "novalue")->value = nullptr;
    test(p, "described")->summary = "twelve voices";
    test(p, "described")->value = "never shown";
    test(p, "silent")->summary = nullptr;
    test(p, "silent")->value = "shown instead";
    struct Case {
        const char *box;
        const char *summary;
    };
    const Case cases[] = {
        {"poster", "poster hello"},
        {"named", "poster hello (pp)"},
        {"value", "boxtestbox: voices12"},
        {"novalue", "boxtestbox (nv)"},
        {"described", "boxsummarybox: twelve voices"},
        {"silent", "boxsummarybox"},  // it describes itself, with no words: the name alone
        {"plain", "boxplainbox (pl)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(summary(box(p, c.box)), c.summary) << c.box;
    _string *unused = nullptr;
    EXPECT_EQ(jbox_summary(nullptr, &unused), -1);
    EXPECT_EQ(jbox_summary(box(p, "poster"), nullptr), -1);
}

TEST_F(BoxQueries, ALongValueIsCutTo128CharactersAndAnEllipsis)
{
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"long","vorlclass":"boxtestbox","patching_rect":[0,0,20,20]}}]}})");
    ASSERT_NE(p, nullptr);
    struct Case {
        size_t length;
        std::string shown;
    };
    const std::string value200(200, 'v');
    const Case cases[] = {
        {200, std::string(128, 'v') + "..."},
        {129, std::string(128, 'v') + "..."},
        {128, std::string(128, 'v')},
    };
    for (const Case &c : cases) {
        const std::string value(c.length, 'v');
        test(p, "long")->value = value.c_str();
        EXPECT_EQ(summary(box(p, "long")), "boxtestbox: " + c.shown) << c.length;
    }
}

TEST_F(BoxQueries, TheBoxPathJoinsTheIdsFromTheOutsideIn)
{
    _jpatcher *p = from_text(kNested);
    ASSERT_NE(p, nullptr);
    _jpatcher *sub = subpatcher_of(box(p, "obj-7"));
    EXPECT_EQ(jbox_get_boxpath(box(p, "obj-7")), gensym("obj-7"));
    EXPECT_EQ(jbox_get_boxpath(box(sub, "obj-3")), gensym("obj-7::obj-3"));
    EXPECT_EQ(jbox_get_boxpath(nullptr), nullptr);
}

TEST_F(BoxQueries, AnInstancePatcherAddsItsNumberToTheBoxThatHoldsIt)
{
    // The box multi stands for an object that numbers the patchers it holds: the instance patcher is
    // associated with it and asks it for its number.
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"obj-2","vorlclass":"boxtestbox","patching_rect":[0,0,20,20]}}]}})");
    _jpatcher *instance = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"obj-5","vorlclass":"boxtestbox","patching_rect":[0,0,20,20]}}]}})");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(instance, nullptr);
    instance->assoc = &box(p, "obj-2")->b_ob;
    struct Case {
        long index;
        const char *path;
    };
    // With no positive number, the associated object neither numbers nor owns a view: the instance
    // patcher has no box leading into it.
    const Case cases[] = {{3, "obj-2.3::obj-5"}, {1, "obj-2.1::obj-5"}, {0, "obj-5"}, {-2, "obj-5"}};
    for (const Case &c : cases) {
        test(p, "obj-2")->index = c.index;
        EXPECT_EQ(jbox_get_boxpath(box(instance, "obj-5")), gensym(c.path)) << c.index;
    }
    instance->assoc = nullptr;
}

// Boxes with ids of the given length, each inside a subpatcher of the one before: the path of the
// innermost is as long as the ids and their separators.
std::string nested_text(const std::vector<size_t> &lengths, size_t level = 0)
{
    const std::string id(lengths[level], static_cast<char>('a' + level));
    std::string box = R"({"box":{"id":")" + id + R"(","vorlclass":"newobj","patching_rect":[0,0,60,20],)";
    if (level + 1 == lengths.size())
        return box + R"("text":"poster x"}})";
    return box + R"("text":"p deeper","patcher":{"boxes":[)" + nested_text(lengths, level + 1) + "]}}}";
}

TEST_F(BoxQueries, APathBeyondItsBoundIsRefusedNeverOverrun)
{
    struct Case {
        std::vector<size_t> lengths;
        size_t expected;  // 0: refused
    };
    // Three levels joined by two "::": 2047 characters fit, 2048 do not.
    const Case cases[] = {
        {{700, 700, 643}, 2047},
        {{700, 700, 644}, 0},
        {{1000, 1000, 1000}, 0},
        {{2047}, 2047},
        {{2048}, 0},
    };
    for (const Case &c : cases) {
        _jpatcher *p = from_text(R"({"patcher":{"boxes":[)" + nested_text(c.lengths) + "]}}");
        ASSERT_NE(p, nullptr);
        _jpatcher *at = p;
        t_jbox *innermost = nullptr;
        for (size_t level = 0; level < c.lengths.size(); ++level) {
            innermost = static_cast<t_jbox *>(linklist_getindex(at->boxes, 0));
            ASSERT_NE(innermost, nullptr);
            if (level + 1 < c.lengths.size())
                at = subpatcher_of(innermost);
        }
        symbol *path = jbox_get_boxpath(innermost);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(std::string(path->name).size(), c.expected) << c.lengths.back();
    }
}

TEST_F(BoxQueries, APatcherThatLeadsIntoItselfEndsThePathInsteadOfLooping)
{
    // The box obj-1 numbers the patcher it sits in as its own instance: each step leads back in.
    _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"boxtestbox","patching_rect":[0,0,20,20]}}]}})");
    ASSERT_NE(p, nullptr);
    test(p, "obj-1")->index = 1;
    p->assoc = &box(p, "obj-1")->b_ob;
    EXPECT_EQ(jbox_get_boxpath(box(p, "obj-1")), _common_symbols->s_empty);
    p->assoc = nullptr;
}

TEST_F(BoxQueries, ContentTestsLookAtTheClassOfTheObject)
{
    struct Case {
        const char *class_name;
        long bpatcher;
        long vst;
        long vorl;
    };
    const Case cases[] = {
        {"bpatcher", 1, 0, 0}, {"vst~", 0, 1, 0}, {"vorl~", 0, 0, 1}, {"kvxd~", 0, 0, 1}, {"other", 0, 0, 0},
    };
    for (const Case &c : cases) {
        // A user-interface box of that class, not registered and in no patcher: it stands for itself.
        vorlclass *made = class_new(c.class_name, nullptr, nullptr, sizeof(t_jbox), nullptr, 0);
        auto *x = static_cast<t_jbox *>(object_alloc(made));
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(jbox_containsbpatcher(x), c.bpatcher) << c.class_name;
        EXPECT_EQ(jbox_containsvsttilde(x), c.vst) << c.class_name;
        EXPECT_EQ(jbox_containsvorltilde(x), c.vorl) << c.class_name;
        object_free(x);
    }
    EXPECT_EQ(jbox_containsbpatcher(nullptr), 0);
    // An object box holding a subpatcher is no patcher shown in a box.
    _jpatcher *p = from_text(kNested);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(jbox_containsbpatcher(box(p, "obj-7")), 0);
}

}  // namespace
