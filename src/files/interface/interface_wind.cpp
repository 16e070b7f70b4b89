// interface_wind.cpp: the file layer's own answers about windows (none), the table in use and its stubs.
#include "files/interface/interface_wind.h"

#include "kernel/interface/installed_table.h"

// Lets the file layer show alerts and act on windows it knows nothing about, by forwarding free
// functions to the installed table. Without one, the methods here answer that no alert was shown
// and no window exists, and the remaining requests return at once.
long interface_wind::advise_explain(object *, const char *, const char *, const char *, const char *, const char *,
                                    long)
{
    // Buttons count from 1, so -1 cannot be mistaken for a choice; callers need a path for a
    // question nobody was asked.
    return -1;
}
object *interface_wind::frontmost_or_vorlwindow() { return nullptr; }
void interface_wind::mark_clean(object *) {}
void interface_wind::all_clean() {}
// Returns with nothing closed, so code after interface_wind_quit must be ready to go on running.
void interface_wind::quit_windows() {}
void interface_wind::refresh_windows() {}
void interface_wind::refresh_scrollbarmode() {}
void interface_wind::bringalltofront() {}

namespace {

vorl::installed_table<interface_wind> s_table;

}  // namespace

void set_wind_interface(interface_wind *table) { s_table.set(table); }

long interface_wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                                   const char *second, const char *third, long flag)
{
    return s_table.get()->advise_explain(window, message, explanation, first, second, third, flag);
}

object *interface_jpatcher_frontmost_or_vorlwindow() { return s_table.get()->frontmost_or_vorlwindow(); }
void interface_wind_clean(object *window) { s_table.get()->mark_clean(window); }
void interface_wind_allclean() { s_table.get()->all_clean(); }
void interface_wind_quit() { s_table.get()->quit_windows(); }
void interface_wind_refreshall() { s_table.get()->refresh_windows(); }
void interface_wind_refreshscrollbarmode() { s_table.get()->refresh_scrollbarmode(); }
void interface_wind_bringalltofront() { s_table.get()->bringalltofront(); }
