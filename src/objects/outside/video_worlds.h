// video_worlds.h: the video extension's world classes, "plq.world" and "plq.pworld", as inert stand-ins
// under their real names (no video runs here): a world keeps its "name" and reports a made-up frame rate
// in "running_fps", which may be set, so that what shows a world's rate has one to show.
#pragma once

// Registers both classes in the "box" namespace, once.
void video_worlds_initclass();

namespace vorl::objects {

// The frame rate a new world reports.
inline constexpr double kMadeUpFrameRate = 60.0;

}  // namespace vorl::objects
