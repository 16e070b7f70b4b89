// wrapper_callback.cpp: the device callback of the audio device object.
#include "audiomidi/device/wrapper_callback.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "audiomidi/device/jaudiowrapper.h"
#include "audiomidi/engine/engine_interface.h"
#include "logging/vorllog.h"

namespace vorl::audiomidi {

void WrapperCallback::audioDeviceIOCallbackWithContext(const float *const *inputChannelData, int numInputChannels,
                                                       float *const *outputChannelData, int numOutputChannels,
                                                       int numSamples, const juce::AudioIODeviceCallbackContext &)
{
    // Loaded once into a local, so the null test and the call below use the same pointer even if
    // another thread replaces the callback in between.
    const engine_iocallback engine = std::atomic_ref(wrapper_->iocallback).load(std::memory_order_acquire);
    // The opened sizes are upper limits: opened with 512 frames, a block of 256 passes and one of
    // 513 is silenced.
    const bool fits = numInputChannels <= inputs_.load(std::memory_order_relaxed) &&
                      numOutputChannels <= outputs_.load(std::memory_order_relaxed) &&
                      numSamples <= frames_.load(std::memory_order_relaxed);
    if (engine && inStep() && fits) {
        engine(wrapper_->owner, inputChannelData, numInputChannels, outputChannelData, numOutputChannels, numSamples);
        return;
    }
    // What the device hands over is not cleared by every driver: without the engine's samples it plays silence.
    for (int channel = 0; channel < numOutputChannels; ++channel)
        if (outputChannelData[channel])
            std::memset(outputChannelData[channel], 0, sizeof(float) * static_cast<size_t>(std::max(numSamples, 0)));
}

void WrapperCallback::audioDeviceAboutToStart(juce::AudioIODevice *device)
{
    const double rate = device->getCurrentSampleRate();
    const int size = device->getCurrentBufferSizeSamples();
    vorllogger_log(nullptr, VORLLOG_TRACE, "WrapperCallback::audioDeviceAboutToStart: sr=%.1f deviceBlockSize=%d", rate,
                   size);
    // Counts the active channels rather than taking the highest index: with channels 0 and 2
    // active the limit is 2.
    inputs_.store(device->getActiveInputChannels().countNumberOfSetBits(), std::memory_order_relaxed);
    outputs_.store(device->getActiveOutputChannels().countNumberOfSetBits(), std::memory_order_relaxed);
    frames_.store(size, std::memory_order_relaxed);
    // The rate may be off by less than 2 Hz: against 44100, a device at 44101.5 is in step and one
    // at 44102 is not. The buffer size must match exactly.
    const bool rate_in_step = std::fabs(rate - wrapper_->samplerate) < 2.0;
    const bool size_in_step = size == wrapper_->vectorsize;
    if (rate_in_step && size_in_step) {
        // The notice goes out before the flag is set, so the engine hears of the start before its
        // callback can run on the strength of it.
        engine_notify(gensym("notifyabouttostart"));
        instep_.store(1, std::memory_order_release);
        return;
    }
    // Cleared before the engine is told anything, so blocks stay silent while it handles the new
    // values.
    instep_.store(0, std::memory_order_release);
    // The engine gets the device's actual rate, cut to a whole number (44102.7 is sent as 44102).
    // If the size differs too, its message follows.
    if (!rate_in_step)
        engine_tell(gensym("sr"), static_cast<int64_t>(rate));
    if (!size_in_step)
        engine_tell(gensym("iovs"), size);
}

void WrapperCallback::audioDeviceStopped()
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "WrapperCallback::audioDeviceStopped");
    // Sent whatever the in-step state, so a stop can come without an earlier start notice.
    engine_notify(gensym("notifystopped"));
}

void WrapperCallback::audioDeviceListChanged()
{
    vorllogger_log(nullptr, VORLLOG_TRACE, "WrapperCallback::audioDeviceListChanged");
    if (engine_hardwarecallback changed = wrapper_->hardwarecallback)
        changed(wrapper_->owner);
}

}  // namespace vorl::audiomidi
