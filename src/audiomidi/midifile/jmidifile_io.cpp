// jmidifile_io.cpp: reading standard MIDI files of types 0 and 1 into the MIDI file object's events,
// and writing its events back as a type 0 or type 1 file at 960 ticks per quarter note.
#include <cstdint>
#include <memory>
#include <utility>

#include "audiomidi/midifile/jmidifile.h"
#include "vorl/path.h"
#include "vorl/strutil.h"

namespace {

constexpr int ticks_per_quarter = 960;
constexpr int stream_buffer = 16384;

// A sequence without a final end-of-track event (the writer ends every track with its own).
void drop_end_of_track(juce::MidiMessageSequence &track)
{
    const int last = track.getNumEvents() - 1;
    if (last >= 0 && track.getEventPointer(last)->message.isEndOfTrackMetaEvent())
        track.deleteEvent(last, false);
}

// A source track in ticks, ready to be written.
juce::MidiMessageSequence ticks_track(const juce::MidiMessageSequence &source, const juce::MidiMessageSequence &tempos)
{
    juce::MidiMessageSequence track(source);
    vorl::audiomidi::convert_seconds_to_ticks(track, tempos);
    drop_end_of_track(track);
    return track;
}

// A meta event whose length (at most four bytes of a variable-length number) fits the bytes it has. The
// toolkit's reader cuts a meta event off at the end of its track; kept, it would claim the bytes after
// it once written again.
bool meta_fits(const juce::MidiMessage &m)
{
    const juce::uint8 *data = m.getRawData();
    const int size = m.getRawDataSize();
    uint64_t length = 0;
    for (int at = 2; at < size && at < 6; ++at) {
        length = (length << 7) | (data[at] & 0x7F);
        if (!(data[at] & 0x80))
            return length <= static_cast<uint64_t>(size - at - 1);
    }
    return false;
}

// A system-exclusive message that the file gave no end byte: written as it is, the toolkit's reader
// would take the bytes of the events after it as its own.
bool sysex_ends(const juce::MidiMessage &m)
{
    const int size = m.getRawDataSize();
    return size == 0 || m.getRawData()[0] != 0xF0 || m.getRawData()[size - 1] == 0xF7;
}

juce::MidiMessage ended_sysex(const juce::MidiMessage &m)
{
    juce::MemoryBlock bytes(m.getRawData(), static_cast<size_t>(m.getRawDataSize()));
    bytes.append("\xF7", 1);
    return juce::MidiMessage(bytes.getData(), static_cast<int>(bytes.getSize()), m.getTimeStamp());
}

bool has_channel(const juce::MidiMessageSequence &track, int channel)
{
    for (const auto *holder : track)
        if (holder->message.isForChannel(channel))
            return true;
    return false;
}

// The recorded events joined to the type 1 output: their meta events to the first track, and each
// channel's messages to the first source track that has that channel, else to a new track.
void add_recorded(juce::MidiFile &out, int source_tracks, const juce::MidiMessageSequence &recorded,
                  juce::MidiMessageSequence &tempos)
{
    juce::MidiMessageSequence copy(recorded);
    for (const auto *holder : copy)
        if (holder->message.isTempoMetaEvent())
            tempos.addEvent(holder->message);
    tempos.sort();
    vorl::audiomidi::convert_seconds_to_ticks(copy, tempos);
    juce::MidiMessageSequence metas;
    for (const auto *holder : copy)
        if (holder->message.isMetaEvent())
            metas.addEvent(holder->message);
    if (metas.getNumEvents() > 0) {
        if (source_tracks > 0)
            const_cast<juce::MidiMessageSequence *>(out.getTrack(0))->addSequence(metas, 0);
        else
            out.addTrack(metas);
    }
    for (int channel = 1; channel <= 16; ++channel) {
        juce::MidiMessageSequence messages;
        copy.extractMidiChannelMessages(channel, messages, false);
        if (messages.getNumEvents() == 0)
            continue;
        int into = -1;
        for (int t = 0; t < source_tracks && into < 0; ++t)
            if (has_channel(*out.getTrack(t), channel))
                into = t;
        if (into >= 0) {
            auto *track = const_cast<juce::MidiMessageSequence *>(out.getTrack(into));
            track->addSequence(messages, 0);
            track->updateMatchedPairs();
        } else {
            out.addTrack(messages);
        }
    }
}

}  // namespace

