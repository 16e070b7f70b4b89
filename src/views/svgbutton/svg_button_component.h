// svg_button_component.h: the view of an "svgcolor" box in one patcher view: its drawable, recoloured
// through a DrawableRemapper by the box's remap tables, drawn fitted into the box, toggled by clicks
// when in toggle mode, pulsing when asked, reporting the mouse to the box's clients, dragging the box's
// dictionary (or the box) when draggable, and showing the enclosing box view's tooltip.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "graphics/svg/jsvg.h"
#include "views/glue/vorl_tooltip.h"
#include "views/svgbutton/svgcolor.h"

namespace vorl::views {

class SvgButtonComponent : public juce::Component, public juce::Timer, public VorlTooltipClient {
public:
    SvgButtonComponent(t_svgcolor *box, object *patcherview, symbol *filename);
    ~SvgButtonComponent() override;

    // Loads the drawable of the file name (from the SVG cache) and points the remapper at it.
    void loadDrawable(symbol *filename);
    // Drops the file from the SVG cache and loads it again.
    void reload();
    // The box goes first: the button forgets it.
    void forgetBox() { box = nullptr; }

    void setToggleMode(bool on) { toggleMode = on; }
    bool getToggleMode() const { return toggleMode; }
    void setState(int newState);
    int getState() const { return state; }
    void setSquare(bool on) { square = on; }
    void setContentAreaMode(bool on);
    // On: the opacity swings between about 0.5 and 1 every 50 ms; off: full opacity.
    void setPulsating(bool on);
    float getOpacity() const { return opacity; }
    bool hasDrawable() const { return drawable != nullptr; }

    // Fills the remapper with the global table and then the state table in force.
    void getAndApplyRemaps();

    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    void timerCallback() override;

    // The enclosing box view's tooltip and its placing; an empty tip outside a box view.
    juce::String getTooltip() override;
    void updateTooltipBounds(const juce::String &text, juce::Point<int> position, juce::Rectangle<int> parentArea,
                             juce::Rectangle<int> &bounds) override;

    // What a drag of the button carries: the box as a drag record's text while it is draggable, else
    // nothing.
    juce::String getDragDescription() const;

private:
    // The enclosing box view hears the mouse entering and leaving as if on itself.
    void forwardToBoxView(const juce::MouseEvent &e, bool entering);
    void tell(const char *message);

    t_svgcolor *box;
    object *patcherview;
    symbol *filename;
    juce::Drawable *drawable = nullptr;
    std::unique_ptr<DrawableRemapper> remapper;
    bool toggleMode = false;
    int state = 0;
    bool square = true;
    float opacity = 1.0f;
    bool contentArea = false;
    float pulseStep = 0.05f;
};

}  // namespace vorl::views
