// Patcher lookups: name paths and how they split, boxes by scripting name and id with instance
// suffixes, paths through subpatchers, unique names, monikers, cords by their ends, and the iterate
// and traverse walks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/registry/registry_fixture.h"
#include "patcher/editing/jpatcher_paste.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/patcher_file_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::document;
using vorl::test::free_patcher;
using vorl::test::make_box;
using vorl::test::make_patcher;
using vorl::test::poly_box;
using vorl::test::subpatcher_box;

using PatcherLookupTest = vorl::test::PatcherFileFixture;

// top: box "sub" (obj-1) embeds mid, which has box "knob" (obj-1) and box "deeper" (obj-2) embedding
// bottom with box "leaf" (obj-1); top also has "osc", a poly~ of 3 instances (obj-2), and "plain" (obj-3).
constexpr const char *kTree = R"({"patcher":{"boxes":[
    {"box":{"vorlclass":"testsubbox","id":"obj-1","varname":"sub","patcher":{"boxes":[
        {"box":{"vorlclass":"testbox","id":"obj-1","varname":"knob"}},
        {"box":{"vorlclass":"testsubbox","id":"obj-2","varname":"deeper","patcher":{"boxes":[
            {"box":{"vorlclass":"testbox","id":"obj-1","varname":"leaf"}}]}}}]}}},
    {"box":{"vorlclass":"poly~","id":"obj-2","varname":"osc","voices":3}},
    {"box":{"vorlclass":"testbox","id":"obj-3","varname":"plain"}}]}})";

// The id must name a subpatcher_box in p: the cast is unchecked, and an unknown id gives a null
// box that is then read through. With kTree, "obj-1" of top gives mid, and "obj-2" of mid gives
// bottom.
_jpatcher *inner_of(_jpatcher *p, const char *id)
{
    return reinterpret_cast<subpatcher_box *>(jpatcher_getboxfromid(p, gensym(id)))->inner;
}

// Copies the element names into strings so that the symbol array can be released here; the array
// belongs to the caller of jpatcher_namepath_symarray_new. An empty path and a refused one look
// alike in the result, since both give no names.
std::vector<std::string> split(const char *path)
{
    symbol **elements = nullptr;
    const long count = jpatcher_namepath_symarray_new(gensym(path), &elements);
    std::vector<std::string> names;
    for (long i = 0; i < count; ++i)
        names.emplace_back(elements[i]->name);
    // A count of 0 can leave the array null, so the closing entry is read only when there is an
    // array. That entry sits at index count and is not counted: "a::b" gives count 2 and a null at
    // elements[2].
    if (elements) {
        EXPECT_EQ(elements[count], nullptr) << "the array ends with a null entry";
    }
    sysmem_freeptr(elements);
    return names;
}

// One path and the names it should split into. The path is a std::string because the limit cases
// build theirs from a repeated character.
struct SplitCase {
    const char *name;
    std::string path;
    std::vector<std::string> elements;
};

class NamePathTest : public testing::TestWithParam<SplitCase> {};

TEST_P(NamePathTest, SplitsAtRunsOfColons)
{
    EXPECT_EQ(split(GetParam().path.c_str()), GetParam().elements);
}

// A run of colons of any length tried here is one separator, so "a:::b" and "a::b" split alike. A
// leading run, even a single colon, puts "global" in front, while a trailing run adds no empty
// element. An element may have 511 characters; with 512 the whole path gives nothing, not a
// shortened name.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamePathTest,
    testing::Values(SplitCase{"TripleColon", "a:::b", {"a", "b"}}, SplitCase{"DoubleColon", "a::b", {"a", "b"}},
                    SplitCase{"LeadingSeparatorIsGlobal", "::marker::knob", {"global", "marker", "knob"}},
                    SplitCase{"SingleColonLeading", ":a", {"global", "a"}}, SplitCase{"Trailing", "a::", {"a"}},
                    SplitCase{"One", "knob", {"knob"}}, SplitCase{"Empty", "", {}},
                    SplitCase{"ElementOverLimit", std::string(512, 'x'), {}},
                    SplitCase{"ElementAtLimit", std::string(511, 'x'), {std::string(511, 'x')}}),
    vorl::test::CaseName());

TEST(NamePathLimitTest, MoreThan255ElementsAreRefused)
{
    // The path starts with one element and the loop adds 254, which makes 255, the largest count
    // accepted. The append after the check makes 256, and then the whole path is refused instead
    // of being cut to its first 255 elements.
    std::string path = "a";
    for (int i = 1; i < 255; ++i)
        path += "::a";
    EXPECT_EQ(split(path.c_str()).size(), 255u);
    path += "::a";
    // Starts as a non-null value that is never read through, so the null seen afterwards must have
    // been written by the refused call itself.
    symbol **elements = reinterpret_cast<symbol **>(1);
    EXPECT_EQ(jpatcher_namepath_symarray_new(gensym(path.c_str()), &elements), 0);
    EXPECT_EQ(elements, nullptr);
}

