// Rows whose records go while the windows show them: a placeholder bank replaced by a new bank, a bank
// deleted and a parameter's box deleted; every cell of every row is asked for and the windows are
// painted at once and after the change has settled, and nothing freed is read (the address checker's
// build holds the tests to it).
#include <gtest/gtest.h>

#include "param_windows_fixture.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "support/views/patcher_window.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Every cell of every row asked for, as the widget asks when it draws; the texts joined.
std::string every_cell(t_jdataview *dv)
{
    std::string seen;
    void **all = jdataview_getallrows(dv);
    for (void **row = all; row && *row; ++row)
        for (long i = 0; i < jdataview_getnumcolumns(dv); ++i) {
            symbol *column = jcolumn_getname(jdataview_getnthcolumn(dv, i));
            char text[256];
            jdataview_getcelltext(dv, column, *row, text, sizeof text);
            t_jrgba colour{};
            jdataview_getcelltextcolor(dv, column, *row, &colour);
            jdataview_getcelleditable(dv, column, *row);
            seen += std::string(text) + "|";
        }
    sysmem_freeptr(all);
    return seen;
}

void paint(object *window_patcher)
{
    views::VorlTopLevelWindow *top = window_of(first_view(window_patcher));
    if (juce::Component *content = top ? top->getContentComponent() : nullptr)
        (void)content->createComponentSnapshot(content->getLocalBounds());
}

class FreedRows : public ParamWindows {};

TEST_F(FreedRows, APlaceholderBankReplacedAndABankDeletedWhileTheBanksWindowShowsThem)
{
    object *p = patcher_of({param_box(1, "a")});
    object *hub = &hub_of(p)->ob;
    auto newbank = [&](long index, const char *name) {
        return object_method(hub, gensym("newbank"), nullptr, reinterpret_cast<void *>(index), gensym(name), nullptr,
                             nullptr);
    };
    newbank(3, "last");
    object_method(hub, gensym("showbankswindow"));
    settle();
    auto *w = reinterpret_cast<t_param_banks_window *>(hub_of(p)->banks_window);
    ASSERT_NE(w, nullptr);
    t_jdataview *dv = w->table->head.dv;
    ASSERT_EQ(jdataview_getnumrows(dv), 4);
    newbank(1, "over");  // replaces the placeholder at 1
    every_cell(dv);
    paint(w->patcher);
    object_method(hub, gensym("deletebank"), nullptr, reinterpret_cast<void *>(3L));
    object_method(hub, gensym("deletebank"), nullptr, reinterpret_cast<void *>(2L));
    EXPECT_EQ(every_cell(dv).find("last"), std::string::npos);
    paint(w->patcher);
    settle();
    EXPECT_EQ(jdataview_getnumrows(dv), 2) << "rebuilt from the hub's banks";
    paint(w->patcher);
}

TEST_F(FreedRows, AParameterDeletedWhileTheParametersWindowShowsIt)
{
    object *p = patcher_of({param_box(1, "a"), param_box(2, "b"), param_box(3, "c")});
    object_method(&hub_of(p)->ob, gensym("show_window"));
    settle();
    auto *w = reinterpret_cast<t_param_hub_window *>(hub_of(p)->window);
    ASSERT_NE(w, nullptr);
    t_jdataview *dv = dv_of(w);
    ASSERT_EQ(jdataview_getnumrows(dv), 3);
    jdataview_sort(dv, gensym("parameter_order"), 1);
    t_jbox *box = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("obj-2"));
    ASSERT_NE(box, nullptr);
    jpatcher_deleteobj(reinterpret_cast<_jpatcher *>(p), box);
    every_cell(dv);
    paint(w->patcher);
    jdataview_sort(dv, gensym("parameter_order"), 0);
    settle();
    const std::string seen = every_cell(dv);
    EXPECT_NE(seen.find("a|"), std::string::npos);
    EXPECT_NE(seen.find("c|"), std::string::npos);
    paint(w->patcher);
}

}  // namespace
}  // namespace vorl::test
