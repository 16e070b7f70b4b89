// midiseq_events.h: the events of a sequencer record (the sequencer's or the score follower's), held by
// the real MIDI file object: put in byte by byte as a recording puts them, and read back.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "objects/midi/midiseq.h"
#include "vorl/message.h"
#include "vorl/midifile.h"
#include "vorl/symbol.h"

namespace vorl::test {

struct MidiEvent {
    double time;
    std::vector<unsigned char> bytes;

    bool operator==(const MidiEvent &) const = default;
};

inline void PrintTo(const MidiEvent &e, std::ostream *os)
{
    *os << "(" << e.time << " ms:";
    for (unsigned char b : e.bytes)
        *os << " " << static_cast<int>(b);
    *os << ")";
}

// The same bytes at the same times, within the rounding of times taken from the scheduler.
inline void expect_events_near(const std::vector<MidiEvent> &actual, const std::vector<MidiEvent> &expected)
{
    ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].bytes, expected[i].bytes) << "event " << i;
        EXPECT_NEAR(actual[i].time, expected[i].time, 0.01) << "event " << i;
    }
}

// Replaces the record's events by these.
inline void set_events(t_midiseq *x, const std::vector<MidiEvent> &events)
{
    object_method(x->midifile, gensym("clear"));
    for (const MidiEvent &e : events)
        for (unsigned char byte : e.bytes) {
            _midifile_byte b{e.time, byte};
            object_method(x->midifile, gensym("addbyte"), &b);
        }
}

inline std::vector<MidiEvent> events_of(t_midiseq *x)
{
    std::vector<MidiEvent> out;
    for (int64_t i = 0; i < midiseq_numevents(x); ++i) {
        _midifile_event e{};
        if (midiseq_getevent(x, i, &e))
            out.push_back({e.time, std::vector<unsigned char>(e.data, e.data + e.size)});
    }
    return out;
}

}  // namespace vorl::test
