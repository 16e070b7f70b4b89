// toolbar_quickrecord_component.cpp: the record button's component: a dot that a click turns recording
// on or off with. Idle it is a ring with a hole; recording with audio running it pulses (in the badge
// colour when the preference asks for a red button); recording while audio is off, its hole blinks.
#include <array>

#include "prefs/preferences/preferences.h"
#include "views/controls/toolbar_quickrecord.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

namespace vorl::views {

namespace {

constexpr int kPhases = 6;

bool recording()
{
    const t_toolbarquickrecord_controller *x = toolbarquickrecord_controller_get();
    return x && x->recording;
}

}  // namespace

ToolbarQuickRecordComponent::ToolbarQuickRecordComponent(PatcherToolbarItemComponent *item, object *owner,
                                                         t_jcontrol *control)
    : ToolbarControlComponent(item, owner, control)
{
}

ToolbarQuickRecordComponent::~ToolbarQuickRecordComponent() { stopTimer(); }

float ToolbarQuickRecordComponent::dotRadius(bool isRecording, bool audioOn, int atPhase)
{
    static constexpr std::array<float, kPhases> pulse = {7.5f, 7.0f, 6.5f, 6.0f, 6.5f, 7.0f};
    return isRecording && audioOn ? pulse[static_cast<std::size_t>(atPhase % kPhases)] : 7.5f;
}

bool ToolbarQuickRecordComponent::holeShows(bool isRecording, bool audioOn, int atPhase)
{
    return !isRecording || (!audioOn && atPhase <= 3);
}

void ToolbarQuickRecordComponent::mouseDown(const juce::MouseEvent &e)
{
    if (!isEnabled() || isPopupClick(e) || e.mods.isAltDown())
        return;
    if (t_toolbarquickrecord_controller *x = toolbarquickrecord_controller_get())
        object_method_long(x, gensym("set"), x->recording ? 0 : 1, nullptr);
    repaint();
    if (getItem())
        getItem()->dialValueChanged();
}

void ToolbarQuickRecordComponent::timerCallback()
{
    phase = (phase + 1) % kPhases;
    repaint();
}

void ToolbarQuickRecordComponent::paint(juce::Graphics &g)
{
    const bool isRecording = recording();
    const bool audioOn = toolbarquickrecord_audioon();
    if (isRecording && !isTimerRunning())
        startTimer(kBlinkMs);
    else if (!isRecording && isTimerRunning())
        stopTimer();

    juce::Colour on, off;
    getEnabledColors(on, off);
    juce::Colour fill = off;
    if (isRecording && audioOn && preferences_getlong("toolbarquickrecord_redbutton"))
        jcolor_getjucecolor(gensym("toolbar_badge"), fill);
    const float cx = getWidth() / 2.0f, cy = getHeight() / 2.0f;
    const float radius = dotRadius(isRecording, audioOn, phase);
    g.setColour(fill);
    g.fillEllipse(cx - radius, cy - radius, radius * 2, radius * 2);
    if (holeShows(isRecording, audioOn, phase)) {
        g.setColour(getBackgroundColor());
        g.fillEllipse(cx - 2, cy - 2, 4, 4);
    }
}

}  // namespace vorl::views
