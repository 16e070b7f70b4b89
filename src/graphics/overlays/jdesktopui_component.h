// jdesktopui_component.h: the overlay window behind the jdesktopui handle: a borderless desktop
// component its owner paints through its class, with fades counted on the toolkit's millisecond
// counter and stepped every 33 ms.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

#include "vorl/jdesktopui.h"

struct _jdesktopui : juce::Component, juce::Timer {
    _jdesktopui(object *owner, t_jdesktopui_flags flags);
    ~_jdesktopui() override;

    void paint(juce::Graphics &g) override;
    bool hitTest(int px, int py) override;
    void mouseMove(const juce::MouseEvent &e) override;
    void mouseEnter(const juce::MouseEvent &e) override;
    void mouseExit(const juce::MouseEvent &e) override;
    void mouseDown(const juce::MouseEvent &e) override;
    void mouseDrag(const juce::MouseEvent &e) override;
    void mouseUp(const juce::MouseEvent &e) override;
    void mouseDoubleClick(const juce::MouseEvent &e) override;
    void mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel) override;
    void timerCallback() override;

    void show();
    void hide();
    // The owner's method of that name, or null when its class has none (or the owner is gone).
    method ownerMethod(const char *name) const;
    void sendMouse(const char *name, const juce::MouseEvent &e);

    object *owner;
    // Follows the owner so that an owner freed before its overlay is no longer called.
    struct objectdeletionwatcher *ownerWatch;
    t_jdesktopui_flags flags;
    int fadeIn = 0;
    int fadeOut = 0;
    t_jgraphics *context = nullptr;
    float opacity = 1.0f;
    bool fadingIn = false;
    uint32_t endTime = 0;
};