// jpatcher_uniqueboxname only proposes a name and reserves nothing. The answer moves on because a
// box is made with the proposed name between the calls: "knob" is free at first, then "knob[1]",
// then "knob[2]".
TEST_F(PatcherLookupTest, AUniqueNameTakesTheFirstFreeBracketedNumber)
{
    _jpatcher *p = make_patcher();
    EXPECT_EQ(jpatcher_uniqueboxname(p, "knob"), gensym("knob"));
    make_box(p, "testbox", "@varname knob");
    EXPECT_EQ(jpatcher_uniqueboxname(p, "knob"), gensym("knob[1]"));
    make_box(p, "testbox", "@varname knob[1]");
    EXPECT_EQ(jpatcher_uniqueboxname(p, "knob"), gensym("knob[2]"));
    free_patcher(p);
}

// Numbering many boxes of one name finds each number on from the last search, yet gives the same
// names as trying 1, 2, ... every time: a number given up (a box renamed or freed) is the next one
// again, and a number taken meanwhile by hand is stepped over.
TEST_F(PatcherLookupTest, AUniqueNameIsTheFirstFreeNumberAfterNamesAreGivenUpAndTaken)
{
    _jpatcher *p = make_patcher();
    std::vector<t_jbox *> knobs;
    // Asks for a name and at once gives it to a new box. Pushing the boxes in that order makes the
    // index in knobs equal to the number in the name: knobs[0] is "knob" and knobs[3] is
    // "knob[3]". The steps below rely on this.
    auto name_next = [&] {
        symbol *name = jpatcher_uniqueboxname(p, "knob");
        knobs.push_back(&make_box(p, "testbox", ("@varname " + std::string(name->name)).c_str())->box);
        return std::string(name->name);
    };
    for (const char *expected : {"knob", "knob[1]", "knob[2]", "knob[3]", "knob[4]", "knob[5]"})
        EXPECT_EQ(name_next(), expected);
    struct Step {
        const char *what;
        std::function<void()> change;
        const char *unique;  // jpatcher_uniqueboxname afterwards
    };
    // The steps build on each other and must run in this order. Once knobs[1] is freed its pointer
    // is dead, so later steps take "knob[1]" with a new box instead. After 2 and 6 are taken by
    // hand, "knob" and 1 to 6 are in use, hence 7. Renaming knobs[5] to "knob[05]" frees 5,
    // because that spelling does not count as number 5; naming it back gives 7 again.
    const std::vector<Step> steps = {
        {"knob[3] renamed", [&] { jbox_set_varname(knobs[3], gensym("other")); }, "knob[3]"},
        {"knob[3] taken back", [&] { jbox_set_varname(knobs[3], gensym("knob[3]")); }, "knob[6]"},
        {"knob[1] freed", [&] { object_free(knobs[1]); }, "knob[1]"},
        {"knob[2] renamed too", [&] { jbox_set_varname(knobs[2], gensym("gain")); }, "knob[1]"},
        {"knob[1] taken by hand", [&] { make_box(p, "testbox", "@varname knob[1]"); }, "knob[2]"},
        {"knob[2] and knob[6] taken by hand",
         [&] {
             make_box(p, "testbox", "@varname knob[2]");
             make_box(p, "testbox", "@varname knob[6]");
         },
         "knob[7]"},
        {"a name numbered otherwise given up", [&] { jbox_set_varname(knobs[5], gensym("knob[05]")); }, "knob[5]"},
        {"knob[05] given up changes nothing", [&] { jbox_set_varname(knobs[5], gensym("knob[5]")); }, "knob[7]"},
        {"the base name given up", [&] { jbox_set_varname(knobs[0], gensym("dial")); }, "knob"},
    };
    for (const Step &step : steps) {
        step.change();
        EXPECT_EQ(std::string(jpatcher_uniqueboxname(p, "knob")->name), step.unique) << step.what;
    }
    // The last step renamed knobs[0] to "dial", so that base is in use here while none of its
    // numbers are. The numbers used up under "knob" have no effect on it.
    EXPECT_EQ(std::string(jpatcher_uniqueboxname(p, "dial")->name), "dial[1]") << "another base starts at 1";
    free_patcher(p);
}

TEST_F(PatcherLookupTest, ANameGivenUpIsToldToThePatchersClientsAndLaterToTheGlobalNotifier)
{
    _jpatcher *p = make_patcher();
    t_jbox *box = &make_box(p, "testbox", "@varname knob")->box;
    vorl::test::Listener *client = vorl::test::new_listener();
    vorl::test::Listener *listener = vorl::test::new_listener();
    // The notifier is reached through the object bound to this symbol, so it has to exist before a
    // listener can attach to it.
    auto *notifier = static_cast<object *>(gensym("##varname_notifier##")->thing);
    ASSERT_NE(notifier, nullptr);
    // The queue is emptied before the listeners attach. Otherwise a name given up earlier could be
    // delivered at the later sched_dequeue and spoil the count of exactly one message.
    sched_dequeue();  // what earlier names given up left for the main thread
    ASSERT_EQ(object_attach_byptr(&client->ob, &p->p_ob), 0);
    ASSERT_EQ(object_attach_byptr(&listener->ob, notifier), 0);
    // Setting the attribute gives up "knob" and takes "other" in one go. The patcher's client has
    // heard of it by the time the call returns, with the old name as data, and lookups already
    // follow the new name.
    object_attr_setsym(box, gensym("varname"), gensym("other"));
    ASSERT_FALSE(client->heard->empty());
    EXPECT_EQ(client->heard->back().message, gensym("varname_unset"));
    EXPECT_EQ(client->heard->back().data, gensym("knob"));
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("knob")), nullptr);
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("other")), box);
    EXPECT_TRUE(listener->heard->empty()) << "the global notifier hears it later, on the main thread";
    // Running the queue delivers the postponed message, and it still carries the old name "knob".
    sched_dequeue();
    ASSERT_EQ(listener->heard->size(), 1u);
    EXPECT_EQ(listener->heard->back().message, gensym("varname_unset"));
    EXPECT_EQ(listener->heard->back().data, gensym("knob"));
    // The listeners are detached before they are freed, so neither the notifier nor the patcher is
    // left pointing at a dead client. The patcher is freed last, when nothing listens to it any
    // more.
    object_detach_byptr(&listener->ob, notifier);
    object_detach_byptr(&client->ob, &p->p_ob);
    freeobject(&client->ob);
    freeobject(&listener->ob);
    free_patcher(p);
}

