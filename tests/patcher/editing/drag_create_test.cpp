// drag_create_test.cpp: the boxes a drop makes: where they go for each item and relative to a box
// location, what they are made of, whom they tell, and the standard actions offered for a box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "patcher/support/connections_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jdrag.h"

namespace {

using vorl::test::ConnectionsFixture;

// Drops a drag with two items onto a view and looks at the boxes that appear, or at the actions
// the drag offers for a box. The view names its patcher through an attribute, and that is where
// new boxes go. Items give their name when asked and note each box they are told about. Both write
// into the one vector of the fixture, so its contents show how many notices went out and in what
// order.
struct Item {
    object ob;
    symbol *name;
    // A pointer and not a vector, because class_new learns just the size of Item and no C++
    // constructor runs for its fields.
    std::vector<t_jbox *> *created;
};

void item_getname(Item *x, symbol **name) { *name = x->name; }
void item_created(Item *x, t_jbox *box) { x->created->push_back(box); }

// The view attributes the creation reads.
struct View {
    object ob;
    object *patcher;
    char locked;
    char presentation;
};

vorlclass *item_class()
{
    // Made on first use and kept for the whole run, so the tests share one class.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("dropcreateitem", nullptr, nullptr, sizeof(Item), nullptr, 0);
        class_addmethod(k, vorl::as_method(item_getname), "getname", AT_DIRECT, 0);
        class_addmethod(k, vorl::as_method(item_created), "dragobjectcreated", AT_DIRECT, 0);
        return k;
    }();
    return c;
}

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("dropcreateview", nullptr, nullptr, sizeof(View), nullptr, 0);
        // The attributes are tied to the fields by offset, so a test can assign view->patcher
        // directly and the attribute gives the new value.
        class_addattr(k, static_cast<object *>(attr_offset_new("patcher", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, offsetof(View, patcher))));
        for (const auto &[name, offset] : {std::pair{"locked", offsetof(View, locked)},
                                           std::pair{"presentation", offsetof(View, presentation)}})
            class_addattr(k, static_cast<object *>(attr_offset_new(name, _common_symbols->s_char, 0, nullptr,
                                                                   nullptr, static_cast<long>(offset))));
        return k;
    }();
    return c;
}

class DropCreate : public ConnectionsFixture {
protected:
    void SetUp() override
    {
        ConnectionsFixture::SetUp();
        jdrag_initclass();
        p = patch({"A"}, {});
        ASSERT_NE(p, nullptr);
        view = static_cast<View *>(object_alloc(view_class()));
        view->patcher = &p->p_ob;
        drag = jdrag_new();
        for (const char *name : {"first", "second"}) {
            auto *item = static_cast<Item *>(object_alloc(item_class()));
            item->name = gensym(name);
            item->created = &created;
            items.push_back(item);
            // The order of adding sets the item index, the last argument of the creation calls:
            // "first" is 0 and "second" is 1.
            jdrag_addsource(drag, &item->ob, nullptr);
        }
        drag->locx = 100;
        drag->locy = 50;
    }
    void TearDown() override
    {
        // Comes before the items are freed, since this test's drag was given them as sources.
        jdrag_new();
        for (Item *item : items)
            object_free(item);
        object_free(view);
        ConnectionsFixture::TearDown();
    }
    _jpatcher *p = nullptr;
    View *view = nullptr;
    t_jdrag *drag = nullptr;
    std::vector<Item *> items;
    std::vector<t_jbox *> created;
};

// The item index moves a box by 25 both ways: from the drop point (100, 50), item 0 lands on the
// point itself and item 1 at (125, 75).
TEST_F(DropCreate, BoxesOfTwoItemsStepBy25AndABoxLocationPutsThemAbove)
{
    t_jbox *first = jdrag_createnewobj(drag, &view->ob, "io.a", "1", 0);
    t_jbox *second = jdrag_createnewobj(drag, &view->ob, "io.b", "2", 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->patching_rect.x, 100);
    EXPECT_EQ(first->patching_rect.y, 50);
    EXPECT_EQ(second->patching_rect.x, 125);
    EXPECT_EQ(second->patching_rect.y, 75);
    EXPECT_EQ(object_classname(jbox_getobject(second)), gensym("io.b"));
    // Two creations leave two entries, so each creation tells one item and not both sources of the
    // drag.
    EXPECT_EQ(created, (std::vector<t_jbox *>{first, second}));

    // The top of first is at 50, and the new box goes 40 higher, to 10. Creating it clears the
    // location, so the box after it is back at the drop point's 50.
    jdrag_setboxlocation(drag, first);
    t_jbox *above = jdrag_createnewobj(drag, &view->ob, "io.a", "3", 0);
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(above->patching_rect.x, 100);
    EXPECT_EQ(above->patching_rect.y, 10);
    EXPECT_EQ(drag->boxlocation, nullptr);
    t_jbox *after = jdrag_createnewobj(drag, &view->ob, "io.a", "4", 0);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->patching_rect.y, 50) << "the box location is used once";
}

// The text is the selector followed by the values, so set, the float 1.5 and the long 2 become
// "set 1.5 2".
TEST_F(DropCreate, AMessageBoxHoldsTheSelectorAndItsValues)
{
    std::vector<atom> values(2);
    atom_setfloat(&values[0], 1.5);
    atom_setlong(&values[1], 2);
    t_jbox *box = jdrag_createmessage(drag, &view->ob, gensym("set"), 2, values.data(), 0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(object_attr_getsym(box, _common_symbols->s_text), gensym("set 1.5 2"));
    EXPECT_EQ(created.size(), 1u);
}

TEST_F(DropCreate, NoPatcherMakesNoBoxAndTellsNoOne)
{
    view->patcher = nullptr;
    EXPECT_EQ(jdrag_createnewobj(drag, &view->ob, "io.a", "", 0), nullptr);
    EXPECT_TRUE(created.empty());
}

// Reading comes before connecting in the list, and both descriptions name the first item although
// the drag has two. While the patcher is locked only one action is offered.
TEST_F(DropCreate, ABoxIsOfferedReadingAndWhileUnlockedConnecting)
{
    t_jbox *a = box(p, "A");
    object_attr_setchar(p, gensym("locked"), 0);
    jdrag_box_add(drag, a, gensym("read"));
    EXPECT_EQ(jdrag_actioncount(drag), 2);
    auto *read = static_cast<_dropaction *>(linklist_getindex(drag->actions, 0));
    auto *connect = static_cast<_dropaction *>(linklist_getindex(drag->actions, 1));
    EXPECT_STREQ(read->description, "Read first into this object (using message read)");
    EXPECT_STREQ(connect->description, "Connect a message box containing read first to this object");
    EXPECT_EQ(connect->message, gensym("drag_jbox_connect"));
    // Emptied before the second round, so the count of 1 covers that round alone.
    jdrag_clearactions(drag);
    object_attr_setchar(p, gensym("locked"), 1);
    jdrag_box_add(drag, a, gensym("read"));
    EXPECT_EQ(jdrag_actioncount(drag), 1);
}

}  // namespace
