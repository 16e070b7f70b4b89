// close_button.cpp: the round close button's drawing and the listener that carries its clicks to the
// box it shows.
#include "views/widgets/close_button.h"

#include "graphics/context/jgraphics_juce.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jdrag.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Draws a disc with a cross on it and turns the button's clicks into a "click" message to a box.
// setBox puts a BoxListener for the box on the button, and paintButton asks that same listener
// whose colours to use, so one pointer decides both who hears the clicks and how the button looks.
// The listener holds a bare pointer and does not own the box, which must stay alive until setBox
// replaces it or the button goes.
class CloseButton::BoxListener : public juce::Button::Listener {
public:
    explicit BoxListener(object *b) : box(b) {}
    void buttonClicked(juce::Button *) override { object_method(box, gensym("click")); }
    object *const box;
};

CloseButton::CloseButton(const juce::String &name) : juce::Button(name) {}

CloseButton::~CloseButton()
{
    if (boxListener)
        removeListener(boxListener.get());
}

void CloseButton::setBox(object *box)
{
    if (boxListener)
        removeListener(boxListener.get());
    // The old listener is taken off the button first, as this assignment destroys it and the
    // button keeps only raw pointers to its listeners.
    boxListener = box ? std::make_unique<BoxListener>(box) : nullptr;
    if (boxListener)
        addListener(boxListener.get());
}

namespace {

juce::Colour box_colour(object *box, const char *attribute)
{
    t_jrgba c{0, 0, 0, 1};
    object_attr_getjrgba(box, gensym(attribute), &c);
    return juce_color_from_jrgba(&c);
}

}  // namespace

void CloseButton::paintButton(juce::Graphics &g, bool, bool)
{
    juce::Colour disc, cross;
    if (boxListener) {
        disc = box_colour(boxListener->box, "bgcolor");
        cross = box_colour(boxListener->box, "color");
    } else {
        jcolor_getjucecolor(gensym("toolbar_enabled_off"), disc);
        jcolor_getjucecolor(gensym("toolbar_background_active"), cross);
    }
    // The inset of the cross: at 13 by 13, x is 3.9 and the strokes run from 3.9 to 9.1.
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight()), x = 0.3f * w;
    juce::Path ellipse;
    ellipse.addEllipse(getLocalBounds().toFloat());
    ellipse.setUsingNonZeroWinding(false);
    g.setColour(disc);
    g.fillPath(ellipse);
    g.setColour(cross);
    g.drawLine(x, x, w - x, h - x, 1.0f);
    g.drawLine(w - x, x, x, h - x, 1.0f);
}

}  // namespace vorl::views
