// toolbar_meterslider_component.cpp: the output level slider's component: the knob's clicks and drags, the
// level readings of its timer and the segmented meters it paints.
#include <algorithm>
#include <cmath>

#include "views/controls/toolbar_audio.h"
#include "views/controls/toolbar_meterslider.h"
#include "views/glue/ui_event_scope.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::views {

// Turns presses into gain and peak readings into painted meters. A press sets the slider and
// writes the gain control, while the timer fills the stored levels and asks for a repaint only
// when something changed. Painting works from those stored levels and the slider value and reads
// no peaks itself. The control object must be non-null and outlive the component, which uses its
// mixer objects without owning them.
ToolbarMeterSliderComponent::ToolbarMeterSliderComponent(PatcherToolbarItemComponent *hostingItem,
                                                         t_toolbarmeterslider *controlObject, t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, &controlObject->head.ob, definition), control(controlObject)
{
}

ToolbarMeterSliderComponent::~ToolbarMeterSliderComponent()
{
    stopTimer();
    // Cleared so that a later gain notification does not reach a destroyed component; the test
    // leaves the pointer alone if it already names another one.
    if (control->head.component == this)
        control->head.component = nullptr;
}

std::vector<juce::Rectangle<int>> ToolbarMeterSliderComponent::getMeterBounds(int width, int height, int channels)
{
    // Rounded down to a multiple of 4, the height of one meter segment, so that drawMeter fills
    // the column exactly.
    const int columnHeight = height / 4 * 4;
    std::vector<juce::Rectangle<int>> columns;
    // Stereo has fixed columns 7 wide with 4 pixels between them: a width of 20 puts them at 1 and
    // 12.
    if (channels == 2) {
        columns.emplace_back(static_cast<int>(width / 2.0 - 9), 0, 7, columnHeight);
        columns.emplace_back(static_cast<int>(width / 2.0 + 2), 0, 7, columnHeight);
        return columns;
    }
    const auto slot = static_cast<float>(width / std::max(channels, 1));
    const int half = static_cast<int>(slot / 2);
    const int columnWidth = half >= 2 ? half : 1;
    // Centres the group, without the empty half of the last slot. Four channels in a width of 64
    // have slots of 16, columns 8 wide and a start of 4, so they stand at 4, 20, 36 and 52.
    const float start = (static_cast<float>(width) - (static_cast<float>(channels - 1) * slot + columnWidth)) / 2;
    for (int i = 0; i < channels; ++i)
        columns.emplace_back(static_cast<int>(static_cast<float>(i) * slot + start), 0, columnWidth, columnHeight);
    return columns;
}

int ToolbarMeterSliderComponent::positionForY(float y, int height)
{
    // The knob's centre travels between the two insets, and a y beyond them counts as the nearest
    // end. In a height of 100 the travel is 84: y 8 gives 127, y 50 gives 63 and y 92 gives 0. The
    // height must be more than twice the inset.
    const double travel = height - 2 * kInset;
    const double offset = y < kInset ? 0 : std::min<double>(y, height - kInset) - kInset;
    return static_cast<int>((travel - offset) / travel * 127);
}

bool ToolbarMeterSliderComponent::isLocal() const { return toolbaraudio_islocal(getItem(), control->owner); }

void ToolbarMeterSliderComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (isPopupClick(e) || !isEnabled())
        return;
    // A double click or an Alt press asks for position 100, which is a gain of exactly 1.
    const bool unity = e.getNumberOfClicks() > 1 || e.mods.isAltDown();
    setValue(unity ? 100 : positionForY(e.position.y, getHeight()));
    if (control->gaincontrol)
        object_attr_setfloat(control->gaincontrol, gensym("gain"), meterslider_gainforposition(getValue()));
}

void ToolbarMeterSliderComponent::enablementChanged()
{
    UiEventScope scope(UiEventKind::window);
    if (isEnabled()) {
        // Must come before the gain is read, since the gain control may not exist until now.
        meterslider_setupmixer(control);
        const double gain = control->gaincontrol ? object_attr_getfloat(control->gaincontrol, gensym("gain")) : 0;
        setValue(meterslider_positionforgain(gain));
        if (!isTimerRunning())
            startTimer(kTimerMs);
    }
    repaint();
}

