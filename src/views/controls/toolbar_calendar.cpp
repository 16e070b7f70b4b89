// toolbar_calendar.cpp: the calendar control and its class.
#include "views/controls/toolbar_calendar.h"

#include "kernel/base/method_cast.h"
#include "kernel/system/systime.h"
#include "views/controls/toolbar_control.h"
#include "views/glue/interface_calendar.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Draws the current month as a small grid of dots and opens the calendar window on a click. Each
// paint reads the clock afresh and hands the date to paintMonth, so no date is kept between
// paints. A plain click sends "clicked" to the control object, whose method below asks for the
// calendar window with the item's active view. The class must be registered before an instance is
// made, since toolbarcalendar_new allocates from s_calendar_class.
ToolbarCalendarComponent::ToolbarCalendarComponent(PatcherToolbarItemComponent *hostingItem, object *controlObject,
                                                   t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, controlObject, definition),
      localeFirstWeekday(sysdateformat_getfirstweekday())
{
}

int ToolbarCalendarComponent::firstColumn(int year, int month, long firstWeekday)
{
    long column = 0, previous = 0, length = 0;
    calendargrid_firstdayofmonth(year, month, &column, &previous, &length);
    // The grid call counts columns from Sunday. With Monday first, column 3 becomes 2 and Sunday's
    // 0 wraps to 6; other values of firstWeekday keep Sunday first.
    if (firstWeekday == 2)
        column = column == 0 ? 6 : column - 1;
    return static_cast<int>(column);
}

void ToolbarCalendarComponent::paintMonth(juce::Graphics &g, int year, int month, int today, long firstWeekday)
{
    object *view = getItem() ? getItem()->getActivePatcherview() : nullptr;
    long column = 0, previous = 0, length = 0;
    calendargrid_firstdayofmonth(year, month, &column, &previous, &length);
    const int first = firstColumn(year, month, firstWeekday);
    juce::Colour on, off;
    getEnabledColors(on, off);
    // The base colour tells whether the calendar window is showing, but getEnabledColors gives one
    // colour for both states when the window is inactive or the control disabled.
    const juce::Colour base = calendarwindow_isshowing(view) ? on : off;
    juce::Colour todays = base.withAlpha(0.8f);
    if (isWindowActive()) {
        const long special = calendar_todayisspecial();
        if (special == 2)
            todays = theme_colour("calendar_success");
        else if (special == 1)
            todays = theme_colour("lesson_step_circle");
    }
    // The days of the base colour are filled at once, today's apart.
    const int cx = getWidth() / 2, cy = getHeight() / 2;
    juce::RectangleList<int> days;
    juce::Rectangle<int> todaysCell;
    for (int day = 1; day <= length; ++day) {
        const juce::Point<int> cell = dayCell(first, day);
        // Dots of 2 by 3 pixels sit 3 apart across and 4 down, so seven columns span 20 pixels
        // around the centre. With first 3, day 10 falls in column 5, row 1, at (cx + 5, cy - 5).
        const juce::Rectangle<int> dot(cx - 10 + 3 * cell.x, cy - 9 + 4 * cell.y, 2, 3);
        if (day == today)
            todaysCell = dot;
        else
            days.addWithoutMerging(dot);
    }
    g.setColour(base);
    g.fillRectList(days);
    // The cell stays empty when today is 0 or beyond the month's length; then every day has the
    // base colour.
    if (!todaysCell.isEmpty()) {
        g.setColour(todays);
        g.fillRect(todaysCell);
    }
}

void ToolbarCalendarComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    // JUCE counts months from 0, while paintMonth expects 1 to 12, hence the added 1.
    const juce::Time now = juce::Time::getCurrentTime();
    paintMonth(g, now.getYear(), now.getMonth() + 1, now.getDayOfMonth(), localeFirstWeekday);
}

void ToolbarCalendarComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (isPopupClick(e) || !isEnabled() || e.mods.isAltDown())
        return;
    static symbol *const clicked = gensym("clicked");
    if (getOwner())
        object_method(getOwner(), clicked);
    repaint();
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;

vorlclass *s_calendar_class = nullptr;

void *toolbarcalendar_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    return vorl::views::toolbarcontrol_new(s_calendar_class, item, control);
}

void toolbarcalendar_createcomponent(t_toolbarcontrol *x, juce::Component **out)
{
    vorl::views::toolbarcontrol_setcomponent(x, new vorl::views::ToolbarCalendarComponent(x->item, &x->ob, x->control),
                                             out);
}

void toolbarcalendar_clicked(t_toolbarcontrol *x)
{
    calendarwindow_show(x->item ? x->item->getActivePatcherview() : nullptr);
}

}  // namespace

void toolbarcalendar_initclass()
{
    using vorl::as_method;
    if (!s_calendar_class)
        s_calendar_class = vorl::views::toolbarcontrol_register(
            "toolbarcalendar", as_method(toolbarcalendar_new), nullptr, sizeof(t_toolbarcontrol),
            {{as_method(toolbarcalendar_createcomponent), "createcomponent"},
             {as_method(toolbarcalendar_clicked), "clicked"}});
}