namespace vorl::audiomidi {

juce::File midifile_locate(const char *name, short path, bool must_exist)
{
    if (!name || !*name)
        return {};
    char file_name[VORL_PATH_CHARS] = {};
    strncpy_zero(file_name, name, VORL_PATH_CHARS);
    if (path == 0) {
        short folder = 0;
        char leaf[VORL_PATH_CHARS] = {};
        const vorl_err split = must_exist ? path_frompathname(name, &folder, leaf)
                                          : path_frompotentialpathname(name, &folder, leaf);
        if (split == 0 && folder != 0) {
            path = folder;
            strncpy_zero(file_name, leaf, VORL_PATH_CHARS);
        }
    }
    if (path == 0 && path_getseparator(file_name) != 0)
        return {};
    char full[VORL_PATH_CHARS] = {};
    char native[VORL_PATH_CHARS] = {};
    if (path_topotentialname(path, file_name, full, must_exist ? 1 : 0) != 0 ||
        path_nameconform(full, native, PATH_STYLE_NATIVE, PATH_TYPE_NATIVE) != 0 || !native[0])
        return {};
    return juce::File(juce::String::fromUTF8(native));
}

void convert_seconds_to_ticks(juce::MidiMessageSequence &sequence, const juce::MidiMessageSequence &tempos)
{
    double ms_per_tick = 500.0 / ticks_per_quarter;
    double ticks = 0;
    double previous = 0;
    int next_tempo = 0;
    for (auto *holder : sequence) {
        juce::MidiMessage &m = holder->message;
        const double t = m.getTimeStamp();
        while (next_tempo < tempos.getNumEvents() && tempos.getEventTime(next_tempo) < t) {
            const juce::MidiMessage &tempo = tempos.getEventPointer(next_tempo++)->message;
            if (tempo.isTempoMetaEvent())
                ms_per_tick = tempo.getTempoSecondsPerQuarterNote() * 1000.0 / ticks_per_quarter;
        }
        ticks += (t - previous) * 1000.0 / ms_per_tick;
        previous = t;
        m.setTimeStamp(ticks);
    }
    sequence.updateMatchedPairs();
}

}  // namespace vorl::audiomidi

long jmidifile_read(t_jmidifile *x, const char *name, short path)
{
    const juce::File file = vorl::audiomidi::midifile_locate(name, path, true);
    if (file == juce::File() || !file.existsAsFile())
        return -1;
    auto stream = file.createInputStream();
    auto read = std::make_unique<juce::MidiFile>();
    if (!stream || !read->readFrom(*stream, true))
        return -1;
    read->convertTimestampTicksToSeconds();
    auto merged = std::make_unique<juce::MidiMessageSequence>();
    for (int t = 0; t < read->getNumTracks(); ++t)
        merged->addSequence(*read->getTrack(t), 0);
    merged->sort();
    for (int i = merged->getNumEvents() - 1; i >= 0; --i) {
        juce::MidiMessage &m = merged->getEventPointer(i)->message;
        if (m.isMetaEvent() && (!x->includemeta || !meta_fits(m)))
            merged->deleteEvent(i, false);
        else if (!sysex_ends(m))
            m = ended_sysex(m);
    }
    merged->updateMatchedPairs();
    delete std::exchange(x->events, merged.release());
    // A tempo kept from an earlier file would be this file's tempo for the sequencer.
    x->firsttempo = 0;
    if (x->includemeta) {
        juce::MidiMessageSequence tempos;
        read->findAllTempoEvents(tempos);
        if (tempos.getNumEvents() > 0) {
            const juce::MidiMessage &first = tempos.getEventPointer(0)->message;
            const juce::uint8 *data = first.getMetaEventData();
            if (first.isTempoMetaEvent() && first.getMetaEventLength() == 3)
                x->firsttempo = 60000000.0 / ((data[0] << 16) | (data[1] << 8) | data[2]);
        }
    }
    delete std::exchange(x->multitrack, nullptr);
    if (read->getNumTracks() >= 2)
        x->multitrack = read.release();
    return 0;
}

long jmidifile_write(t_jmidifile *x, const char *name, short path, long type)
{
    if (!name || !x->events)
        return -1;
    const juce::File file = vorl::audiomidi::midifile_locate(name, path, false);
    // The file goes into a folder that is there: none is made for it.
    if (file == juce::File() || !file.getParentDirectory().isDirectory() || !file.create())
        return -1;
    juce::FileOutputStream stream(file, stream_buffer);
    if (stream.failedToOpen() || !stream.setPosition(0) || stream.truncate().failed())
        return -1;
    std::unique_ptr<juce::MidiFile> single;
    const juce::MidiFile *source = type == 1 ? x->multitrack : nullptr;
    if (type != 1) {
        single = std::make_unique<juce::MidiFile>();
        single->addTrack(*x->events);
        source = single.get();
    }
    juce::MidiMessageSequence tempos;
    if (source)
        source->findAllTempoEvents(tempos);
    juce::MidiFile out;
    out.setTicksPerQuarterNote(ticks_per_quarter);
    const int source_tracks = source ? source->getNumTracks() : 0;
    if (type != 1) {
        juce::MidiMessageSequence merged;
        for (int t = 0; t < source_tracks; ++t)
            merged.addSequence(ticks_track(*source->getTrack(t), tempos), 0);
        merged.updateMatchedPairs();
        out.addTrack(merged);
    } else {
        for (int t = 0; t < source_tracks; ++t)
            out.addTrack(ticks_track(*source->getTrack(t), tempos));
        if (x->recorded)
            add_recorded(out, source_tracks, *x->recorded, tempos);
    }
    const bool written = out.writeTo(stream, type == 1 ? 1 : 0);
    stream.flush();
    return written && stream.getStatus().wasOk() ? 0 : -1;
}
