// jmidifile_io.cpp: reading standard MIDI files of types 0 and 1 into the MIDI file object's events,
// and writing its events back as a type 0 or type 1 file at 960 ticks per quarter note.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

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

// A copy of the events without their note-on and note-off links: the toolkit's copy of a linked
// sequence looks every link up from the start, which makes copying long tracks slow.
juce::MidiMessageSequence unlinked_copy(const juce::MidiMessageSequence &source)
{
    juce::MidiMessageSequence copy;
    for (const auto *holder : source)
        copy.addEvent(holder->message);
    return copy;
}

// A source track in ticks, ready to be written, as a new last track of the output (made in place, so
// that the events are copied once).
void add_ticks_track(juce::MidiFile &out, const juce::MidiMessageSequence &source,
                     const juce::MidiMessageSequence &tempos)
{
    out.addTrack(juce::MidiMessageSequence());
    auto *track = const_cast<juce::MidiMessageSequence *>(out.getTrack(out.getNumTracks() - 1));
    for (const auto *holder : source)
        track->addEvent(holder->message);
    vorl::audiomidi::convert_seconds_to_ticks(*track, tempos);
    drop_end_of_track(*track);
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
    juce::MidiMessageSequence copy = unlinked_copy(recorded);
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
            const_cast<juce::MidiMessageSequence *>(out.getTrack(into))->addSequence(messages, 0);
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
    // A tempo kept from an earlier file would be this file's tempo for the sequencer.
    double first_tempo = 0;
    if (x->includemeta) {
        juce::MidiMessageSequence tempos;
        read->findAllTempoEvents(tempos);
        if (tempos.getNumEvents() > 0) {
            const juce::MidiMessage &first = tempos.getEventPointer(0)->message;
            const juce::uint8 *data = first.getMetaEventData();
            if (first.isTempoMetaEvent() && first.getMetaEventLength() == 3)
                first_tempo = 60000000.0 / ((data[0] << 16) | (data[1] << 8) | data[2]);
        }
    }
    auto merged = std::make_unique<juce::MidiMessageSequence>();
    if (read->getNumTracks() == 1) {
        // The file is not kept: its one track becomes the events as it is, its note pairs linked.
        const_cast<juce::MidiMessageSequence *>(read->getTrack(0))->swapWith(*merged);
    } else {
        for (int t = 0; t < read->getNumTracks(); ++t)
            merged->addSequence(*read->getTrack(t), 0);
        merged->updateMatchedPairs();
    }
    for (int i = merged->getNumEvents() - 1; i >= 0; --i) {
        juce::MidiMessage &m = merged->getEventPointer(i)->message;
        if (m.isMetaEvent() && (!x->includemeta || !meta_fits(m)))
            merged->deleteEvent(i, false);
        else if (!sysex_ends(m))
            m = ended_sysex(m);
    }
    delete std::exchange(x->events, merged.release());
    x->firsttempo = first_tempo;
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
    // The file goes into a folder that is there: none is made for it. An old file is replaced by a new
    // empty one rather than cut to nothing, which the file system would make wait for the disk.
    if (file == juce::File() || !file.getParentDirectory().isDirectory() || file.isDirectory() ||
        !file.deleteFile() || !file.create())
        return -1;
    juce::FileOutputStream stream(file, stream_buffer);
    if (stream.failedToOpen() || !stream.setPosition(0))
        return -1;
    // The source: the kept file's tracks for type 1, the events as one track for type 0.
    std::vector<const juce::MidiMessageSequence *> sources;
    if (type != 1)
        sources.push_back(x->events);
    else if (x->multitrack)
        for (int t = 0; t < x->multitrack->getNumTracks(); ++t)
            sources.push_back(x->multitrack->getTrack(t));
    juce::MidiMessageSequence tempos;
    for (const juce::MidiMessageSequence *track : sources)
        for (const auto *holder : *track)
            if (holder->message.isTempoMetaEvent())
                tempos.addEvent(holder->message);
    juce::MidiFile out;
    out.setTicksPerQuarterNote(ticks_per_quarter);
    for (const juce::MidiMessageSequence *track : sources)
        add_ticks_track(out, *track, tempos);
    if (type == 1 && x->recorded)
        add_recorded(out, static_cast<int>(sources.size()), *x->recorded, tempos);
    const bool written = out.writeTo(stream, type == 1 ? 1 : 0);
    stream.flush();
    return written && stream.getStatus().wasOk() ? 0 : -1;
}
