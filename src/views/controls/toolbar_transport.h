// toolbar_transport.h: the transport control, "toolbartransport": a round toolbar button that shows the
// transport its patcher follows (a ring cut into one segment per beat, the current beat lit while it runs,
// a play or pause glyph) and drives it: a click starts or stops it, an Option-drag changes its tempo, the
// item's caption showing the tempo meanwhile. A clock tick at every beat boundary repaints it while the
// transport runs.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

#include "views/controls/toolbar_control.h"
#include "views/controls/toolbar_control_component.h"
#include "vorl/clock.h"
#include "vorl/itm.h"
#include "vorl/qelem.h"

struct t_toolbartransport {
    t_toolbarcontrol head;
    itm *transport;      // counted reference; null when the item had no patcher to follow
    vorlclock *tick;     // the beat tick
    qelem *repaint;      // repaints the component on the main thread
    int64_t dragging;    // non-zero while an Option-drag changes the tempo
};

// Registers the class in the "nobox" namespace, once.
void toolbartransport_initclass();

namespace vorl::views {

// How long from the transport's position to its next beat boundary, in whole milliseconds at its tempo:
// the delay the tick re-arms with.
long toolbartransport_msuntilnextbeat(itm *transport);
// The tick: repaints, then, while the transport runs, re-arms itself for the next beat boundary.
void toolbartransport_tick(t_toolbartransport *x);

class ToolbarTransportComponent : public ToolbarControlComponent {
public:
    static constexpr double kMinimumTempo = 1, kMaximumTempo = 500;

    ToolbarTransportComponent(PatcherToolbarItemComponent *item, object *owner, t_jcontrol *control);
    ~ToolbarTransportComponent() override;

    // The tempo a drag from the start tempo by dy pixels (down positive) asks for: a dead zone of 10
    // pixels around the start, then one beat per minute for every 2 pixels, within 1 to 500.
    static double tempoForDrag(double startTempo, double dy);

    void mouseMove(const juce::MouseEvent &) override {}
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void paint(juce::Graphics &g) override;

private:
    int64_t ask(symbol *message) const;
    void tell(const char *message, int64_t value) const;
    double askTempo() const;

    double dragStartY = 0;
    double dragStartTempo = 0;
    bool tempoDrag = false;  // the press began a tempo drag
};

}  // namespace vorl::views
