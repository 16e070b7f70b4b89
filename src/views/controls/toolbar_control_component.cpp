// toolbar_control_component.cpp: the control components' shared behaviour, colours and icon drawing.
#include "views/controls/toolbar_control_component.h"

#include <algorithm>

#include "graphics/svg/jsvg.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Gives toolbar controls their value, theme colours, icon drawing and hover forwarding. Colours
// depend on whether the toolbar's window is active, which is asked through the hosting item at
// each call. Without an item the control counts as inactive and hover events go no further.
ToolbarControlComponent::ToolbarControlComponent(PatcherToolbarItemComponent *hostingItem, object *controlObject,
                                                 t_jcontrol *definition)
    : item_(hostingItem), owner_(controlObject), control_(definition)
{
}

void ToolbarControlComponent::setValue(int newValue)
{
    // Clamping comes before the comparison, so setting 200 while the value is already 127 causes
    // no repaint.
    newValue = std::clamp(newValue, 0, 127);
    if (newValue == value_)
        return;
    value_ = newValue;
    repaint();
}

bool ToolbarControlComponent::isWindowActive() const { return item_ && item_->getToolbar().isWindowActive(); }

void ToolbarControlComponent::getEnabledColors(juce::Colour &on, juce::Colour &off) const
{
    if (isWindowActive() && isEnabled()) {
        on = theme_colour("toolbar_enabled_on");
        off = theme_colour("toolbar_enabled_off");
    } else {
        on = off = theme_colour("toolbar_disabled_inactive");
    }
}

juce::Colour ToolbarControlComponent::getDisabledColor() const
{
    return theme_colour(isWindowActive() ? "toolbar_disabled_active" : "toolbar_disabled_inactive");
}

juce::Colour ToolbarControlComponent::getBackgroundColor() const
{
    return theme_colour(isWindowActive() ? "toolbar_background_active" : "toolbar_background_inactive");
}

std::unique_ptr<juce::Drawable> ToolbarControlComponent::loadIcon(const char *fileName) const
{
    return PatcherToolbarItemComponent::createDrawableForIcon(fileName ? gensym(fileName) : nullptr);
}

void ToolbarControlComponent::drawIcon(juce::Graphics &g, const juce::Drawable *icon, juce::Colour foreground,
                                       juce::Colour background) const
{
    if (!icon)
        return;
    // The colours are replaced in a copy, so the loaded icon keeps its black and white and can be
    // mapped again at the next paint with other theme colours.
    DrawableRemapper remapper(icon);
    remapper.setMapColor(juce::Colours::black, foreground);
    remapper.setMapColor(juce::Colours::white, background);
    const std::unique_ptr<juce::Drawable> recoloured = remapper.createRemappedCopy();
    // Without an item there is no icon square to ask for, so a 16 by 16 area in the middle of the
    // component stands in.
    const juce::Rectangle<float> area =
        item_ ? item_->getContentCenterArea(0, 0) : getLocalBounds().toFloat().withSizeKeepingCentre(16, 16);
    recoloured->drawWithin(g, area, juce::RectanglePlacement::centred, 1.0f);
}

void ToolbarControlComponent::mouseEnter(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // The item expects positions in its own coordinates, so the event is converted before it is
    // passed on.
    if (item_)
        item_->mouseEnter(e.getEventRelativeTo(item_));
}

void ToolbarControlComponent::mouseExit(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    if (item_)
        item_->mouseExit(e.getEventRelativeTo(item_));
}

void ToolbarControlComponent::enablementChanged()
{
    UiEventScope scope(UiEventKind::window);
    // The enabled colours are chosen while painting, so a repaint is enough to show the new state.
    repaint();
}

}  // namespace vorl::views
