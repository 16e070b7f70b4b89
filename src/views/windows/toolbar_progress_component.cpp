// toolbar_progress_component.cpp: the progress strip's value, colour and painting.
#include "views/windows/toolbar_progress_component.h"

#include <algorithm>

#include "views/windows/jcolor_juce.h"

namespace vorl::views {

ToolbarProgressComponent::ToolbarProgressComponent() : colourName(gensym("toolbar_active_unique"))
{
    // Mouse clicks pass through the strip and any child to whatever lies beneath.
    setInterceptsMouseClicks(false, false);
}

bool ToolbarProgressComponent::setProgress(double value)
{
    // Narrowed to float before the comparison, as the kept value is a float; a double 0.1 would
    // never equal its float copy and would repaint on every call.
    const auto clamped = static_cast<float>(std::clamp(value, 0.0, 1.0));
    if (clamped == progress)
        return false;
    progress = clamped;
    repaint();
    return true;
}

bool ToolbarProgressComponent::setColourName(symbol *name)
{
    // Null is refused because paint reads through colourName without a check.
    if (!name || name == colourName)
        return false;
    colourName = name;
    repaint();
    return true;
}

void ToolbarProgressComponent::paint(juce::Graphics &g)
{
    if (progress == 0.0f)
        return;
    g.setColour(theme_colour(colourName->name));
    g.fillRect(0, 0, static_cast<int>(static_cast<float>(getWidth()) * progress), getHeight());
}

}  // namespace vorl::views
