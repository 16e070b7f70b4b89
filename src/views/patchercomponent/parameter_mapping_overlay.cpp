// parameter_mapping_overlay.cpp: switching a viewport's mapping overlay on and off.
#include "views/patchercomponent/parameter_mapping_overlay.h"

#include "graphics/context/jgraphics_juce.h"
#include "views/patchercomponent/patchercomponent.h"
#include "vorl/commonsyms.h"

namespace vorl::views {

ParameterMappingOverlay::ParameterMappingOverlay() : sourceType(_common_symbols->s_empty)
{
    setInterceptsMouseClicks(false, false);
}

ParameterMappingOverlay::~ParameterMappingOverlay() { juce::Desktop::getInstance().getAnimator().cancelAnimation(this, false); }

void ParameterMappingOverlay::enableMapping(bool on, symbol *type, const t_jrgba *rgb)
{
    if (rgb)
        colour = juce_color_from_jrgba(rgb).withAlpha(1.0f);
    if (on) {
        sourceType = type ? type : _common_symbols->s_empty;
        if (isVisible())
            repaint();
        else
            fadeIn();
        return;
    }
    sourceType = _common_symbols->s_empty;
    if (isVisible())
        hideAtOnce();
    else
        repaint();
}

void ParameterMappingOverlay::updateVisibility(bool visible)
{
    if (visible && !isVisible())
        fadeIn();
    else if (!visible && isVisible())
        hideAtOnce();
    else
        repaint();
}

void ParameterMappingOverlay::fadeIn()
{
    juce::Desktop::getInstance().getAnimator().fadeIn(this, PatcherComponent::s_boxfadetime);
    setVisible(true);
}

// A fade-in still running is stopped, so it cannot show the overlay again.
void ParameterMappingOverlay::hideAtOnce()
{
    juce::ComponentAnimator &animator = juce::Desktop::getInstance().getAnimator();
    animator.cancelAnimation(this, false);
    animator.fadeOut(this, 0);
    setVisible(false);
}

}  // namespace vorl::views
