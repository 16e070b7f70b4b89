// toolbar_cpumeter.h: the CPU meter, "toolbarcpumeter": a text showing the audio engine's CPU load, or the
// frame rate of one of the video worlds ("plq.world", "plq.pworld") at the top level of the patcher. Clicks
// cycle from the CPU load through the worlds and back; a tick refreshes the text once a second.
#pragma once

#include "views/controls/toolbar_control.h"
#include "views/controls/toolbar_control_component.h"
#include "vorl/clock.h"
#include "vorl/linklist.h"
#include "vorl/qelem.h"

struct t_toolbarcpumeter {
    t_toolbarcontrol head;
    vorlclock *tick;    // re-arms itself every second
    qelem *repaint;     // repaints the component on the main thread
    char mode;          // 0 the audio CPU load, 1 the current world's frame rate
    _linklist *worlds;  // the worlds found, listened to; the list does not own them
    object *world;      // the world shown; null in mode 0
    object *view;       // the patcher view listened to, for the ends of its edits
};

// Registers the control class in the "nobox" namespace, once.
void toolbarcpumeter_initclass();

namespace vorl::views {

class ToolbarCPUMeterComponent : public ToolbarControlComponent {
public:
    static constexpr float kFontSize = 11.0f;

    ToolbarCPUMeterComponent(PatcherToolbarItemComponent *item, t_toolbarcpumeter *owner, t_jcontrol *control);
    ~ToolbarCPUMeterComponent() override;

    // The text shown for a frame rate: rounded, with " fps" below 100.
    static juce::String framesText(double fps);

    void mouseDown(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

private:
    t_toolbarcpumeter *control;
};

}  // namespace vorl::views
