// playcircle.h: the box "playcircle": a play button whose ring fills over 15 seconds once it is
// started ("int" 1), returning to its play state by itself; "int" 0 stops it. A click toggles between
// play and pause and tells the box "resume" or "pause", which only another definition answers.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/clock.h"
#include "vorl/jpatcher_api.h"
#include "vorl/qelem.h"

namespace vorl::views {
class PlayCircleComponent;
}

struct t_playcircle {
    t_jbox box;
    // The component of the view the box was last shown in; the view owns it.
    juce::Component::SafePointer<vorl::views::PlayCircleComponent> *component;
    object *view;
    symbol *name;
    vorlclock *tick;
    qelem *repaint;
    double progress;
};

namespace vorl::views {

class PlayCircleComponent : public juce::Component {
public:
    explicit PlayCircleComponent(t_playcircle *box);
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;
    // A new view starts stopped, from an empty ring.
    virtual void initializePreview();

    void setPlaying(int on);
    int getPlaying() const { return playing; }
    void setProgress(double p);
    double getProgress() const { return progress; }
    bool isPressed() const { return pressed; }

private:
    t_playcircle *box;
    bool pressed = false;
    int playing = 0;
    double progress = 0;
};

}  // namespace vorl::views

// Registers the box class "playcircle" in "box"; once.
void playcircle_initclass();
