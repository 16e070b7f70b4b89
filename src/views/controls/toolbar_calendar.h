// toolbar_calendar.h: the calendar of the toolbar ("toolbarcalendar"): a tiny grid of the current month,
// seven columns from the locale's first weekday and up to six rows, today's cell marked by what the
// calendar holds for today; a click opens the calendar window for the view.
#pragma once

#include "views/controls/toolbar_control_component.h"

namespace vorl::views {

class ToolbarCalendarComponent : public ToolbarControlComponent {
public:
    ToolbarCalendarComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);

    // The grid cell (column, row) of a day, counted from 1, in a month whose day 1 sits in that column.
    static juce::Point<int> dayCell(int dayOneColumn, int day)
    {
        return {(dayOneColumn + day - 1) % 7, (dayOneColumn + day - 1) / 7};
    }
    // The column of day 1 of the month, 0 to 6, under the locale's first weekday (2 puts Monday first).
    static int firstColumn(int year, int month, long firstWeekday);
    // Paints the month from that first weekday with today's cell marked (day 0 marks none).
    void paintMonth(juce::Graphics &g, int year, int month, int today, long firstWeekday);

    void mouseMove(const juce::MouseEvent &) override {}
    void mouseDrag(const juce::MouseEvent &) override {}
    void mouseUp(const juce::MouseEvent &) override {}
    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

private:
    // The locale's first weekday, read once: asking the locale loads its data.
    long localeFirstWeekday;
};

}  // namespace vorl::views

// Registers the control class in the "nobox" namespace.
void toolbarcalendar_initclass();