void ToolbarMeterSliderComponent::readLevels()
{
    static symbol *const peakvalue = gensym("peakvalue");
    long n = 0;
    atom *values = nullptr;
    if (!control->levelmeter || object_attr_getvalueof(control->levelmeter, peakvalue, &n, &values) != 0)
        return;
    // At least two columns show even for a mono or silent output, and at most as many as the
    // levels array holds, which keeps paint's indexing in range.
    const int count = std::max(2, static_cast<int>(std::min<long>(n, kMaximumChannels)));
    if (count != channelCount) {
        channelCount = count;
        repaint();
    }
    for (int i = 0; i < count; ++i) {
        // A column without a reading gets -200 dB, which comes out as level 0.
        const int level = meterslider_levelfordecibels(i < n ? atom_getfloat(values + i) : -200);
        if (level != levels[static_cast<size_t>(i)]) {
            levels[static_cast<size_t>(i)] = level;
            repaint();
        }
    }
    sysmem_freeptr(values);
}

void ToolbarMeterSliderComponent::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    readLevels();
}

void ToolbarMeterSliderComponent::drawMeter(juce::Graphics &g, juce::Rectangle<int> column, int level,
                                            const Zones &zones) const
{
    const int x = column.getX(), y = column.getY(), cw = column.getWidth(), ch = column.getHeight();
    if (ch < 4)
        return;
    // The zone borders are the heights of levels 100 and 88. In a column 128 high they lie at
    // about 27.2 and 39.3, and level 100 lights the segments from y 28 down.
    const double hi = y + ch - ch * 100.0 / 127, mid = y + ch - ch * 88.0 / 127;
    const int litLimit = ch - static_cast<int>(level * ch / 127.0);
    for (int k = 0; k < ch / 4; ++k) {
        const int yk = y + 4 * k;
        // Segments below the top zone give their first row to the gap, lit or not; those in the
        // top zone join without gaps.
        const bool gapped = yk > hi;
        if (gapped) {
            g.setColour(zones.gap);
            g.fillRect(x, yk, cw, 1);
        }
        if (yk < litLimit)
            continue;
        g.setColour(yk <= hi ? zones.top : yk <= mid ? zones.middle : zones.lower);
        g.fillRect(x, gapped ? yk + 1 : yk, cw, gapped ? 3 : 4);
    }
}

void ToolbarMeterSliderComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    const int w = getWidth(), h = getHeight();
    const std::vector<juce::Rectangle<int>> columns = getMeterBounds(w, h, channelCount);
    g.setColour(getDisabledColor());
    for (const auto &column : columns)
        g.fillRect(column);
    const juce::Colour base = toolbaraudio_colour(isLocal());
    Zones zones{base, base, base.brighter(0.65f), getBackgroundColor()};
    if (!isEnabled())
        for (juce::Colour *c : {&zones.lower, &zones.middle, &zones.top})
            *c = c->withSaturation(0).darker(0.4f);
    for (size_t i = 0; i < columns.size(); ++i)
        drawMeter(g, columns[i], levels[i], zones);
    if (!control->owner)
        return;
    const int kx = w / 2;
    // The inverse of positionForY: value 127 puts the knob's centre 8 from the top, value 0 puts
    // it 8 from the bottom.
    const int ky = static_cast<int>((h - 16) / 127.0 * (127 - getValue()) + 8);
    g.setColour(juce::Colours::black.withAlpha(0.2f));
    g.fillEllipse(static_cast<float>(kx - 3), static_cast<float>(ky - 3), 10, 10);
    juce::Colour on, off;
    getEnabledColors(on, off);
    g.setColour(off);
    g.fillEllipse(static_cast<float>(kx - 5), static_cast<float>(ky - 5), 10, 10);
}

}  // namespace vorl::views