// A forced name is moved, not shared or numbered: the former holder ends up with the empty name
// instead of "knob[1]", and a lookup of "knob" then leads to the new holder.
TEST_F(PatcherLookupTest, ForcingANameTakesItFromItsHolder)
{
    _jpatcher *p = make_patcher();
    t_jbox *a = &make_box(p, "testbox", "@varname knob")->box;
    t_jbox *b = &make_box(p, "testbox")->box;
    jpatcher_forceboxname(p, b, gensym("knob"));
    EXPECT_EQ(a->varname, gensym(""));
    EXPECT_EQ(b->varname, gensym("knob"));
    EXPECT_EQ(jpatcher_getnamedbox(p, gensym("knob")), b);
    free_patcher(p);
}

// A lookup text with the box and the instance patcher it should give. The two are separate
// results, because a box can be found while no instance is.
struct SuffixCase {
    const char *name;
    const char *lookup;
    const char *box_id;  // null: no box
    long instance;       // 0: no instance patcher
};

// Takes WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second Test base would be ambiguous.
class InstanceSuffixTest : public PatcherLookupTest, public testing::WithParamInterface<SuffixCase> {};

TEST_P(InstanceSuffixTest, ByScriptingName)
{
    const SuffixCase &k = GetParam();
    _jpatcher *p = loaded(kTree);
    // Found by plain id, so the expected instances do not depend on the suffix lookup under test.
    // Suffixes count from 1 and the array from 0: "osc.2" should give instances[1].
    auto *poly = reinterpret_cast<poly_box *>(jpatcher_getboxfromid(p, gensym("obj-2")));
    object *instance = nullptr;
    t_jbox *box = jpatcher_getnamedbox_ex(p, gensym(k.lookup), &instance);
    EXPECT_EQ(box, k.box_id ? jpatcher_getboxfromid(p, gensym(k.box_id)) : nullptr);
    EXPECT_EQ(instance, k.instance ? &poly->instances[k.instance - 1]->p_ob : nullptr);
    free_patcher(p);
}

// Only a number from 1 up acts as a suffix. "osc.0" and "osc.x" are taken as whole names, which no
// box has. By scripting name an instance that does not exist, such as 4 of 3, still gives the box
// with no instance; lookup by id is stricter. On a box that is no poly~ the number is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, InstanceSuffixTest,
                         testing::Values(SuffixCase{"PolyInstance", "osc.2", "obj-2", 2},
                                         SuffixCase{"WholeName", "osc", "obj-2", 0},
                                         SuffixCase{"ZeroIsNoSuffix", "osc.0", nullptr, 0},
                                         SuffixCase{"LettersAreNoSuffix", "osc.x", nullptr, 0},
                                         SuffixCase{"MissingInstanceStillFindsTheBox", "osc.4", "obj-2", 0},
                                         SuffixCase{"NotAPolyIgnoresTheSuffix", "plain.2", "obj-3", 0},
                                         SuffixCase{"UnknownBase", "nothing.2", nullptr, 0}),
                         vorl::test::CaseName());

TEST_F(PatcherLookupTest, ByIdAMissingInstanceFindsNothing)
{
    _jpatcher *p = loaded(kTree);
    auto *poly = reinterpret_cast<poly_box *>(jpatcher_getboxfromid(p, gensym("obj-2")));
    // Puts a box inside the third instance under the same id as the poly~ box itself. The path
    // "obj-2.3::obj-2" then has something to find, and a walk that stayed in the top patcher would
    // return the wrong box.
    make_box(poly->instances[2], "testbox", "@id obj-2");
    object *instance = nullptr;
    EXPECT_EQ(jpatcher_getboxfromid_ex(p, gensym("obj-2.3"), &instance), &poly->box);
    EXPECT_EQ(instance, &poly->instances[2]->p_ob);
    // Unlike the lookup by scripting name, an instance number beyond the last makes the lookup by
    // id fail outright, and a path that starts with it fails too.
    EXPECT_EQ(jpatcher_getboxfromid_ex(p, gensym("obj-2.4"), &instance), nullptr);
    EXPECT_EQ(jpatcher_resolvebox_boxpath(p, gensym("obj-2.4::obj-2")), nullptr);
    EXPECT_EQ(jpatcher_resolvebox_boxpath(p, gensym("obj-2.3::obj-2")),
              jpatcher_getboxfromid(poly->instances[2], gensym("obj-2")));
    // Ids are unique only within one patcher, so each step of a box path is looked up in the
    // patcher reached so far. Here obj-1 is "sub", its obj-2 is "deeper", and the obj-1 in there
    // is "leaf".
    EXPECT_EQ(jpatcher_resolvebox_boxpath(p, gensym("obj-1::obj-2::obj-1")),
              jpatcher_getboxfromid(inner_of(inner_of(p, "obj-1"), "obj-2"), gensym("obj-1")));
    EXPECT_EQ(jpatcher_resolveobj_boxpath(p, gensym("obj-3")), jbox_getobject(jpatcher_getboxfromid(p, gensym("obj-3"))));
    free_patcher(p);
}

