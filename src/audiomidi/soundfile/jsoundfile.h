// jsoundfile.h: the record of the audio file object "jsoundfile", through which the audio engine reads,
// writes, plays and rewrites audio files, and the operations its method files share. The engine calls
// every method by name with untyped arguments.
#pragma once

#include <atomic>
#include <cstdint>

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include "audiomidi/engine/engine_interface.h"
#include "audiomidi/soundfile/soundfile_class.h"
#include "vorl/asyncfile.h"
#include "vorl/object.h"

struct t_jsoundfile {
    object ob;
    object *owner;                                 // handed to the playback callback
    vorl::audiomidi::engine_donecallback donefn;  // called when playback ends
    juce::File *file;               // the file, when it lies in a folder on disk
    char *filedata;                 // the file's bytes, when it was read through the path system
    juce::AudioFormatReader *reader;
    juce::AudioFormatReaderSource *readersource;
    juce::ResamplingAudioSource *resampler;
    juce::AudioTransportSource *transport;
    juce::AudioBuffer<float> *playbuffer;
    juce::AudioSourceChannelInfo *playinfo;
    int32_t samplerate;  // of files written
    uint32_t blocksize;  // of playback, 0 until set
    uint32_t filetype;   // of the open file, or the type to write
    int32_t sustainloopmode, sustainloopstart, sustainloopend, releaseloopmode, releaseloopstart, releaseloopend;
    int32_t basepitch, detune, lowpitch, highpitch, lowvelocity, highvelocity, gain;
    std::atomic<uint8_t> started;  // set by "start", cleared by the playback callback on the audio thread
    const uint8_t *markers;        // the open AIFF file's marker chunk, in the reader
    char forcefloat;
    std::atomic<uint8_t> opened;
    _asyncfile *asynchandle;
    juce::AudioFormatWriter *writer;
    uint8_t writefloat;
    uint8_t writecanloop;
    int64_t dither;
    int64_t quantization;
};

namespace vorl::audiomidi {

// Opens the file as "open" does: 0, or -1 with the object closed.
long jsoundfile_open_file(t_jsoundfile *x, short path, const char *name, long channels, long blocksize);
// Closes everything the object holds.
void jsoundfile_close(t_jsoundfile *x);

// The write step: s interleaved samples of c channels to the writer, converted (and dithered) for it:
// 0, or -1 with "%s: error writing file" posted.
long jsoundfile_writestep(t_jsoundfile *x, const float *samples, int64_t count, long channels);
// Makes the writer for the object's file: 0 or -1 (reported).
long jsoundfile_preparewrite(t_jsoundfile *x, long channels, long bits, bool floating, double rate);

// The playback chain of an open file, when the block size is not 0.
void jsoundfile_makechain(t_jsoundfile *x, long channels, long blocksize);

// The audio engine's asynchronous requests to the object carry their channel count in the request's
// second user word and, for writes, a non-zero third user word to rewind to the start of the data.
inline long jsoundfile_requestchannels(const _asyncfile_params *p)
{
    return static_cast<long>(reinterpret_cast<intptr_t>(p->userdata2));
}

// The class's methods of the playback and rewriting files.
void jsoundfile_addplaybackmethods(vorlclass *c);
void jsoundfile_addrewritemethods(vorlclass *c);
void jsoundfile_addwritemethods(vorlclass *c);

}  // namespace vorl::audiomidi
