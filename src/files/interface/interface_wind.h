// interface_wind.h: what the file layer asks of windows, which the layers above it show: the alert
// that explains a message over a window, and the frontmost patcher window to show an error in. With
// nothing above the file layer nothing is shown and there is no window.
#pragma once

#include "vorl/base.h"

class interface_wind {
public:
    virtual ~interface_wind() = default;
    // The alert explaining the message, over the window (null: none), with up to three buttons (the
    // later may be null): the number of the button chosen, 1 for the first; -1 when none could be shown.
    virtual long wind_advise_explain(object *window, const char *message, const char *explanation,
                                     const char *first, const char *second, const char *third, long flag);
    // The patcher of the frontmost visible patcher window; when there is none the console window is
    // shown and null answered.
    virtual object *jpatcher_frontmost_or_vorlwindow();
};

// Installs the table; null puts the file layer's own answers back.
void set_wind_interface(interface_wind *table);

long interface_wind_advise_explain(object *window, const char *message, const char *explanation, const char *first,
                                   const char *second, const char *third, long flag);
object *interface_jpatcher_frontmost_or_vorlwindow();
