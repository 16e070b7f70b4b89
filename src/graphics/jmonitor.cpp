// jmonitor.cpp: the displays the toolkit knows, as rectangles of doubles, and the desktop's global zoom.
#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/jfont.h"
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

double jgraphics_getglobalzoomfactor() { return juce::Desktop::getInstance().getGlobalScaleFactor(); }

void jgraphics_setglobalzoomfactor(double factor)
{
    juce::Desktop::getInstance().setGlobalScaleFactor(static_cast<float>(factor));
}