TEST_F(PatcherLookupTest, NamePathsWalkIntoSubpatchersAndUpToParents)
{
    _jpatcher *top = loaded(kTree);
    _jpatcher *mid = inner_of(top, "obj-1");
    _jpatcher *bottom = inner_of(mid, "obj-2");
    // Both boxes have the id "obj-1", in different patchers, so the pointers tell whether a path
    // ended in the right one.
    t_jbox *leaf = jpatcher_getboxfromid(bottom, gensym("obj-1"));
    t_jbox *knob = jpatcher_getboxfromid(mid, gensym("obj-1"));
    symbol *attribute = nullptr;
    _jpatcher *holder = nullptr;
    // The last argument receives the patcher that holds the box found, here bottom. The attribute
    // stays null because the last element named a box.
    EXPECT_EQ(jpatcher_resolvebox_ex(top, gensym("sub::deeper::leaf"), &attribute, &holder), leaf);
    EXPECT_EQ(holder, bottom);
    EXPECT_EQ(attribute, nullptr);
    EXPECT_EQ(jpatcher_resolvebox(bottom, gensym("parent::knob"), &attribute), knob);
    EXPECT_EQ(jpatcher_resolvebox(top, gensym("sub::nothing"), &attribute), nullptr);
    EXPECT_EQ(jpatcher_resolveobj(top, gensym("sub::knob"), &attribute), jbox_getobject(knob));
    // Each "parent" climbs one level: bottom to mid, then mid to top. From top the first "parent"
    // already has nowhere to go, so the whole path gives null instead of stopping at the topmost
    // patcher.
    EXPECT_EQ(jpatcher_resolvepatcher(bottom, gensym("parent::parent")), top);
    EXPECT_EQ(jpatcher_resolvepatcher(top, gensym("parent::parent")), nullptr);
    EXPECT_EQ(jpatcher_resolvepatcher(top, gensym("sub::deeper")), bottom);
    // A path to a patcher may end in an instance suffix, which selects the instance: "osc.3" gives
    // instances[2].
    EXPECT_EQ(jpatcher_resolvepatcher(top, gensym("osc.3")),
              reinterpret_cast<_jpatcher *>(reinterpret_cast<poly_box *>(jpatcher_getboxfromid(top, gensym("obj-2")))
                                                ->instances[2]));
    free_patcher(top);
}

TEST_F(PatcherLookupTest, ALastElementThatNamesNoBoxInsideMayNameAnAttributeOfTheBox)
{
    _jpatcher *top = loaded(kTree);
    symbol *attribute = nullptr;
    _jpatcher *holder = nullptr;
    t_jbox *sub = jpatcher_getboxfromid(top, gensym("obj-1"));
    // mid has no box named "patching_rect", so the element is tried as an attribute of "sub"
    // itself. The holder is then top, where "sub" lies, and not mid, where the search for a box
    // had failed.
    EXPECT_EQ(jpatcher_resolvebox_ex(top, gensym("sub::patching_rect"), &attribute, &holder), sub);
    EXPECT_EQ(attribute, gensym("patching_rect"));
    EXPECT_EQ(holder, top);
    EXPECT_EQ(jpatcher_resolvebox_ex(top, gensym("plain::patching_rect"), &attribute, &holder),
              jpatcher_getboxfromid(top, gensym("obj-3")));
    EXPECT_EQ(attribute, gensym("patching_rect"));
    // An element that is neither a box nor an attribute fails the whole path, though "plain"
    // exists. The attribute is set back to null, so the value left by the previous call does not
    // survive.
    EXPECT_EQ(jpatcher_resolvebox_ex(top, gensym("plain::nosuchattribute"), &attribute, &holder), nullptr);
    EXPECT_EQ(attribute, nullptr);
    free_patcher(top);
}

