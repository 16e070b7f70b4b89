// views_up.h: the views brought up as the application brings them up, once per benchmark program:
// the built-in classes, the toolkit (kept for the whole run, with its X error handler), the patcher views, the text fields of
// boxes with text (their class and table), and the drawing interface's font matching, which pins the fonts.
#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "../support/objects_up.h"
#include "views/glue/patcherview_juce.h"
#include "views/patcherview/patcherview.h"
#include "views/textfield/interface_textfield_impl.h"
#include "views/textfield/textfield.h"
#include "vorl/jfont.h"

namespace vorl::bench {

inline void views_up()
{
    static const bool done = [] {
        objects_up();
        // Without an application object the toolkit installs no X error handler, and Xlib's default
        // one ends the process on the first harmless error of a window on a display.
        juce::JUCEApplicationBase::createInstance = []() -> juce::JUCEApplicationBase * { return nullptr; };
        new juce::ScopedJuceInitialiser_GUI();
        patcherview_initclass();
        textfield_initclass();
        set_textfield_interface(&vorl::views::textfield_interface());
        jfont_copy_juce_platform_fontname(nullptr, 0);
        return true;
    }();
    (void)done;
}

// The views up, and whether a display is there for a benchmark of windows; without one the benchmark is
// skipped with a note to run it under xvfb-run.
inline bool display_or_skip(benchmark::State &state)
{
    views_up();
    if (vorl::views::has_display())
        return true;
    state.SkipWithError("needs a display (run under xvfb-run)");
    return false;
}

}  // namespace vorl::bench
