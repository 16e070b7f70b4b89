// fake_device_type.h: a device type of the test's own making for the audio device objects: its name,
// its devices, their channels, rates and buffer sizes are what the test chose, and a device it makes runs
// at the rate and size it is opened with unless the test says otherwise. A running device's thread calls
// back at a fixed period, under a lock that its stop takes, so that no callback begins after the stop
// returns, as the toolkit's devices promise. The type enters the audio device objects' list of types
// through their seam, once per name, and stays there; tests change what it offers between their cases.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace vorl::test {

struct FakeDevices {
    juce::StringArray inputs{"Fake In"}, outputs{"Fake Out"};      // device names of each direction
    int default_input = 0, default_output = 0;                      // indexes into them
    juce::StringArray input_channels{"1", "2"}, output_channels{"Left", "Right"};
    juce::Array<double> rates{44100.0, 48000.0};
    juce::Array<int> sizes{256, 512};
    int default_size = 512;
    double run_rate = 0;   // what the device runs at when not 0, whatever it was opened with
    int run_size = 0;
    int callback_frames = 0;  // the frames each callback hands over when not 0, else the running size
    std::chrono::microseconds period{2000};
};

class FakeDeviceType : public juce::AudioIODeviceType {
public:
    explicit FakeDeviceType(const juce::String &name) : juce::AudioIODeviceType(name) {}

    // What the type offers from now on (devices already made keep theirs).
    FakeDevices devices;
    // Opens of its devices since it was made, and scans of the type.
    std::atomic<int> opens{0}, scans{0};
    // The last sample of the first output channel as the last callback left it (each callback gets outputs
    // full of 1s).
    std::atomic<float> last_output{-1};

    void scanForDevices() override { ++scans; }
    juce::StringArray getDeviceNames(bool wantInputNames) const override
    {
        return wantInputNames ? devices.inputs : devices.outputs;
    }
    int getDefaultDeviceIndex(bool forInput) const override
    {
        return forInput ? devices.default_input : devices.default_output;
    }
    int getIndexOfDevice(juce::AudioIODevice *device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice *createDevice(const juce::String &outputDeviceName,
                                      const juce::String &inputDeviceName) override;
    // Tells the type's listeners that its devices changed.
    void announce_change() { callDeviceChangeListeners(); }
};

// The fake type of that name, made and entered into the list of types on first use.
FakeDeviceType &fake_device_type(const std::string &name);

}  // namespace vorl::test
