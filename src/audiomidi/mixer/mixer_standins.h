// mixer_standins.h: the audio engine's mixer classes as this build has them. No audio engine runs here, so
// "mixer_global", "mixer_gaincontrol" and "mixer_audiometer" are least nobox classes under the engine's
// names: they keep what they are told ("patcher" and the like, readable through mixer_message_log), hold
// a gain that tells its clients when it changes, and report made-up peaks. A real engine registering the
// same names replaces them without any caller changing.
#pragma once

#include <string>
#include <vector>

// Registers the three classes and the mixer owner in the "nobox" namespace, once.
void mixer_standins_initclass();
// Registers the mixer owner, "mixerpatcherowner" (mixer_owner.cpp), once.
void mixerpatcherowner_initclass();

namespace vorl::audiomidi {

// The peaks a new level meter reports until its "peakvalue" is set: a quiet stereo signal, in decibels.
inline constexpr double kMadeUpPeaks[2] = {-18.0, -21.0};
// The most channels a level meter reports.
inline constexpr long kMaximumMeterChannels = 32;

// What the stand-ins were told, in order, each as "class message arguments".
std::vector<std::string> &mixer_message_log();

}  // namespace vorl::audiomidi