TEST_F(PatcherLookupTest, AGlobalPatcherNameStartsAPath)
{
    _jpatcher *top = loaded(kTree);
    _jpatcher *mid = inner_of(top, "obj-1");
    // The name is given to mid, a nested patcher, while the lookups below start from an unrelated
    // empty patcher. A global path therefore depends on the name and not on where the search
    // begins.
    object_attr_setsym(mid, gensym("globalpatchername"), gensym("marker"));
    _jpatcher *other = make_patcher();
    symbol *attribute = nullptr;
    // A leading "::" splits into the element "global", so this spelling and the one written out
    // below take the same route.
    EXPECT_EQ(jpatcher_resolvebox(other, gensym("::marker::knob"), &attribute), jpatcher_getboxfromid(mid, gensym("obj-1")));
    EXPECT_EQ(jpatcher_resolvebox(other, gensym("global::marker::knob"), &attribute),
              jpatcher_getboxfromid(mid, gensym("obj-1")));
    EXPECT_EQ(jpatcher_resolvepatcher(other, gensym("::marker")), mid);
    EXPECT_EQ(jpatcher_resolvebox(other, gensym("::nomarker::knob"), &attribute), nullptr);
    free_patcher(other);
    free_patcher(top);
}

// Null or empty arguments must come back as null and not crash. Positions given to
// jpatcher_nthintobox start at 1, so 0 names no box.
TEST_F(PatcherLookupTest, MissingArgumentsFindNothing)
{
    _jpatcher *p = make_patcher();
    object *instance = nullptr;
    symbol *attribute = nullptr;
    EXPECT_EQ(jpatcher_getnamedbox_ex(p, gensym("x"), nullptr), nullptr);
    EXPECT_EQ(jpatcher_getnamedbox_ex(nullptr, gensym("x"), &instance), nullptr);
    EXPECT_EQ(jpatcher_resolvebox(nullptr, gensym("x"), &attribute), nullptr);
    EXPECT_EQ(jpatcher_resolvebox(p, gensym(""), &attribute), nullptr);
    EXPECT_EQ(jpatcher_resolvebox_boxpath(p, gensym("")), nullptr);
    EXPECT_EQ(jpatcher_resolvebox_symarray_ex(p, nullptr, &attribute, nullptr), nullptr);
    EXPECT_EQ(jpatcher_monikerforobject(p, nullptr), nullptr);
    EXPECT_EQ(jpatcher_nthintobox(p, gensym("testbox"), 0), nullptr);
    free_patcher(p);
}

// The text is passed as an argument to "%s", so a percent sign in it would not be read as a
// format. The caller owns the dictionary and frees it with object_free.
_dictionary *moniker(const char *text) { return dictionary_sprintf("%s", text); }

TEST_F(PatcherLookupTest, MonikersNameBoxesCordsAndPatchersAndFindThemAgain)
{
    _jpatcher *p = make_patcher();
    auto *objbox = make_box(p, "testobjbox");
    // The object in an object box knows its box by "#B", as the object boxes' makers leave it.
    ASSERT_EQ(object_obex_store(objbox->held, _common_symbols->s_pound_B, &objbox->box.b_ob), 0);
    t_jbox *target = &make_box(p, "testbox")->box;
    // The cord's arguments are the patcher, then one box with its outlet 1, then the other box
    // with its inlet 0.
    atom av[5];
    atom_setobj(av, p);
    atom_setobj(av + 1, objbox);
    atom_setlong(av + 2, 1);
    atom_setobj(av + 3, target);
    atom_setlong(av + 4, 0);
    object *cord = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatchline, 5, av);
    ASSERT_NE(cord, nullptr);
    // A moniker must lead back to the very object it was made for. For the pair of object box and
    // held object that means the two stay distinct, although one contains the other. Each moniker
    // is a new dictionary that the caller frees.
    for (object *x : {&objbox->box.b_ob, objbox->held, cord, &p->p_ob}) {
        _dictionary *m = jpatcher_monikerforobject(p, x);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(jpatcher_objectformoniker(p, reinterpret_cast<object *>(m)), x);
        object_free(m);
    }
    // The moniker of a held object is marked with isfirstin. The variable starts at 0, so the 1
    // can only have come from the dictionary.
    _dictionary *held = jpatcher_monikerforobject(p, objbox->held);
    long isfirstin = 0;
    dictionary_getlong(held, gensym("isfirstin"), &isfirstin);
    EXPECT_EQ(isfirstin, 1);
    // A plain symbol holding a box id is enough to find the box; no moniker dictionary is needed.
    atom by_id;
    atom_setsym(&by_id, objbox->box.id);
    EXPECT_EQ(jpatcher_boxfromatom(p, &by_id), &objbox->box);
    object_free(held);
    EXPECT_EQ(jpatcher_objectformoniker(p, &p->p_ob), &p->p_ob) << "an object stands for itself";
    free_patcher(p);
}

struct CompareCase {
    const char *name;
    const char *a;
    const char *b;
    long equal;
};

// This suite does not build on the patcher fixture, so it calls patcher_up itself before any
// dictionary is made.
class CompareMonikersTest : public testing::TestWithParam<CompareCase> {
protected:
    void SetUp() override { vorl::test::patcher_up(); }
};

TEST_P(CompareMonikersTest, ComparesByTypeAndIds)
{
    _dictionary *a = moniker(GetParam().a);
    _dictionary *b = moniker(GetParam().b);
    // The patcher is null because the comparison needs only the two dictionaries.
    EXPECT_EQ(jpatcher_comparemonikers(nullptr, reinterpret_cast<object *>(a), reinterpret_cast<object *>(b)),
              GetParam().equal);
    object_free(a);
    object_free(b);
}

