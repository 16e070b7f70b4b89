// sound_formats.cpp: the process's audio formats and their two tables, format name to type code and type
// code to format (keyed by the code's four characters), made once under a lock and then only read.
#include "audiomidi/soundfile/sound_formats.h"

#include <atomic>
#include <mutex>

#include "audiomidi/soundfile/raw_format.h"
#include "audiomidi/soundfile/wav_aiff_formats.h"
#include "files/filetypes/filetypes.h"
#include "vorl/core.h"
#include "vorl/fileformat.h"
#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::audiomidi {

namespace {

// Builds the list of audio formats on first use and answers lookups between format names, type
// codes and format objects. Every public function goes through formats(), which makes the set
// under a lock, publishes it through an atomic pointer and from then on reads it without locking.
// The tables hold plain numbers: a type code for each name, and for each code a position in the
// manager's list. A quit task takes the set down, which ends the life of each reference and format
// pointer handed out.
struct SoundFormats {
    juce::AudioFormatManager manager;
    Q38RawAudioFormat *raw = nullptr;
    _hashtab *types = nullptr;    // format name -> type code
    _hashtab *formats = nullptr;  // type code text -> index of the format in the manager
};

std::mutex s_making;
std::atomic<SoundFormats *> s_formats{nullptr};

symbol *type_key(uint32_t type)
{
    // Four characters and the terminating zero.
    char text[5] = {};
    fileformat_typetostring(type, text);
    return gensym(text);
}

void *delete_sound_formats(void *)
{
    std::lock_guard held(s_making);
    // The pointer is cleared before the set is deleted, so a later load finds null and not a freed
    // set.
    SoundFormats *made = s_formats.exchange(nullptr);
    if (made) {
        object_free(made->types);
        object_free(made->formats);
        delete made;
    }
    return nullptr;
}

bool is_audio_type(uint32_t type, const uint32_t *types, long count)
{
    for (long i = 0; i < count; ++i)
        if (types[i] == type)
            return true;
    return false;
}

SoundFormats *make_sound_formats()
{
    // Runs with s_making held, and that mutex is not recursive: a call from here to formats() or
    // to a lookup built on it would deadlock.
    auto *made = new SoundFormats;
    made->manager.registerFormat(new Q38WavAudioFormat, true);
    made->manager.registerFormat(new Q38AiffAudioFormat, false);
#if JUCE_USE_FLAC
    made->manager.registerFormat(new juce::FlacAudioFormat, false);
#endif
#if JUCE_USE_OGGVORBIS
    made->manager.registerFormat(new juce::OggVorbisAudioFormat, false);
#endif
    // The manager owns the raw format once it is registered; this pointer only borrows it and must
    // not be deleted separately.
    made->raw = new Q38RawAudioFormat;
    made->manager.registerFormat(made->raw, false);
    quittask_install(delete_sound_formats, nullptr);
    // The type codes come from the file kinds, which the file layer makes with its format registry.
    fileformat_init();
    made->types = hashtab_new(7);
    made->formats = hashtab_new(7);
    long count = 0;
    uint32_t *types = nullptr;
    char hastypes = 0;
    filekind_getfiletypes(gensym("audiofile"), &count, &types, &hastypes);
    // The index stored below is the registration position: WAV is 0 and AIFF 1, while raw is 4
    // with both FLAC and Ogg Vorbis built in and 2 with neither.
    for (int index = 0; index < made->manager.getNumKnownFormats(); ++index) {
        juce::AudioFormat *format = made->manager.getKnownFormat(index);
        for (const juce::String &extension : format->getFileExtensions()) {
            const uint32_t type = fileformat_suffixtotype(gensym(extension.toRawUTF8()));
            if (type && is_audio_type(type, types, count)) {
                hashtab_storelong(made->types, gensym(format->getFormatName().toRawUTF8()), static_cast<long>(type));
                hashtab_storelong(made->formats, type_key(type), index);
                // One code per format: later extensions are not looked at, and a format with no
                // matching extension enters neither table.
                break;
            }
        }
    }
    if (types)
        sysmem_freeptr(types);
    return made;
}

SoundFormats &formats()
{
    if (SoundFormats *made = s_formats.load(std::memory_order_acquire))
        return *made;
    std::lock_guard held(s_making);
    // Checked again under the lock, since another thread may have made the set while this one
    // waited.
    if (!s_formats.load(std::memory_order_relaxed))
        s_formats.store(make_sound_formats(), std::memory_order_release);
    return *s_formats.load(std::memory_order_relaxed);
}

}  // namespace

juce::AudioFormatManager &sound_formats() { return formats().manager; }

Q38RawAudioFormat &raw_sound_format() { return *formats().raw; }

uint32_t sound_format_type(const juce::String &formatname)
{
    long type = 0;
    if (hashtab_lookuplong(formats().types, gensym(formatname.toRawUTF8()), &type) != 0)
        return 0;
    return static_cast<uint32_t>(type);
}

juce::AudioFormat *sound_format_of_type(uint32_t type)
{
    SoundFormats &made = formats();
    long index = 0;
    if (hashtab_lookuplong(made.formats, type_key(type), &index) != 0)
        return nullptr;
    return made.manager.getKnownFormat(static_cast<int>(index));
}

}  // namespace vorl::audiomidi
