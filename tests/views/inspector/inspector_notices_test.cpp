// inspector_notices_test.cpp: what the inspector does when it hears from the objects it shows: a hidden
// attribute's row goes and comes back, a freed object leaves it without harm, an added instance
// attribute asks its controller to rebuild; and the clues and the section a category names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector_fixture.h"
#include "kernel/base/method_cast.h"
#include "support/graphics/display_environment.h"
#include "support/views/shown_toolkit.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

class InspectorNotices : public InspectorTest {
protected:
    bool shows(const char *name) const
    {
        // Spaces on both sides force a whole-name match. With the added trailing space, "Behavior:
        // level " contains " level " even when the name ends the line, while "lev" is not found.
        for (const std::string &line : shown())
            if ((line + " ").find(std::string(" ") + name + " ") != std::string::npos)
                return true;
        return false;
    }
};

// A controller that counts the rebuilds it is asked for.
struct counting_controller {
    // ob comes first, so a pointer to the object is also a pointer to this structure; the test
    // casts between them to read rebuilds.
    object ob;
    long rebuilds;
};

// The class is made and registered on the first call, and later calls only allocate. The caller
// owns the object and must free it.
object *new_counting_controller()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("inspector.controller", nullptr, nullptr, sizeof(counting_controller), nullptr, 0);
        class_addmethod(made, vorl::as_method(+[](counting_controller *x) { ++x->rebuilds; }), "forcecheckselection",
                        AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return static_cast<object *>(object_alloc(c));
}

TEST_F(InspectorNotices, AHiddenAttributesRowGoesAndComesBack)
{
    object *box = testbox();
    ASSERT_NE(inspect({box}), nullptr);
    ASSERT_TRUE(shows("level"));
    object_attr_setinvisible(box, gensym("level"), 1);
    // row asks for the row by name while shows reads the listed sections; both are checked because
    // a row could leave one and stay in the other.
    EXPECT_EQ(row("level"), nullptr);
    EXPECT_FALSE(shows("level"));
    object_attr_setinvisible(box, gensym("level"), 0);
    ASSERT_NE(row("level"), nullptr);
    EXPECT_TRUE(shows("level"));
    EXPECT_EQ(text("name", "level"), "Level");
}

TEST_F(InspectorNotices, AFreedObjectLeavesTheInspectorWithoutHarm)
{
    object *a = testbox(), *b = testbox(120);
    ASSERT_NE(inspect({a, b}), nullptr);
    // Freed while the inspector still lists it. The list has to shrink from two to one and keep a.
    object_free(b);
    EXPECT_EQ(objectlist_count(inspector->state->inspectees), 1);
    EXPECT_EQ(objectlist_getfirst(&inspector->state->inspectees->ob), a);
    object_attr_setlong(a, gensym("level"), 4);
    // Selects the view again over the shortened list, which would go wrong if anything still
    // referred to b.
    jinspector_selectview(inspector, 3, nullptr);
    EXPECT_EQ(text("value", "level"), "4");
}

TEST_F(InspectorNotices, AnAddedInstanceAttributeAsksTheControllerToRebuild)
{
    object *box = testbox();
    object *controller = new_counting_controller();
    ASSERT_NE(inspect({box}), nullptr);
    object_attr_setobj(inspector, gensym("controller"), controller);
    object_addattr(box, static_cast<object *>(attribute_new("extra", _common_symbols->s_long, 0, nullptr, nullptr)));
    // The rebuild request need not arrive before object_addattr returns, hence the wait instead of
    // an immediate check.
    EXPECT_TRUE(settle_until([controller] { return reinterpret_cast<counting_controller *>(controller)->rebuilds > 0; }));
    // Detached before it is freed, so the inspector is not left holding a pointer to a dead
    // controller.
    object_attr_setobj(inspector, gensym("controller"), nullptr);
    object_free(controller);
}

TEST_F(InspectorNotices, CluesAndCategorySections)
{
    object *box = testbox();
    // Without attributes the title is the row's label, "Level". With them the title is the given
    // clue class, the text is the attribute's name and lookup is set.
    const struct {
        const char *attributes;
        std::string title, text;
        char lookup;
    } clues[] = {
        {"", "Level", "No reference description available", 0},
        {"@cluelookupattr 1 @clueclass mine", "mine", "level", 1},  // looked up by the attribute's name
    };
    for (const auto &c : clues) {
        SCOPED_TRACE(c.attributes);
        ASSERT_NE(inspect({box}, c.attributes), nullptr);
        char *title = nullptr, *body = nullptr;
        // Starting at -1, a value that neither check expects, shows that the call really wrote
        // both flags.
        char lookup = -1, second = -1;
        object_method(inspector, gensym("cell_clue"), gensym("name"), row("level"), &title, &body, &lookup, &second);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(body, c.text);
        EXPECT_EQ(lookup, c.lookup);
        EXPECT_EQ(second, 0);
        // Clue attributes are given when the inspector is made, so each case needs a new one.
        renew_holder();
    }
    ASSERT_NE(inspect({box}), nullptr);
    object_method(inspector, gensym("scrolltonamedcategory"), gensym("Color"));
    for (long i = 0; i < jdataview_numsections(inspector->dv); ++i) {
        t_jdv_section *s = jdataview_getnthsection(inspector->dv, i);
        symbol *name = jdataview_section_getname(inspector->dv, s);
        // The table's own first section holds no rows of the inspector's.
        if (jdataview_section_getnumrows(inspector->dv, s) > 0) {
            // Opening the named section also has to close the others: "Color" must report 1 and
            // every other section with rows 0.
            EXPECT_EQ(jdataview_section_isopen(inspector->dv, s), name == gensym("Color") ? 1 : 0) << name->name;
        }
    }
}

}  // namespace
}  // namespace vorl::test
