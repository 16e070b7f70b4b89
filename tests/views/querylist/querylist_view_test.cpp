// The query list box in a patcher view: the view gets the box's component, which fills the box, and
// without a file database every category's source fails, so each section stays empty and hidden.
#include <gtest/gtest.h>

#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "views/querylist/querylist.h"
#include "views/querylist/querylist_component.h"
#include "views/support/canvas_fixture.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

class QueryListView : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        querylist_initclass();
        querylist_freecatalogue();
        open({}, 400, 400);
    }
    void TearDown() override
    {
        Canvas::TearDown();
        querylist_freecatalogue();
    }
};

TEST_F(QueryListView, TheViewShowsTheBoxsListWithEveryFailingSectionHidden)
{
    auto *box = reinterpret_cast<t_querylist *>(newobject_sprintf(
        reinterpret_cast<_jpatcher *>(patcher), "@vorlclass querylist @patching_rect 20 30 200 150"));
    ASSERT_NE(box, nullptr);
    vorl::views::QueryListComponent *shown = box->component->getComponent();
    ASSERT_NE(shown, nullptr) << "the view was given the box's component";
    EXPECT_TRUE(shown->isVisible());
    shown->setSize(200, 150);
    EXPECT_EQ(shown->list().getBounds(), shown->getLocalBounds());
    long count = 0;
    symbol **names = nullptr;
    object_method(box, gensym("getcategories"), &count, &names);
    EXPECT_EQ(count, 13);
    if (names)
        sysmem_freeptr(names);
    for (const char *how : {"perform_filter_startswith", "perform_filter_contains"}) {
        SCOPED_TRACE(how);
        object_method(box, gensym(how), gensym(""));
        EXPECT_EQ(shown->list().getNumRows(), 0);
        for (querylist_category *c : querylist_catalogue())
            EXPECT_FALSE(shown->model().isSectionHeaderVisible(c)) << c->name->name;
    }
}

}  // namespace
}  // namespace vorl::test
