// interface_wind.h: what the file layer asks of windows, which the layers above it show: the alert
// that explains a message over a window, the frontmost patcher window to show an error in, clearing
// windows' edited marks, quitting through the windows and bringing them all to the front. With nothing
// above the file layer nothing is shown, there is no window and nothing quits.
#pragma once

#include "vorl/base.h"

class interface_wind {
public:
    virtual ~interface_wind() = default;
    // The alert explaining the message, over the window (null: none), with up to three buttons (the
    // later may be null): the number of the button chosen, 1 for the first; -1 when none could be shown.
    virtual long advise_explain(object *window, const char *message, const char *explanation, const char *first,
                                const char *second, const char *third, long flag);
    // The patcher of the frontmost visible patcher window; when there is none the console window is
    // shown and its patcher answered (null without one).
    virtual object *frontmost_or_vorlwindow();
    // Clears the edited mark of the window's patcher, or of every window's.
    virtual void mark_clean(object *window);
    virtual void all_clean();
    // Asks every window to close and, when none refuses, quits.
    virtual void quit_windows();
    // Repaints every window; applies the scroll-bar preference to every window.
    virtual void refresh_windows();
    virtual void refresh_scrollbarmode();
    // Brings the application's shown windows to the front, in their order.
    virtual void bringalltofront();
};

// Installs the table; null puts the file layer's own answers back.
void set_wind_interface(interface_wind *table);

long interface_wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                                   const char *second, const char *third, long flag);
object *interface_jpatcher_frontmost_or_vorlwindow();
void interface_wind_clean(object *window);
void interface_wind_allclean();
void interface_wind_quit();
void interface_wind_refreshall();
void interface_wind_refreshscrollbarmode();
void interface_wind_bringalltofront();
