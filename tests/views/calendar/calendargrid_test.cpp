// The calendar's month grid: the day of each cell with weeks from Sunday or Monday (the neighbouring
// months, across the turn of the year, in the cells around the month), the reach of the month buttons,
// and which presses ask the model for a day's menu (only days of the month shown that have activity).
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "kernel/base/method_cast.h"
#include "views/calendar/calendargrid.h"
#include "views/calendar/calendargrid_cells.h"
#include "views/support/canvas_fixture.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/attribute.h"
#include "vorl/systime.h"

namespace vorl::test {
namespace {

using views::calendar_cell;
using views::calendargrid_cell;

TEST(CalendarGridCells, CellsShowTheMonthAndItsNeighbours)
{
    struct Case {
        long year, month, firstweekday, cell;
        calendar_cell shows;
    } cases[] = {
        // October 2023 begins on a Sunday.
        {2023, 10, 2, 6, {2023, 10, 1, true}},
        {2023, 10, 2, 0, {2023, 9, 25, false}},
        {2023, 10, 2, 5, {2023, 9, 30, false}},
        {2023, 10, 1, 0, {2023, 10, 1, true}},
        {2023, 10, 1, 30, {2023, 10, 31, true}},
        {2023, 10, 1, 31, {2023, 11, 1, false}},
        // January 2026 begins on a Thursday: December 2025's last days lead.
        {2026, 1, 1, 0, {2025, 12, 28, false}},
        {2026, 1, 1, 3, {2025, 12, 31, false}},
        {2026, 1, 1, 4, {2026, 1, 1, true}},
        {2026, 1, 2, 2, {2025, 12, 31, false}},
        // December 2025 begins on a Monday: January 2026 trails.
        {2025, 12, 1, 32, {2026, 1, 1, false}},
        {2025, 12, 1, 41, {2026, 1, 10, false}},
        {2025, 12, 2, 0, {2025, 12, 1, true}},
        // February of a leap year.
        {2024, 2, 1, 32, {2024, 2, 29, true}},
        {2024, 2, 1, 33, {2024, 3, 1, false}},
    };
    for (const Case &c : cases) {
        const calendar_cell got = calendargrid_cell(c.year, c.month, c.cell, c.firstweekday);
        EXPECT_EQ(std::tie(got.year, got.month, got.day, got.inmonth),
                  std::tie(c.shows.year, c.shows.month, c.shows.day, c.shows.inmonth))
            << c.year << "-" << c.month << " weeks from " << c.firstweekday << " cell " << c.cell;
    }
    // With weeks from Sunday a month that begins on Sunday shows nothing of the month before.
    for (long i = 0; i < 31; ++i)
        EXPECT_TRUE(calendargrid_cell(2023, 10, i, 1).inmonth) << i;
}

TEST(CalendarGridCells, TheButtonsReachFromJanuary2009ToTheMonthOfMaking)
{
    struct Case {
        long year, month;
        bool back, forward;
    } cases[] = {
        {2009, 1, false, true}, {2009, 2, true, true}, {2008, 12, false, true},
        {2024, 4, true, true},  {2024, 5, true, false}, {2023, 12, true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(views::calendargrid_backenabled(c.year, c.month), c.back) << c.year << "-" << c.month;
        EXPECT_EQ(views::calendargrid_forwardenabled(c.year, c.month, 2024, 5), c.forward) << c.year << "-" << c.month;
    }
}

// A model whose days have the states the test gives, and that records the menus asked of it.
struct GridModel {
    object ob;
    std::map<long, long> *states;  // day of the month shown to state
    std::vector<std::string> *asked;
};

void gridmodel_getdaystate(GridModel *x, long, long, long day, long *state)
{
    const auto found = x->states->find(day);
    *state = found == x->states->end() ? 0 : found->second;
}

void gridmodel_calendarmenu(GridModel *x, const _datetime *date, void **menu)
{
    x->asked->push_back(std::to_string(date->year) + "-" + std::to_string(date->month) + "-" +
                        std::to_string(date->day));
    *menu = nullptr;
}

class CalendarGridBox : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        calendargrid_initclass();
        openJson(R"({"patcher": {"rect": [0, 0, 300, 300], "boxes": [{"box": {"vorlclass": "calendargrid",)"
                 R"( "id": "obj-1", "patching_rect": [0.0, 0.0, 210.0, 210.0]}}]}})",
                 300, 300);
        grid = reinterpret_cast<t_calendargrid *>(box(0));
        ASSERT_NE(grid, nullptr);
        static vorlclass *const c = [] {
            vorlclass *made = class_new("calendargridmodel", nullptr, nullptr, sizeof(GridModel), nullptr, 0, 0);
            class_addmethod(made, as_method(gridmodel_getdaystate), "getdaystate", AT_DIRECT, 0);
            class_addmethod(made, as_method(gridmodel_calendarmenu), "calendarmenu", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
            return made;
        }();
        model = static_cast<GridModel *>(object_alloc(c));
        model->states = &states;
        model->asked = &asked;
        object_attr_setobj(grid, gensym("model"), &model->ob);
    }
    void TearDown() override
    {
        object_attr_setobj(grid, gensym("model"), nullptr);
        object_free(model);
        Canvas::TearDown();
    }
    // Paints the view, which places the month buttons.
    void paint() { (void)pc->createComponentSnapshot(pc->getLocalBounds()); }
    void press(double x, double y) { calendargrid_mousedown(grid, view, {x, y}, 0); }
    void release(double x, double y) { calendargrid_mouseup(grid, view, {x, y}, 0); }
    void show(long year, long month)
    {
        grid->year = year;
        grid->month = month;
        grid->firstweekday = 1;
        grid->backenabled = views::calendargrid_backenabled(year, month);
        grid->forwardenabled = views::calendargrid_forwardenabled(year, month, grid->madeyear, grid->mademonth);
    }

    t_calendargrid *grid = nullptr;
    GridModel *model = nullptr;
    std::map<long, long> states;
    std::vector<std::string> asked;
};

TEST_F(CalendarGridBox, OnlyDaysOfTheMonthWithActivityOpenTheirMenu)
{
    show(2023, 10);  // cells of 30 × 30, the header above them
    states = {{1, 1}, {2, 0}, {31, 2}};
    struct Case {
        double x, y;
        const char *asks;  // none when null
    } cases[] = {
        {15, 15, nullptr},         // the header
        {15, 45, "2023-10-1"},     // 1 October, with events
        {45, 45, nullptr},         // 2 October, without
        {75, 165, "2023-10-31"},   // 31 October, a completed lesson
        {105, 165, nullptr},       // 1 November, of the month after
        {205, 205, nullptr},       // 11 November
    };
    for (const Case &c : cases) {
        asked.clear();
        press(c.x, c.y);
        EXPECT_EQ(asked, c.asks ? std::vector<std::string>{c.asks} : std::vector<std::string>{}) << c.x << " " << c.y;
    }
    EXPECT_EQ(calendargrid_getstate(grid, 0), 1);
    EXPECT_EQ(calendargrid_getstate(grid, 30), 2);
    EXPECT_EQ(calendargrid_getstate(grid, 31), 0) << "only days of the month shown have a state";
    object_attr_setobj(grid, gensym("model"), nullptr);
    asked.clear();
    press(15, 45);
    EXPECT_TRUE(asked.empty()) << "without a model nothing opens";
    EXPECT_EQ(grid->highlighted, -1);
}

TEST_F(CalendarGridBox, TheMonthButtonsStopAtJanuary2009AndTheMonthOfMaking)
{
    _datetime today{};
    systime_datetime(&today);
    EXPECT_EQ(grid->madeyear, static_cast<long>(today.year));
    EXPECT_EQ(grid->mademonth, static_cast<long>(today.month));
    EXPECT_EQ(grid->year, grid->madeyear);
    EXPECT_FALSE(grid->forwardenabled);
    paint();
    const t_rect back = grid->backrect, forward = grid->forwardrect;
    ASSERT_GT(back.height, 0);
    EXPECT_LT(back.x + back.width, forward.x);
    auto centre = [](const t_rect &r) { return std::pair{r.x + r.width / 2, r.y + r.height / 2}; };

    release(centre(forward).first, centre(forward).second);
    EXPECT_EQ(std::pair(grid->year, grid->month), std::pair(grid->madeyear, grid->mademonth));
    release(centre(back).first, centre(back).second);
    EXPECT_EQ(grid->month, grid->mademonth == 1 ? 12 : grid->mademonth - 1);
    EXPECT_TRUE(grid->forwardenabled);
    release(centre(forward).first + 9, centre(forward).second);  // beyond the 4 pixels of slack
    EXPECT_NE(grid->month, grid->mademonth);
    release(centre(forward).first, centre(forward).second);
    EXPECT_EQ(grid->month, grid->mademonth);

    show(2009, 2);
    paint();
    release(centre(back).first, centre(back).second);
    EXPECT_EQ(std::pair(grid->year, grid->month), std::pair(2009L, 1L));
    EXPECT_FALSE(grid->backenabled);
    release(centre(back).first, centre(back).second);
    EXPECT_EQ(std::pair(grid->year, grid->month), std::pair(2009L, 1L));
    show(2009, 12);
    release(centre(forward).first, centre(forward).second);
    EXPECT_EQ(std::pair(grid->year, grid->month), std::pair(2010L, 1L)) << "December goes on to January";
}

}  // namespace
}  // namespace vorl::test
