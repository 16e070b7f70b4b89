// listener_preferences.h: the on-off preferences the patcher component's listeners follow: inlet and
// outlet assistance in bubbles, layout feedback in bubbles, signal probes and event probes.
#pragma once

extern "C" {

// "assistance": assistance in a bubble (on) or in the clue window (off); on by default.
extern long g_vorl_assistance;
// "layoutbubbles": move and size feedback in a bubble (on) or in the clue window (off); on by default.
extern long g_vorl_layoutbubbles;
// "probeenable" ("Probing"): signal cords open a probe bubble under the mouse; on by default.
extern long g_vorl_probe_enable;

}  // extern "C"

namespace vorl::views {

// Declares the four preferences ("eventprobing" sets the outlets' message cache), once.
void define_listener_preferences();

}  // namespace vorl::views
