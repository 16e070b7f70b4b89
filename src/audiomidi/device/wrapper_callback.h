// wrapper_callback.h: what an audio device object registers with its device and its device type. On
// the device's audio thread it runs the engine's audio callback, but only while the device runs at the
// rate and buffer size the engine asked for ("in step") and only with the channel and frame counts the
// device was opened with, so that the engine never meets buffers it did not plan for; otherwise the
// outputs are silenced. It tells the engine's global object when the device starts, whether in step, and
// when it stops, and passes the type's device-list changes to the engine's other callback.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <cstdint>

struct _jaudiowrapper;

namespace vorl::audiomidi {

class WrapperCallback : public juce::AudioIODeviceCallback, public juce::AudioIODeviceType::Listener {
public:
    explicit WrapperCallback(_jaudiowrapper *wrapper) : wrapper_(wrapper) {}

    void audioDeviceIOCallbackWithContext(const float *const *inputChannelData, int numInputChannels,
                                          float *const *outputChannelData, int numOutputChannels, int numSamples,
                                          const juce::AudioIODeviceCallbackContext &context) override;
    void audioDeviceAboutToStart(juce::AudioIODevice *device) override;
    void audioDeviceStopped() override;
    void audioDeviceListChanged() override;

    bool inStep() const { return instep_.load(std::memory_order_acquire) != 0; }

private:
    _jaudiowrapper *wrapper_;
    std::atomic<uint8_t> instep_{0};
    // What the running device was opened with, read when it is about to start.
    std::atomic<int> inputs_{0}, outputs_{0}, frames_{0};
};

}  // namespace vorl::audiomidi
