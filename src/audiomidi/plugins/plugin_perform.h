// plugin_perform.h: what passes between the engine and a block of the hosted plug-in: the MIDI and
// system-exclusive records of the queues, the length a MIDI event has by its status byte, and the
// block's own storage, made when the object is prepared so that a block allocates nothing.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

namespace vorl::audiomidi {

// A MIDI event of the queues: the message, status first, a reserved byte (0 when written here) and the
// sample position in the block.
struct QueuedMidiEvent {
    uint8_t bytes[3];
    uint8_t reserved;
    int32_t position;
};
static_assert(sizeof(QueuedMidiEvent) == 8);

// A system-exclusive event: the message inline, or in an allocator block (freed once it was read).
struct QueuedSysexEvent {
    uint8_t inlinedata[240];
    uint8_t *data;
    int32_t length;
    int32_t position;
};
static_assert(sizeof(QueuedSysexEvent) == 256);

// 1 byte for the real-time messages 0xF8 to 0xFC, 2 for program change and channel pressure, else 3.
int midi_length_for_status(uint8_t status);

// The storage of a block: its MIDI buffer, and silent channels that stand for those a plug-in has
// beyond the engine's, for the prepared block size.
struct PerformStorage {
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> spare;
    juce::AudioBuffer<double> spare64;
};

}  // namespace vorl::audiomidi
