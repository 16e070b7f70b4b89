// visualizer_hooks.h: how the audio engine lets a signal probe draw the channels of a cord. The engine
// binds one hook record to each of the names "visualizers_activate", "visualizers_paintchannels",
// "visualizers_getname" and "__visualizers_list__"; a caller takes a name's bound thing as hooks only
// when it is such a record (its magic word checked before every call), never whatever else a patcher
// may have bound to the name.
#pragma once

#include <cstdint>

#include "vorl/base.h"

namespace vorl::audiomidi {

struct VisualizerHooks {
    static constexpr uint64_t kMagic = 0x564953484f4f4b53ull;  // "VISHOOKS"
    uint64_t magic = kMagic;
    // Prepares the visualizer for the channels shown.
    void (*activate)(void *unused, long visualizer, long first, long count) = nullptr;
    // Draws the channels into the drawing context (a t_jgraphics) of width × height, rows of rowHeight;
    // the colours are RGBA quadruples.
    void (*paintchannels)(void *graphics, long first, long count, const double *audioColour, const double *textColour,
                          double width, double height, double rowHeight, long visualizer) = nullptr;
    // Writes the visualizer's name into the buffer of that size.
    void (*getname)(void *unused, long visualizer, char *buffer, long size) = nullptr;
    // How many visualizers there are.
    long (*count)() = nullptr;
};

// The hooks bound to the name when its thing is a hook record; null otherwise.
const VisualizerHooks *visualizer_hooks(const char *name);
// Binds the record to the four names (null unbinds them), as the engine does when it starts.
void visualizer_hooks_bind(const VisualizerHooks *hooks);

}  // namespace vorl::audiomidi
