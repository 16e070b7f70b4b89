// The small services asked of patchers: their kind by class namespace and assoc object, the quick
// reference, the send-context counter and the drag target of a box.
#include <gtest/gtest.h>

#include "kernel/object/object_test_support.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatcher_api.h"
#include "support/patcher_run.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

// Gives each test a fresh patcher whose fields are written directly, so a case needs no patcher
// file.
class PatcherServices : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        // The class has to exist before the next line can make a patcher by its name.
        jpatcher_initclass();
        p = reinterpret_cast<_jpatcher *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        ASSERT_NE(p, nullptr);
    }
    void TearDown() override
    {
        // Lets go of an assoc object that a failed test may have left, so that freeing the patcher
        // cannot reach it.
        p->assoc = nullptr;
        object_free(p);
    }

    // A plain object of the named class, standing in for an assoc object.
    static object *object_of_class(const char *name)
    {
        // The class has no constructor or destructor and is not registered here; only its name
        // matters to the tests. The caller frees the object.
        vorlclass *c = class_new(name, nullptr, nullptr, sizeof(object), nullptr, 0);
        return static_cast<object *>(object_alloc(c));
    }

    _jpatcher *p = nullptr;
};

TEST_F(PatcherServices, TheBoxNamespaceIsMissingEmptyOrBox)
{
    // Null, the empty symbol and "box" all count as the box namespace, and "dsp.joxa" stands for
    // any other name.
    const struct {
        symbol *space;
        long box_namespace;
    } cases[] = {{nullptr, 1}, {gensym(""), 1}, {gensym("box"), 1}, {gensym("dsp.joxa"), 0}};
    for (const auto &c : cases) {
        p->classnamespace = c.space;
        EXPECT_EQ(jpatcher_is_box_namespace(&p->p_ob), c.box_namespace) << (c.space ? c.space->name : "(none)");
        EXPECT_EQ(jpatcher_wantsquickref(&p->p_ob), c.box_namespace) << "the patcher class answers no quick reference";
    }
    // A missing patcher answers 0, while a patcher with a missing namespace answers 1.
    EXPECT_EQ(jpatcher_is_box_namespace(nullptr), 0);
}

TEST_F(PatcherServices, TheKindFollowsTheClassOfTheAssocObject)
{
    const struct {
        const char *assoc_class;
        long joxa;
        long nolt;
    } cases[] = {{"joxa.patcher", 1, 0}, {"noltpatcher", 0, 1}, {"servicestestother", 0, 0}};
    for (const auto &c : cases) {
        object *assoc = object_of_class(c.assoc_class);
        p->assoc = assoc;
        EXPECT_EQ(jpatcher_is_joxa_patcher(&p->p_ob), c.joxa) << c.assoc_class;
        EXPECT_EQ(jpatcher_is_nolt_patcher(&p->p_ob), c.nolt) << c.assoc_class;
        // Detached before it is freed, so the patcher never points at a dead object between cases.
        p->assoc = nullptr;
        object_free(assoc);
    }
    EXPECT_EQ(jpatcher_is_joxa_patcher(&p->p_ob), 0) << "without an assoc object";
}

TEST(PatcherSendContext, EachCallAnswersTheNextNumber)
{
    // The counter outlives a single test, so its first value is only bounded from below and the
    // step of one is what gets checked.
    const int64_t first = jpatcher_inc_vorlsendcontext();
    EXPECT_GE(first, 1);
    EXPECT_EQ(jpatcher_inc_vorlsendcontext(), first + 1);
}

class PatcherDragTarget : public vorl::test::PatcherRun {};

TEST_F(PatcherDragTarget, ABoxWithoutATargetOfItsOwnGivesItsObject)
{
    object *patcher = load("patcher/inletoutlet/unheld.vorlpat");
    ASSERT_NE(patcher, nullptr);
    t_jbox *box = jpatcher_getnamedbox(reinterpret_cast<_jpatcher *>(patcher), gensym("in"));
    ASSERT_NE(box, nullptr);
    // With no drag target of its own, the box falls back to the object it holds; a null box gives
    // null.
    EXPECT_EQ(jbox_get_dragtarget(box, 0), jbox_getobject(box));
    EXPECT_EQ(jbox_get_dragtarget(nullptr, 0), nullptr);
}

}  // namespace
