// interface_calendar_impl.cpp: the learning subsystem's filling of the toolbar calendar's table (and of
// its entry for the save-as-template popup).
#include "app/learning/interface_calendar_impl.h"

#include "app/learning/calendar.h"
#include "app/learning/calendarwindow.h"
#include "app/learning/saveastemplatewindow.h"

namespace vorl::app {

namespace {

class calendar_table final : public interface_calendar {
public:
    long todayisspecial() override { return ::calendar_todaystate(); }
    long window_show(object *view) override { return ::calendarwindow_toggle(view); }
    long window_isshowing(object *view) override { return ::calendarwindow_open(view); }
    long show_saveastemplate(object *view) override { return ::saveastemplatewindow_toggle(view); }
};

}  // namespace

interface_calendar &calendar_interface()
{
    static calendar_table table;
    return table;
}

}  // namespace vorl::app
