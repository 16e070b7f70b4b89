// sndfile_info.cpp: what an audio file's header says (sample rate, channels, frames, sample size), read
// with the toolkit's WAV and AIFF readers. A file that is missing, cut short or not audio gives an
// error and leaves the record as it was.
#include "vorl/sndfile.h"

#include <cstring>
#include <memory>

#include <juce_audio_formats/juce_audio_formats.h>

#include "vorl/path.h"

namespace {

// The readers of the formats this program reads, made once.
juce::AudioFormatManager &formats()
{
    static juce::AudioFormatManager *const manager = [] {
        auto *m = new juce::AudioFormatManager;
        m->registerFormat(new juce::WavAudioFormat, true);
        m->registerFormat(new juce::AiffAudioFormat, false);
        return m;
    }();
    return *manager;
}

constexpr size_t kNativePathBytes = 4096;

// Whether the file's format chunk lies whole inside it and its sample data chunk begins: the readers
// take a header cut inside its format chunk with whatever bytes follow for the missing values.
bool header_complete(const juce::File &file)
{
    juce::MemoryBlock head;
    if (!file.loadFileAsData(head) || head.getSize() < 12)
        return false;
    const auto *b = static_cast<const unsigned char *>(head.getData());
    const auto size = static_cast<uint64_t>(head.getSize());
    const bool riff = std::memcmp(b, "RIFF", 4) == 0;
    if (!riff && std::memcmp(b, "FORM", 4) != 0)
        return false;
    const char *format_id = riff ? "fmt " : "COMM";
    const char *data_id = riff ? "data" : "SSND";
    const auto length_at = [b, riff](uint64_t at) {
        uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= static_cast<uint32_t>(b[at + static_cast<uint64_t>(riff ? i : 3 - i)]) << (8 * i);
        return static_cast<uint64_t>(n);
    };
    bool format = false;
    for (uint64_t at = 12; at + 8 <= size;) {
        const uint64_t length = length_at(at + 4);
        if (std::memcmp(b + at, format_id, 4) == 0)
            format = at + 8 + length <= size;
        else if (std::memcmp(b + at, data_id, 4) == 0)
            return format;
        at += 8 + length + (length & 1);
    }
    return false;
}

}  // namespace

short sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info)
{
    if (!name || !info)
        return -1;
    if (type == 0) {
        if (short err = getfiletype(name, path, &type))
            return err;
    }
    char native[kNativePathBytes] = {};
    if (path_toabsolutesystempath(path, name, native) != 0)
        return -1;
    const juce::File file(juce::String::fromUTF8(native));
    if (!file.existsAsFile() || !header_complete(file))
        return -1;
    std::unique_ptr<juce::AudioFormatReader> reader(formats().createReaderFor(file));
    if (!reader || reader->numChannels == 0 || reader->bitsPerSample == 0 || reader->lengthInSamples < 0)
        return -1;
    const int64_t bytespersample = reader->bitsPerSample / 8;
    info->samplerate = static_cast<int32_t>(reader->sampleRate);
    info->channels = static_cast<int32_t>(reader->numChannels);
    info->frames = reader->lengthInSamples;
    info->bytespersample = bytespersample;
    info->bytecount = bytespersample * info->frames * info->channels;
    info->type = type;
    info->zero0 = 0;
    info->zero1 = 0;
    std::strncpy(info->name, name, sizeof info->name - 1);
    info->name[sizeof info->name - 1] = '\0';
    return 0;
}
