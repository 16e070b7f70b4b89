// objectlist_test.cpp: object lists of boxes in a real patcher: the attributes a selection shares, the
// membership questions, removal, and a change of all boxes as one step of the patcher's Undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/controller/undomanager.h"
#include "prefs/styles/style_core.h"
#include "prefs/support/inspected_boxes.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/objectlist.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Each test builds boxes in a new patcher, groups them through list(), and checks what the list
// answers or changes against the boxes themselves. The fixture owns the patcher and the lists
// recorded in lists_, so a test can make a list inline in an expectation without freeing it. Lists
// that other calls return are pushed onto lists_ by hand for the same reason. Changes meant for
// Undo go through the patcher's controller, and undo_steps() is read before and after them, so
// only the difference counts.
class ObjectLists : public ::testing::Test {
protected:
    void SetUp() override { patcher_ = inspected_patcher(); }
    void TearDown() override
    {
        // The lists go before the patcher, so no list outlives the boxes it refers to.
        for (objectlist *l : lists_)
            object_free(l);
        object_free(patcher_);
    }
    objectlist *list(std::vector<object *> objects)
    {
        // An empty vector gives a count of 0, which is how the tests get a list without objects.
        objectlist *l = objectlist_new(static_cast<long>(objects.size()), objects.data());
        lists_.push_back(l);
        return l;
    }
    object *dial() { return inspected_box_in(patcher_, "inspect.dial"); }
    object *note() { return inspected_box_in(patcher_, "inspect.note"); }
    long undo_steps() const
    {
        auto *c = as_controller(jpatcher_get_controller(patcher_));
        return linklist_getsize(c->undomanager->undostack);
    }

    object *patcher_ = nullptr;
    std::vector<objectlist *> lists_;
};

