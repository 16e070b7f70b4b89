// frame_view.h: a stand-in patcher view for the frame's tests: it answers the messages and attributes a
// frame asks of its view (its canvas, toolbar set and visibility, aspect command, patcher, drawer
// controller and own drawer width) and records the "tinge", "activate" and "commandupdate" it is sent.
// As the owner of a window object ("jwind") it shows its frame at its window rectangle.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

#include "vorl/object.h"

namespace vorl::test {

struct frameview {
    object ob;
    juce::Component *canvas;
    long toolbarvisible;
    symbol *toolbarid;
    symbol *aspectcmd;
    object *patcher;
    long active;
    long tinges;
    object *tinged;
    juce::Component *frame;   // the window's content, when it is shown in one
    double windowrect[4];
    object *drawercontroller;
    long drawerwidth;
    long commandupdates;
};

// A view whose canvas is a plain component of the given size; freed with object_free.
frameview *frameview_new(juce::Component &canvas, symbol *toolbarid = nullptr, long toolbarvisible = 0);

}  // namespace vorl::test
