// info_strip_bench.cpp: showing a clue in the info strip beside the toolkit doing the least alike, in the
// same run: the strip in the clue bar takes a new clue (split, measured, coloured, laid out) and is
// painted, beside a `juce::Label` of the same size and background given the same text and painted (goal:
// at most 3 times as long). Two clues take turns so that every round changes the text.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

#include "graphics/interface/interface_themes.h"
#include "kernel/base/method_cast.h"
#include "prefs/interface/interface_themes_impl.h"
#include "views/frame/bar_container.h"
#include "views/frame/info_strip.h"
#include "views/frame/patcherframecomponent.h"
#include "views/windows/jcolor_juce.h"
#include "views_up.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"

namespace {

using vorl::views::PatcherFrameComponent;

const std::array<juce::String, 2> kClues = {"metro: Output bang at regular intervals, set by the right inlet",
                                            "int: Store an integer and output it on a bang"};

// The frame's view: it answers only its canvas, all the frame needs to lay itself out.
struct stripview {
    object ob;
    juce::Component *canvas;
};

object *new_view(juce::Component &canvas)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("benchstripview", nullptr, nullptr, sizeof(stripview), nullptr, 0);
        class_addmethod(made, vorl::as_method(+[](stripview *x) -> void * { return x->canvas; }), "patchercomponent",
                        AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *view = static_cast<stripview *>(object_alloc(c));
    view->canvas = &canvas;
    return &view->ob;
}

// The views up with the theme's colours, which both sides paint with.
void up()
{
    vorl::bench::views_up();
    set_themes_interface(&vorl::prefs::themes_interface());
}

// Paints the component as a repaint would, into an image of its size.
void paint_into(juce::Component &c, juce::Image &image)
{
    juce::Graphics g(image);
    c.paintEntireComponent(g, false);
}

void BM_InfoStripActivate(benchmark::State &state)
{
    up();
    juce::Component canvas;
    object *view = new_view(canvas);
    auto frame = std::make_unique<PatcherFrameComponent>(view);
    frame->setBounds(0, 0, 600, 400);
    frame->setClueBarVisible(true);
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations(true);
    frame->layout(0);
    vorl::views::PatcherFrameInfoComponent &strip = frame->getInfoComponent();
    strip.activate(5, 0, kClues[1], "");
    juce::Image image(juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
    size_t turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        strip.activate(5, 0, kClues[turn], "");
        paint_into(strip, image);
    }
    state.counters["width"] = strip.getWidth();
    frame.reset();
    object_free(view);
}
BENCHMARK(BM_InfoStripActivate);

void BM_InfoStripToolkitLabel(benchmark::State &state)
{
    up();
    juce::Component parent;
    juce::Label label;
    parent.setBounds(0, 0, 600, 400);
    parent.addAndMakeVisible(label);
    label.setBounds(0, 370, 600, 30);
    label.setFont(juce::Font(14.0f));
    // On the strip's own background, so that both paint the same area.
    label.setColour(juce::Label::backgroundColourId, vorl::views::theme_colour("toolbar_overlay_background"));
    juce::Image image(juce::Image::ARGB, label.getWidth(), label.getHeight(), true);
    size_t turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        label.setText(kClues[turn], juce::dontSendNotification);
        paint_into(label, image);
    }
    state.counters["width"] = label.getWidth();
}
BENCHMARK(BM_InfoStripToolkitLabel);

}  // namespace
