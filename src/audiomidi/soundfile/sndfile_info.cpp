// sndfile_info.cpp: what an audio file holds (sample rate, channels, frames, sample size), asked of an
// audio file object made for the purpose and freed again. A file that is missing, cut short or not
// audio gives an error and leaves the record as it was.
#include "vorl/sndfile.h"

#include "audiomidi/soundfile/soundfile_class.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

short sndfile_info(const char *name, short path, uint32_t type, t_sndfile_info *info)
{
    if (!name || !info)
        return -1;
    if (type == 0) {
        if (short err = getfiletype(name, path, &type))
            return err;
    }
    jsoundfile_initclass();
    void *x = object_new(_common_symbols->s_nobox, gensym("jsoundfile"));
    if (!x)
        return -1;
    const auto word = [](auto v) { return reinterpret_cast<void *>(static_cast<intptr_t>(v)); };
    if (object_method(x, gensym("open"), word(path), const_cast<char *>(name), word(0), word(0)) != nullptr) {
        object_free(x);
        return -1;
    }
    const auto ask = [x](const char *selector) { return reinterpret_cast<intptr_t>(object_method(x, gensym(selector))); };
    uint64_t frames = 0;
    object_method(x, gensym("getlength64"), &frames);
    const auto channels = static_cast<int32_t>(ask("getchannelcount"));
    const int64_t bytespersample = ask("getbitspersample") / 8;
    info->samplerate = static_cast<int32_t>(ask("getsr"));
    info->bytecount = bytespersample * static_cast<int64_t>(frames) * channels;
    info->bytespersample = bytespersample;
    info->type = type;
    info->zero0 = 0;
    strncpy_zero(info->name, name, sizeof info->name);
    info->zero1 = 0;
    info->channels = channels;
    info->frames = static_cast<int64_t>(frames);
    info->zero2 = 0;
    info->zero3 = 0;
    info->bytesperframe = channels * bytespersample;
    info->zero4 = 0;
    object_free(x);
    return 0;
}

short sndfile_writeheader(void) { return -1; }
