// sound_formats.h: the audio formats of the process, made by the first audio file object: the toolkit's
// basic formats (WAV and AIFF of our own in place of the toolkit's) and the raw PCM format last, with
// each format's file type code, taken from its first file extension that is a type of the file kind
// "audiofile".
#pragma once

#include <cstdint>

#include <juce_audio_formats/juce_audio_formats.h>

namespace vorl::audiomidi {

class Q38RawAudioFormat;

// Makes the formats and their tables when they are not made yet; a quit task deletes them.
juce::AudioFormatManager &sound_formats();
// The type code of the format of that name, 0 when it has none.
uint32_t sound_format_type(const juce::String &formatname);
// The format of a type code, or none.
juce::AudioFormat *sound_format_of_type(uint32_t type);
Q38RawAudioFormat &raw_sound_format();
inline constexpr uint32_t kTypeFlac = 0x464C4143;   // 'FLAC'
inline constexpr uint32_t kTypeAiff = 0x41494646;   // 'AIFF'
inline constexpr uint32_t kTypeData = 0x44415441;   // 'DATA'
inline constexpr uint32_t kTypeWf64 = 0x57463634;   // 'WF64'
inline constexpr uint32_t kTypeUnknown = 0x3F3F3F3F;  // '????'

}  // namespace vorl::audiomidi
