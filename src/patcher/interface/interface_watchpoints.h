// interface_watchpoints.h: what the wiretaps ask of the Watchpoints window, which the view layer shows:
// a row for a tap just made, and every row drawn again when the debugger's trace switch changes. With
// nothing above the patcher layer there is no window and nothing is done.
#pragma once

#include "vorl/object.h"

class interface_watchpoints {
public:
    virtual ~interface_watchpoints() = default;
    virtual void addwiretap(object *tap);
    virtual void redraw_taps();
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_watchpoints *set_watchpoints_interface(interface_watchpoints *table);

void interface_tapviewer_addwiretap(object *tap);
void interface_tapviewer_redraw();
