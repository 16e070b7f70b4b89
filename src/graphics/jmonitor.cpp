// jmonitor.cpp: the displays the toolkit knows, as rectangles of doubles.
#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/jgraphics.h"

void jmonitor_getdisplayrect(long workarea, long index, t_rect *rect)
{
    *rect = {0, 0, 0, 0};
    const auto &displays = juce::Desktop::getInstance().getDisplays().displays;
    if (index < 0 || index >= displays.size())
        return;
    const auto &display = displays.getReference(static_cast<int>(index));
    const auto area = workarea ? display.userArea : display.totalArea;
    *rect = {static_cast<double>(area.getX()), static_cast<double>(area.getY()),
             static_cast<double>(area.getWidth()), static_cast<double>(area.getHeight())};
}
