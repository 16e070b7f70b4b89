// interface_jboxview.h: what a box asks of its views, which the view layer shows: painting its
// background anew when its background colour or mode changes, and showing or hiding its scroll bars
// when its scrolling switches change. With nothing above the patcher layer a box has no views and
// nothing is done.
#pragma once

#include "vorl/base.h"

class interface_jboxview {
public:
    virtual ~interface_jboxview() = default;
    virtual void jboxview_notifybgcolor(object *box);
    virtual void jboxview_updatescrollbars(object *box);
};

// Installs the table; null puts the patcher layer's own answers back. Answers the table it replaces,
// null for the patcher layer's own.
interface_jboxview *set_jboxview_interface(interface_jboxview *table);

void interface_jboxview_notifybgcolor(object *box);
void interface_jboxview_updatescrollbars(object *box);