// Boxes match by id and an extra isfirstin is ignored, so a box and the object it holds compare
// equal. Without an id there is no match, even between identical texts. Cords differ as soon as
// one end differs, here inlet 1 against 0. Two separate patcher dictionaries do not match,
// although their ids are the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompareMonikersTest,
    testing::Values(
        CompareCase{"SameBox", "@type jbox @id obj-1", "@type jbox @id obj-1 @isfirstin 1", 1},
        CompareCase{"OtherBox", "@type jbox @id obj-1", "@type jbox @id obj-2", 0},
        CompareCase{"NoId", "@type jbox", "@type jbox", 0},
        CompareCase{"OtherType", "@type jbox @id obj-1", "@type jpatcher @id obj-1", 0},
        CompareCase{"SameCord", "@type jpatchline @box1 obj-1 @outletnum 0 @box2 obj-2 @inletnum 1",
                    "@type jpatchline @box1 obj-1 @outletnum 0 @box2 obj-2 @inletnum 1", 1},
        CompareCase{"CordsDifferingInInlet", "@type jpatchline @box1 obj-1 @outletnum 0 @box2 obj-2 @inletnum 1",
                    "@type jpatchline @box1 obj-1 @outletnum 0 @box2 obj-2 @inletnum 0", 0},
        CompareCase{"PatchersOnlyAsTheSameDictionary", "@type jpatcher @id pat-1", "@type jpatcher @id pat-1", 0}),
    vorl::test::CaseName());

TEST_F(PatcherLookupTest, BoxAtomsCompareByObjectOrId)
{
    _dictionary *a = moniker("@type jbox @id obj-1");
    _dictionary *b = moniker("@type jbox @id obj-1");
    // The two dictionaries are different objects with the same id, so the match must come from the
    // id and not from the pointers.
    atom x[2];
    atom_setobj(x, a);
    atom_setobj(x + 1, b);
    EXPECT_EQ(jpatcher_compareboxatoms(nullptr, x, x + 1), 1);
    atom s[2];
    atom_setsym(s, gensym("obj-1"));
    atom_setsym(s + 1, gensym("obj-1"));
    EXPECT_EQ(jpatcher_compareboxatoms(nullptr, s, s + 1), 1);
    // The two kinds are not mixed: a moniker for obj-1 and the symbol "obj-1" count as different,
    // though each matches its own kind.
    EXPECT_EQ(jpatcher_compareboxatoms(nullptr, x, s), 0);
    object_free(a);
    object_free(b);
}

// The box-id index follows the boxes: a clashing id is replaced, a freed box's id finds nothing (and
// is free again), and a swapped box list is what ids are found in.
TEST_F(PatcherLookupTest, BoxIdsFollowTheBoxesInAndOutOfThePatcher)
{
    _jpatcher *p = make_patcher();
    ASSERT_NE(p, nullptr);
    // The first box keeps the id it asked for. The second asks for the same one and is given
    // another, so both stay reachable.
    t_jbox *first = &make_box(p, "testbox", "@id obj-1")->box;
    t_jbox *clash = &make_box(p, "testbox", "@id obj-1")->box;
    ASSERT_NE(clash->id, gensym("obj-1"));
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-1")), first);
    EXPECT_EQ(jpatcher_getboxfromid(p, clash->id), clash);
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-99")), nullptr);
    EXPECT_EQ(jpatcher_getboxfromid(p, nullptr), nullptr);

    object_free(first);
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-1")), nullptr);
    EXPECT_EQ(jpatcher_getboxfromid(p, clash->id), clash);
    t_jbox *again = &make_box(p, "testbox", "@id obj-1")->box;
    EXPECT_EQ(again->id, gensym("obj-1"));
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-1")), again);

    // The new list holds only one of the two boxes. The other stays alive outside the patcher, so
    // it can no longer be found by id and has to be freed separately below.
    _linklist *only_again = linklist_new();
    linklist_flags(only_again, 1);
    linklist_append(only_again, again);
    jpatcher_swapboxlist(p, only_again);
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-1")), again);
    EXPECT_EQ(jpatcher_getboxfromid(p, clash->id), nullptr) << "the box left with the old list";
    // Freeing a box that has already left must not disturb the index, which now describes the new
    // list.
    object_free(clash);
    EXPECT_EQ(jpatcher_getboxfromid(p, gensym("obj-1")), again);
    free_patcher(p);
}