bool has(const std::vector<std::string> &names, const char *name)
{
    // The comparison is of std::string with text, so names match by content and not by address.
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(ObjectLists, ASelectionSharesTheInspectableAttributesOfAllItsObjects)
{
    object *a = dial(), *b = dial(), *n = note();
    ASSERT_TRUE(a && b && n);
    using Query = long (*)(objectlist *, long *, symbol ***);
    // Names in neither vector are not checked, so a class may gain attributes without breaking a
    // case. An empty present is stricter: it demands an empty answer.
    struct Case {
        const char *what;
        Query query;
        std::vector<object *> objects;
        std::vector<const char *> present, absent;
    };
    // The box queries and the object queries differ on purpose: for two dials the box query drops
    // "tag", while the object query keeps it. For a dial and a note the box query still finds
    // "color", while the object query finds nothing.
    const Case cases[] = {
        {"one box: its unique attribute too", objectlist_getcommonboxattributes, {a},
         {"tag", "ratio", "color", "patching_rect"}, {"secret", "text"}},
        {"two boxes of one class: no unique attribute", objectlist_getcommonboxattributes, {a, b},
         {"ratio", "pair", "color"}, {"tag", "secret"}},
        {"two classes: only what both have", objectlist_getcommonboxattributes, {a, n},
         {"color", "weight", "toggle"}, {"ratio", "text", "tag"}},
        {"objects of one class", objectlist_getcommonobjattributes, {a, b}, {"ratio", "tag"}, {"secret"}},
        {"objects of two classes", objectlist_getcommonobjattributes, {a, n}, {}, {"color"}},
        {"a patcher", objectlist_getcommonobjattributes, {patcher_}, {}, {"name"}},
        {"every class's attributes", objectlist_getallboxattributes, {a, n, b}, {"ratio", "text", "color"}, {"secret"}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        // The start values catch a query that returns 0 without writing its results: -1 with a
        // null array fails the check that a count of 0 and a null array go together.
        long count = -1;
        symbol **names = nullptr;
        ASSERT_EQ(t.query(list(t.objects), &count, &names), 0);
        const auto found = names_text(count, names);
        // An empty answer is a null array, and a null array is given for no other count.
        EXPECT_EQ(count == 0, names == nullptr);
        EXPECT_EQ(t.present.empty(), found.empty());
        for (const char *name : t.present)
            EXPECT_TRUE(has(found, name)) << name;
        for (const char *name : t.absent)
            EXPECT_FALSE(has(found, name)) << name;
        // The array belongs to the caller, while the symbols in it do not and stay. The cases with
        // an empty answer pass null here.
        sysmem_freeptr(names);
    }
    // The names come in the first object's order.
    long count = 0;
    symbol **names = nullptr;
    objectlist_getcommonboxattributes(list({a, n}), &count, &names);
    const auto mixed = names_text(count, names);
    sysmem_freeptr(names);
    objectlist_getcommonboxattributes(list({a}), &count, &names);
    auto own = names_text(count, names);
    sysmem_freeptr(names);
    // Dropping from the dial's own names those the note lacks keeps the rest in the dial's order,
    // so equality proves both the set and the order. If the dial had ratio, color, weight and the
    // pair shared color, weight, only ratio would go.
    std::erase_if(own, [&](const std::string &s) { return !has(mixed, s.c_str()); });
    EXPECT_EQ(own, mixed);
}

TEST_F(ObjectLists, MembershipOrderAndRemoval)
{
    object *a = dial(), *b = note();
    object *ab[] = {a, b}, *ba[] = {b, a}, *aa[] = {a, a};
    objectlist *l = list({a, b});
    // Matching ignores order: the list holds a, b and is given b, a.
    EXPECT_EQ(objectlist_matchlist(l, 2, ba), 1);
    EXPECT_EQ(objectlist_matchlist(l, 2, aa), 1);  // every given object is listed
    // The number of objects must agree as well: a is listed, but one object does not match a list
    // of two.
    EXPECT_EQ(objectlist_matchlist(l, 1, ab), 0);
    // Unlike matching, this comparison goes position by position, so the reversed list differs.
    EXPECT_EQ(objectlist_same(l, list({b, a})), 0);
    EXPECT_EQ(objectlist_same(l, list({a, b})), 1);
    // A null list behaves as an empty one: it matches zero objects and fails for one.
    EXPECT_EQ(objectlist_matchlist(nullptr, 0, nullptr), 1);
    EXPECT_EQ(objectlist_matchlist(nullptr, 1, ab), 0);
    // The atoms hold b, a, the reverse of the list, so the match that ignores order gives 1 and
    // the ordered comparison gives 0.
    std::vector<atom> atoms(2);
    atom_setobj(&atoms[0], b);
    atom_setobj(&atoms[1], a);
    EXPECT_EQ(objectlist_matchatomlist(l, 2, atoms.data()), 1);
    EXPECT_EQ(objectlist_atom_sameobjects(l, 2, atoms.data()), 0);
    EXPECT_EQ(objectlist_contains(l, b), 1);
    EXPECT_EQ(objectlist_contains(nullptr, b), 0);
    EXPECT_EQ(objectlist_sameclass(l), 0);
    // Without one common class there is no name to give, so the answer is null.
    EXPECT_EQ(objectlist_classname(l), nullptr);
    EXPECT_EQ(objectlist_classname(list({a, a})), gensym("inspect.dial"));
    // An empty list has no class to share and counts as not being of one class.
    EXPECT_EQ(objectlist_sameclass(list({})), 0);
    objectlist *from_atoms = objectlist_new_fromatoms(2, atoms.data(), 0);
    lists_.push_back(from_atoms);
    EXPECT_EQ(objectlist_same(from_atoms, list({b, a})), 1);

    // Removing an object listed twice takes its last occurrence.
    objectlist *twice = list({a, b, a, b});
    // The occurrences of a are at positions 0 and 2. Taking the last leaves a, b, b; taking the
    // first would leave b, a, b, which the ordered comparison tells apart.
    objectlist_remove(twice, a);
    EXPECT_EQ(objectlist_same(twice, list({a, b, b})), 1);
    // Removing an object that is not listed changes nothing, so the count stays at 3.
    objectlist_remove(twice, patcher_);
    EXPECT_EQ(objectlist_count(twice), 3);
    objectlist *one = list({a});
    objectlist_remove(one, a);
    EXPECT_EQ(objectlist_count(one), 0);
    // An emptied list can still be asked: its count is 0 and its first object is null.
    EXPECT_EQ(objectlist_getfirst(&one->ob), nullptr);
}

TEST_F(ObjectLists, ASetOverThreeBoxesIsOneUndoStep)
{
    object *boxes[] = {dial(), dial(), note()};
    objectlist *l = list({boxes[0], boxes[1], boxes[2]});
    object *controller = jpatcher_get_controller(patcher_);
    // Read after the boxes are made, so steps already on the stack do not enter the comparison.
    const long before = undo_steps();
    auto red = float_atoms({1, 0, 0, 1});
    ASSERT_EQ(objectlist_setattr(l, gensym("color"), controller, 4, red.data()), 0);
    EXPECT_EQ(undo_steps(), before + 1);
    for (object *b : boxes)
        EXPECT_EQ(numbers_of(b, "color"), (std::vector<double>{1, 0, 0, 1}));
    // One Undo has to bring back all three boxes, of both classes, to their starting colour of 0,
    // 0, 0, 1.
    ASSERT_EQ(jpatchercontroller_undo(controller), 0);
    for (object *b : boxes)
        EXPECT_EQ(numbers_of(b, "color"), (std::vector<double>{0, 0, 0, 1}));
    // The list, name and values are those that succeeded above, so the missing controller alone
    // makes this fail.
    EXPECT_EQ(objectlist_setattr(l, gensym("color"), nullptr, 4, red.data()), -1);

    // Boxes without the attribute are left alone by the list of those that have it.
    objectlist *with_ratio = objectlist_allwithattr(l, gensym("ratio"), nullptr);
    lists_.push_back(with_ratio);
    EXPECT_EQ(objectlist_count(with_ratio), 2);
    // When no object has the attribute the result is null and not an empty list, so there is
    // nothing to hand to lists_.
    EXPECT_EQ(objectlist_allwithattr(l, gensym("nosuch"), nullptr), nullptr);
    EXPECT_EQ(objectlist_anyhasattr(l, gensym("text")), 1);
    // Only the note, last in the list, has "text", so both searches must go past the two dials.
    EXPECT_EQ(objectlist_firstwithattr(l, gensym("text")), boxes[2]);
}

TEST_F(ObjectLists, StyleNamesReachEachObjectsMappedAttribute)
{
    // The patcher layer reaches the styles through the kernel's table, as in the application.
    static vorl::prefs::StyleCalls<interface_vorlcore> styles;
    // The table is static, so the address handed to the kernel stays valid after the test returns.
    // The last line of the test puts the double's table back for the tests that follow.
    vorlcore_set_interface(&styles);
    // The note comes first because it lacks the mapped attribute: a search that merely took the
    // first object would return n.
    object *n = note(), *a = dial(), *b = dial();
    objectlist *l = list({n, a, b});
    symbol *mapped = nullptr;
    // The style's name "shadecolor" is turned into the object's own attribute "shade", which comes
    // back through the last argument.
    EXPECT_EQ(objectlist_firstwithmappedstyleattr(l, gensym("shadecolor"), &mapped), a);
    EXPECT_EQ(mapped, gensym("shade"));
    EXPECT_EQ(objectlist_firstwithstyleattr(l, gensym("shade")), a);
    // Having an attribute is not enough: "weight" is on both classes, yet no style name leads to
    // it.
    EXPECT_EQ(objectlist_firstwithstyleattr(l, gensym("weight")), nullptr);
    objectlist *with = objectlist_allwithmappedattr(l, gensym("shadecolor"), nullptr);
    lists_.push_back(with);
    EXPECT_EQ(objectlist_same(with, list({a, b})), 1);
    object *controller = jpatcher_get_controller(patcher_);
    const long before = undo_steps();
    auto blue = float_atoms({0, 0, 1, 1});
    ASSERT_EQ(objectlist_setmappedattr(with, gensym("shadecolor"), controller, 4, blue.data()), 0);
    // This differs from objectlist_setattr, which makes one step for the whole list; here two
    // objects make two steps.
    EXPECT_EQ(undo_steps(), before + 2) << "one change per object";
    for (object *o : {a, b})
        EXPECT_EQ(numbers_of(o, "shade"), (std::vector<double>{0, 0, 1, 1}));
    // Following the style again is one more step per object, which Undo takes back.
    for (object *o : {a, b})
        EXPECT_EQ(object_attr_getinherited(o, gensym("shade")), 0);
    ASSERT_EQ(objectlist_setinherited(with, gensym("shadecolor"), controller, 1), 0);
    for (object *o : {a, b})
        EXPECT_EQ(object_attr_getinherited(o, gensym("shade")), 1);
    EXPECT_EQ(undo_steps(), before + 4);
    // Undo takes back the newest step first. The list changed a and then b, so b is checked after
    // the first Undo and a after the second.
    for (object *o : {b, a}) {
        ASSERT_EQ(jpatchercontroller_undo(controller), 0);
        EXPECT_EQ(object_attr_getinherited(o, gensym("shade")), 0);
    }
    core_double().install();
}

TEST_F(ObjectLists, AddedAttributesAreInstanceAttributesOfEachObject)
{
    object *a = dial(), *b = note();
    objectlist *l = list({a, b});
    auto values = float_atoms({0.25});
    object *made = objectlist_addattr(l, gensym("extra"), _common_symbols->s_float64, 0, 1, values.data());
    ASSERT_NE(made, nullptr);
    for (object *o : {a, b}) {
        // One call reaches objects of both classes, and each reads back the starting value of
        // 0.25.
        EXPECT_EQ(numbers_of(o, "extra"), std::vector<double>{0.25});
        EXPECT_EQ(object_attr_instanceattr(o, gensym("extra")), 1);
    }
    // The deletion covers the whole list as well, so afterwards not even one object has the
    // attribute.
    objectlist_deleteattr(l, gensym("extra"));
    EXPECT_EQ(objectlist_anyhasattr(l, gensym("extra")), 0);
}

TEST_F(ObjectLists, SavingAttributeStatesNeedsAnOpenCommandAndBoxes)
{
    object *a = dial();
    object *controller = jpatcher_get_controller(patcher_);
    atom thing;
    atom_setobj(&thing, a);
    // The arguments are complete here, so the refusal comes from having no transaction open.
    EXPECT_EQ(jpatchercontroller_saveattr(controller, 0, 1, &thing, gensym("color")), -1);
    jpatchercontroller_begintransaction(controller, "x");
    // With the transaction open, each of these three calls spoils one argument: the count, the
    // atoms, then the attribute's name.
    EXPECT_EQ(jpatchercontroller_saveattr(controller, 0, 0, &thing, gensym("color")), -1);
    EXPECT_EQ(jpatchercontroller_saveattr(controller, 0, 1, nullptr, gensym("color")), -1);
    EXPECT_EQ(jpatchercontroller_saveattr(controller, 0, 1, &thing, nullptr), -1);
    EXPECT_EQ(jpatchercontroller_saveattr(controller, 0, 1, &thing, gensym("color")), 0);
    // The refused calls left nothing behind: the one accepted save is the single entry of the open
    // command.
    EXPECT_EQ(linklist_getsize(jpatchercontroller_currentcommand(controller)->undolist), 1);
    // The transaction is closed before the fixture frees the patcher.
    jpatchercontroller_canceltransaction(controller, 0);
}

}  // namespace
}  // namespace vorl::test
