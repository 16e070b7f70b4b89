// jsoundfile_playback.cpp: playing an open file through the toolkit's transport and resampler into the
// engine's double-precision outputs, block by block on the audio thread, with a callback once playback
// has ended. The transport reads the file itself, with no read-ahead thread: the file is on disk or in
// memory, and each block is read when it is rendered.
#include <algorithm>

#include "audiomidi/soundfile/jsoundfile.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"

namespace vorl::audiomidi {

namespace {

void jsoundfile_preparetoplay(t_jsoundfile *x, uint32_t blocksize, const double *rate)
{
    x->blocksize = blocksize;
    if (rate)
        x->samplerate = static_cast<int32_t>(*rate);
    if (x->resampler && x->blocksize)
        x->resampler->prepareToPlay(static_cast<int>(x->blocksize), x->samplerate);
}

void jsoundfile_start(t_jsoundfile *x)
{
    if (!x->transport)
        return;
    x->transport->setPosition(0);
    x->transport->start();
    x->started = 1;
}

void jsoundfile_stop(t_jsoundfile *x)
{
    if (x->transport)
        x->transport->stop();
}

void jsoundfile_resume(t_jsoundfile *x)
{
    if (x->transport)
        x->transport->start();
}

void jsoundfile_loop(t_jsoundfile *x, long flag)
{
    if (!x->transport)
        return;
    x->transport->setLooping(flag != 0);
    x->readersource->setLooping(flag != 0);
}

void jsoundfile_speed(t_jsoundfile *x, const double *ratio)
{
    if (x->resampler && ratio && *ratio >= 0)
        x->resampler->setResamplingRatio(*ratio);
}

void jsoundfile_getposition(t_jsoundfile *x, double *position)
{
    if (!position)
        return;
    // The transport counts on past the end of a file while it stops: the end is 1.
    const double length = x->transport ? x->transport->getLengthInSeconds() : 0;
    *position = length > 0 ? std::clamp(x->transport->getCurrentPosition() / length, 0.0, 1.0) : 0;
}

void jsoundfile_playsamples(t_jsoundfile *x, unsigned long count, unsigned long frames, double **outputs)
{
    // An unprepared resampler has no buffer to resample in: without preparation the chain renders zeros.
    if (!x->resampler || !x->blocksize) {
        for (unsigned long c = 0; c < count; ++c)
            if (outputs && outputs[c])
                std::fill_n(outputs[c], frames, 0.0);
        return;
    }
    juce::AudioSourceChannelInfo &info = *x->playinfo;
    const int size = x->playbuffer->getNumSamples();
    // A block longer than what is left of the buffer renders what fits, the rest as zeros.
    const int n = static_cast<int>(std::min<unsigned long>(frames, static_cast<unsigned long>(size - info.startSample)));
    info.numSamples = n;
    x->resampler->getNextAudioBlock(info);
    const int channels = std::min(x->playbuffer->getNumChannels(), static_cast<int>(count));
    if (n > 0 && outputs)
        for (int k = 0; k < channels; ++k) {
            const float *from = x->playbuffer->getReadPointer(k, info.startSample);
            double *to = outputs[k];
            if (!to)
                continue;
            for (int i = 0; i < n; ++i)
                to[i] = from[i];
            std::fill(to + n, to + frames, 0.0);
        }
    // Outputs past the file's channels would otherwise sound whatever the engine's buffers last held.
    for (unsigned long c = static_cast<unsigned long>(std::max(channels, 0)); outputs && c < count; ++c)
        if (outputs[c])
            std::fill_n(outputs[c], frames, 0.0);
    info.startSample += n;
    if (info.startSample >= size)
        info.startSample -= size;
    if (!x->transport->isPlaying() && x->started && x->opened) {
        x->started = 0;
        if (x->donefn)
            x->donefn(x->owner);
    }
}

void jsoundfile_setcallback(t_jsoundfile *x, object *owner, engine_donecallback fn)
{
    x->owner = owner;
    x->donefn = fn;
}

}  // namespace

void jsoundfile_makechain(t_jsoundfile *x, long channels, long blocksize)
{
    x->readersource = new juce::AudioFormatReaderSource(x->reader, false);
    x->transport = new juce::AudioTransportSource;
    x->transport->setSource(x->readersource, 0, nullptr, 0, 2);
    x->resampler = new juce::ResamplingAudioSource(x->transport, false, 2);
    const int count = channels < 0 ? static_cast<int>(x->reader->numChannels) : static_cast<int>(channels);
    x->playbuffer = new juce::AudioBuffer<float>(count, static_cast<int>(blocksize));
    x->playinfo = new juce::AudioSourceChannelInfo(x->playbuffer, 0, 0);
    x->transport->setPosition(0);
    if (x->blocksize)
        x->resampler->prepareToPlay(static_cast<int>(x->blocksize), x->samplerate);
}

void jsoundfile_addplaybackmethods(vorlclass *c)
{
    const auto add = [c](auto fn, const char *name) { class_addmethod(c, as_method(fn), name, AT_DIRECT, 0); };
    add(jsoundfile_preparetoplay, "preparetoplay");
    add(jsoundfile_start, "start");
    add(jsoundfile_stop, "stop");
    add(jsoundfile_stop, "pause");
    add(jsoundfile_resume, "resume");
    add(jsoundfile_loop, "loop");
    add(jsoundfile_speed, "speed");
    add(jsoundfile_getposition, "getposition");
    add(jsoundfile_playsamples, "playsamples");
    add(jsoundfile_setcallback, "setcallback");
}

}  // namespace vorl::audiomidi