TEST_F(PatcherLookupTest, CordsAreFoundByTheirEnds)
{
    _jpatcher *p = loaded(R"({"patcher":{"boxes":[
        {"box":{"vorlclass":"testobjbox","id":"obj-1"}},
        {"box":{"vorlclass":"testbox","id":"obj-2"}},
        {"box":{"vorlclass":"testbox","id":"obj-3"}}],
        "lines":[{"patchline":{"source":["obj-1",0],"destination":["obj-2",0]}},
                 {"patchline":{"source":["obj-1",0],"destination":["obj-3",1]}},
                 {"patchline":{"source":["obj-1",1],"destination":["obj-3",0]}}]}})");
    t_jbox *one = jpatcher_getboxfromid(p, gensym("obj-1"));
    t_jbox *three = jpatcher_getboxfromid(p, gensym("obj-3"));
    // The arguments are source box, outlet, destination box and inlet, and all four must match.
    // Outlet 0 to inlet 1 exists; outlet 1 of the same box goes to inlet 0, so asking for 1 to 1
    // finds nothing.
    auto *cord = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, one, 0, three, 1));
    ASSERT_NE(cord, nullptr);
    EXPECT_EQ(cord->box2, three);
    EXPECT_EQ(jpatcher_getpatchline(p, one, 1, three, 1), nullptr);
    long count = 0;
    atom *cords = nullptr;
    // The argument after the index picks the side: 1 for outlets, 0 for inlets. Outlet 0 of obj-1
    // feeds obj-2 and obj-3, so two cords are returned. The array belongs to the caller and is
    // freed before the next call overwrites the pointer.
    jpatcher_getconnectedlines(p, one, 0, 1, &count, &cords);
    EXPECT_EQ(count, 2);
    sysmem_freeptr(cords);
    jpatcher_getconnectedlines(p, three, 0, 0, &count, &cords);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(reinterpret_cast<_jpatchline *>(atom_getobj(cords))->box1, one);
    sysmem_freeptr(cords);
    // With no cords the call also resets the array to null, so the pointer freed just above is not
    // left behind.
    jpatcher_getconnectedlines(p, three, 5, 0, &count, &cords);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cords, nullptr);
    free_patcher(p);
}

TEST_F(PatcherLookupTest, TheNthBoxOfAClassCountsFromTheNewest)
{
    _jpatcher *p = make_patcher();
    t_jbox *older = &make_box(p, "testbox")->box;
    // A box of another class between the two is passed over in the count: the older testbox is
    // number 2, not 3.
    make_box(p, "testobjbox");
    t_jbox *newer = &make_box(p, "testbox")->box;
    EXPECT_EQ(jpatcher_nthintobox(p, gensym("testbox"), 1), newer);
    EXPECT_EQ(jpatcher_nthintobox(p, gensym("testbox"), 2), older);
    EXPECT_EQ(jpatcher_nthintobox(p, gensym("testbox"), 3), nullptr);
    free_patcher(p);
}

// Records the ids of the boxes (or the origin of the patchers) a walk meets, stopping at one id.
struct Visit {
    // Holds the scripting name of a box, or the word "patcher" for a patcher, in the order met.
    std::vector<std::string> seen;
    // Left empty, it stops the walk only at a box without a scripting name. The boxes of kTree are
    // all named, so a default Visit runs to the end.
    std::string stop_at;
};

// Returning nonzero ends the walk, and the name is recorded first so that the stopping box is
// included. Whatever is not a patcher is read as a t_jbox, so this callback fits walks over boxes
// and patchers but not over cords.
long visit_box(void *data, object *x)
{
    auto *v = static_cast<Visit *>(data);
    const std::string name = object_classname(x) == _common_symbols->s_jpatcher
                                 ? std::string("patcher")
                                 : reinterpret_cast<t_jbox *>(x)->varname->name;
    v->seen.push_back(name);
    return name == v->stop_at;
}

TEST_F(PatcherLookupTest, IterateVisitsBoxesInListOrderAndDescendsWhenAsked)
{
    _jpatcher *top = loaded(kTree);
    Visit flat;
    EXPECT_EQ(jpatcher_iterate(top, visit_box, &flat, 0), nullptr);
    EXPECT_EQ(flat.seen, (std::vector<std::string>{"plain", "osc", "sub"}));
    Visit deep;
    jpatcher_iterate(top, visit_box, &deep, JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_PATCHERS);
    // A patcher comes before its boxes, and a box before the patchers inside it. The three entries
    // after "osc" are its instances; then come "sub", mid, "deeper", bottom with "leaf", and last
    // mid's other box "knob".
    EXPECT_EQ(deep.seen, (std::vector<std::string>{"patcher", "plain", "osc", "patcher", "patcher", "patcher", "sub",
                                                    "patcher", "deeper", "patcher", "leaf", "knob"}));
    Visit stopped{{}, "leaf"};
    // The result is not the box that stopped the walk: "leaf" lies two levels down, and the box
    // returned is "sub" in top.
    EXPECT_EQ(jpatcher_iterate(top, visit_box, &stopped, JPATCHER_ITERATE_DESCEND),
              jpatcher_getboxfromid(top, gensym("obj-1")))
        << "the box of the top patcher on whose branch the walk stopped";
    EXPECT_EQ(stopped.seen.back(), "leaf");
    free_patcher(top);
}

// The patcher a box's own "subpatcher" method answers with at index 0.
_jpatcher *g_own_subpatcher = nullptr;

// Answers null for other indexes, so the object offers just one patcher. It takes that patcher
// from the global, which must be set before a walk begins.
object *own_subpatcher(object *, long index, void *) { return index == 0 ? &g_own_subpatcher->p_ob : nullptr; }

