// midifile_fixture.h: what the MIDI file object's tests share: a folder of their own on disk, the
// object driven by method name as the sequencer drives it, standard MIDI files put together byte by
// byte, and the toolkit's reader and `file` as the independent judges of the files it writes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>

#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "support/platform/child_process.h"
#include "support/platform/scratch_folder.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/midifile.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace vorl::test {

using MidiBytes = std::vector<unsigned char>;

struct TimedEvent {
    double time;  // milliseconds
    MidiBytes bytes;
    bool operator==(const TimedEvent &) const = default;
};

inline void PrintTo(const TimedEvent &e, std::ostream *os)
{
    *os << "(" << e.time << " ms:";
    for (unsigned char b : e.bytes)
        *os << " " << static_cast<int>(b);
    *os << ")";
}

inline void *midi_word(int64_t v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); }

// A variable-length number as a file holds it: seven bits a byte, most significant first.
inline MidiBytes vlq(uint32_t v)
{
    MidiBytes out{static_cast<unsigned char>(v & 0x7F)};
    while ((v >>= 7) != 0)
        out.insert(out.begin(), static_cast<unsigned char>((v & 0x7F) | 0x80));
    return out;
}

inline void append(MidiBytes &to, const MidiBytes &more) { to.insert(to.end(), more.begin(), more.end()); }

inline MidiBytes be32(uint32_t v)
{
    return {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v)};
}

// The header chunk: "MThd", its length 6, the format, the track count and the ticks per quarter note.
inline MidiBytes header_chunk(int format, int tracks, int ticks)
{
    MidiBytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    for (int v : {format, tracks, ticks}) {
        out.push_back(static_cast<unsigned char>(v >> 8));
        out.push_back(static_cast<unsigned char>(v));
    }
    return out;
}

// A track chunk: "MTrk", its length, then each event as its delta time in ticks and its bytes.
struct TrackEvent {
    uint32_t delta;
    MidiBytes bytes;
};
inline MidiBytes track_chunk(const std::vector<TrackEvent> &events)
{
    MidiBytes body;
    for (const TrackEvent &e : events) {
        append(body, vlq(e.delta));
        append(body, e.bytes);
    }
    MidiBytes out = {'M', 'T', 'r', 'k'};
    append(out, be32(static_cast<uint32_t>(body.size())));
    append(out, body);
    return out;
}

// Meta events as a track holds them: 0xFF, the type, the length, the data.
inline MidiBytes tempo_meta(uint32_t micros)
{
    return {0xFF, 0x51, 0x03, static_cast<unsigned char>(micros >> 16), static_cast<unsigned char>(micros >> 8),
            static_cast<unsigned char>(micros)};
}
inline const MidiBytes time_signature_meta = {0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08};
inline const MidiBytes track_name_meta = {0xFF, 0x03, 0x04, 'l', 'e', 'a', 'd'};
inline const MidiBytes end_of_track = {0xFF, 0x2F, 0x00};

class MidiFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        obex_init();  // the class namespaces
        fileformat_init();
        jmidifile_initclass();
        char name[VORL_PATH_CHARS] = {};
        ASSERT_EQ(path_frompotentialpathname((scratch_.path() / "any").c_str(), &path_, name), 0);
    }
    void TearDown() override
    {
        for (object *x : made_)
            object_free(x);
    }

    std::string at(const std::string &name) const { return (scratch_.path() / name).string(); }

    void write_bytes(const std::string &name, const MidiBytes &bytes) const
    {
        std::ofstream(at(name), std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    object *make(bool includemeta = true)
    {
        auto *x = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("jmidifile")));
        EXPECT_NE(x, nullptr);
        if (x) {
            made_.push_back(x);
            call(x, "includemeta", midi_word(includemeta ? 1 : 0));
        }
        return x;
    }

    static long call(object *x, const char *message, void *a = nullptr, void *b = nullptr, void *c = nullptr)
    {
        return static_cast<long>(reinterpret_cast<intptr_t>(object_method(x, gensym(message), a, b, c)));
    }

    // The methods that take a double are called directly, as the sequencer calls them.
    static long call_double(object *x, const char *message, double value)
    {
        method m = object_method_direct_getmethod(x, gensym(message));
        return vorl::as_fn<long (*)(object *, double)>(m)(
            static_cast<object *>(object_method_direct_getobject(x, gensym(message))), value);
    }

    long read(object *x, const std::string &name) const
    {
        return call(x, "read", const_cast<char *>(name.c_str()), midi_word(path_));
    }
    long write(object *x, const std::string &name, long type) const
    {
        return call(x, "write", const_cast<char *>(name.c_str()), midi_word(path_), midi_word(type));
    }

    static long add_byte(object *x, double time, unsigned char byte)
    {
        _midifile_byte b{time, byte};
        return call(x, "addbyte", &b);
    }

    static std::vector<TimedEvent> events(object *x)
    {
        std::vector<TimedEvent> out;
        const long count = call(x, "getnumevents");
        for (long i = 0; i < count; ++i) {
            _midifile_event e{};
            EXPECT_EQ(call(x, "getevent", midi_word(i), &e), 0);
            out.push_back({e.time, MidiBytes(e.data, e.data + e.size)});
        }
        return out;
    }

    // The file as the toolkit reads it, with its times in ticks; false when it cannot.
    bool toolkit_read(const std::string &name, juce::MidiFile &file, int *format = nullptr) const
    {
        juce::FileInputStream in(juce::File(at(name)));
        return in.openedOk() && file.readFrom(in, false, format);
    }

    // What `file` says of it.
    std::string file_says(const std::string &name) const
    {
        const ProgramRun run = run_program({"file", "-b", at(name)});
        EXPECT_TRUE(run.succeeded()) << run.output;
        return run.output;
    }

    vorl::test::ScratchFolder scratch_{"audiomidi"};
    short path_ = 0;
    std::vector<object *> made_;
};

}  // namespace vorl::test