// Objects of a class are asked about subpatchers once per run of them, so an object whose own method
// holds a patcher, among objects of a class that holds none, must still be walked into.
TEST_F(PatcherLookupTest, IterateDescendsIntoAnObjectWhoseOwnMethodHoldsAPatcherAmongObjectsOfItsClass)
{
    _jpatcher *top = make_patcher();
    make_box(top, "testobjbox", "@varname first");
    t_jbox *holder = &make_box(top, "testobjbox", "@varname holder")->box;
    make_box(top, "testobjbox", "@varname last");
    g_own_subpatcher = make_patcher();
    make_box(g_own_subpatcher, "testobjbox", "@varname inside");
    // The method is added to this one held object and not to its class, so its neighbours still
    // have no patcher to offer. The holder sits between them: an answer taken from "last", which
    // is met first, would wrongly skip it.
    ASSERT_EQ(object_addmethod(holder->object, vorl::as_method(own_subpatcher), "subpatcher", 0), 0);
    Visit deep;
    jpatcher_iterate(top, visit_box, &deep, JPATCHER_ITERATE_DESCEND | JPATCHER_ITERATE_BOXES);
    // Made boxes go to the front of the list.
    EXPECT_EQ(deep.seen, (std::vector<std::string>{"last", "holder", "inside", "first"}));
    // The inner patcher was only lent through the method, so it is freed separately, after the
    // objects that could still answer with it.
    free_patcher(top);
    free_patcher(g_own_subpatcher);
}

// Returning 0 lets the traversal go on. The patcher comes first and the data second, the reverse
// of visit_box.
long record_patcher(_jpatcher *p, void *data)
{
    auto *v = static_cast<std::vector<_jpatcher *> *>(data);
    v->push_back(p);
    return 0;
}

TEST_F(PatcherLookupTest, TraverseVisitsPatchersBeforeOrAfterTheirContents)
{
    _jpatcher *top = loaded(kTree);
    _jpatcher *mid = inner_of(top, "obj-1");
    _jpatcher *bottom = inner_of(mid, "obj-2");
    auto *poly = reinterpret_cast<poly_box *>(jpatcher_getboxfromid(top, gensym("obj-2")));
    std::vector<_jpatcher *> pre;
    EXPECT_EQ(jpatcher_traverse(top, record_patcher, &pre, 0), 0);
    // The order follows the box list, newest first: the instances of "osc" come before mid,
    // although "sub" stands first in kTree.
    EXPECT_EQ(pre, (std::vector<_jpatcher *>{top, poly->instances[0], poly->instances[1], poly->instances[2], mid, bottom}));
    std::vector<_jpatcher *> post;
    jpatcher_traverse(top, record_patcher, &post, JPATCHER_TRAVERSE_POSTORDER);
    // The starting patcher comes first even in postorder. The flag only changes the order below
    // it, so bottom now precedes mid.
    EXPECT_EQ(post, (std::vector<_jpatcher *>{top, poly->instances[0], poly->instances[1], poly->instances[2], bottom, mid}));
    std::vector<_jpatcher *> unique;
    jpatcher_traverseunique(top, record_patcher, &unique);
    EXPECT_EQ(unique, pre);
    std::vector<_jpatcher *> stopped;
    // A nonzero result ends the traversal and is passed back unchanged. The box is tested before
    // its name is read because a patcher may have none. Stopping at mid means that bottom is never
    // reached.
    EXPECT_EQ(jpatcher_traverse(top, [](_jpatcher *p, void *data) -> long {
        static_cast<std::vector<_jpatcher *> *>(data)->push_back(p);
        return p->box && p->box->varname == gensym("sub") ? 7 : 0;
    }, &stopped, 0), 7);
    EXPECT_EQ(stopped.back(), mid);
    // Sets the mark by hand on a nested patcher, which shows that the clearing goes below the
    // patcher it is given.
    mid->visited = 1;
    jpatcher_traverseclear(top);
    EXPECT_EQ(mid->visited, 0);
    free_patcher(top);
}

TEST_F(PatcherLookupTest, ASubpatcherNumbersItsBoxesAsItsParentDoes)
{
    _jpatcher *top = make_patcher();
    // The prefix is set before any box is made, so it shapes the first id as well: "obj-ui-1",
    // then "obj-ui-2".
    object_attr_setsym(top, gensym("boxidprefix"), gensym("ui"));
    EXPECT_EQ(make_box(top, "testbox")->box.id, gensym("obj-ui-1"));
    EXPECT_EQ(make_box(top, "testbox")->box.id, gensym("obj-ui-2"));
    _dictionary *d = dictionary_sprintf("@vorlclass testsubbox");
    atom a;
    atom_setobj(&a, d);
    atom made;
    ASSERT_EQ(jpatcher_newobject(top, nullptr, 1, &a, &made), 0);
    // The dictionary still belongs to the caller after the box is made from it.
    object_free(d);
    auto *sub = static_cast<subpatcher_box *>(atom_getobj(&made));
    EXPECT_EQ(top->lastnewbox, &sub->box.b_ob);
    EXPECT_EQ(jpatcher_getparentpatcher(sub->inner), top);
    EXPECT_EQ(sub->inner->boxidprefix, gensym("ui"));
    // The subpatcher takes over the prefix but not the count: top has already used 1 and 2, and
    // the first box in here is number 1 again.
    EXPECT_EQ(make_box(sub->inner, "testbox")->box.id, gensym("obj-ui-1"));
    free_patcher(top);
}

}  // namespace
